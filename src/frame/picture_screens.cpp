/*
 * Shows a picture straight from the data file and takes it away again after a key. ShowPicture
 * leaves the palette with its caller, which passes it to AwaitKeyAndFadeOut as the colours to fade
 * from.
 */
#include "frame/picture_screens.h"

#include "datafile/layout.h"
#include "display/fades.h"
#include "machine/dos_files.h"
#include "machine/keyboard.h"
#include "machine/video.h"

namespace tolvar {

void ShowPicture(std::uint32_t offset, Palette& pal)
{
  File dataFile;
  OpenForUpdate(dataFile, kDataFileName);
  SeekTo(dataFile, offset);
  // The palette precedes the picture in the record, so these two reads must keep their order.
  ReadExact(dataFile, pal.data(), kPaletteBytes);
  ReadExact(dataFile, ScreenMemory(), kPictureBytes);
  CloseFile(dataFile);
  FadePalette(BlackPalette, pal, kFirstRegister, kLastRegister);
}

void AwaitKeyAndFadeOut(Palette pal)
{
  WaitAnyKey();
  FadePalette(pal, BlackPalette, kFirstRegister, kLastRegister);
}

void ShowInformation()
{
  Palette pal;
  ShowPicture(InformationPictureOffset, pal);
  AwaitKeyAndFadeOut(pal);
}

}  // namespace tolvar
