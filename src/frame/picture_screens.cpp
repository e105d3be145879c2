#include "frame/picture_screens.h"

#include "datafile/layout.h"
#include "display/fades.h"
#include "machine/dos_files.h"
#include "machine/keyboard.h"
#include "machine/video.h"

namespace tolvar {

void ShowPicture(std::uint32_t Offset, Palette& Pal)
{
  File dataFile;
  OpenForUpdate(dataFile, kDataFileName);
  SeekTo(dataFile, Offset);
  ReadExact(dataFile, Pal.data(), kPaletteBytes);
  ReadExact(dataFile, ScreenMemory(), kPictureBytes);
  CloseFile(dataFile);
  FadePalette(BlackPalette, Pal, 0, 255);
}

void AwaitKeyAndFadeOut(Palette Pal)
{
  WaitAnyKey();
  FadePalette(Pal, BlackPalette, 0, 255);
}

void ShowInformation()
{
  Palette pal;
  ShowPicture(InformationPictureOffset, pal);
  AwaitKeyAndFadeOut(pal);
}

}  // namespace tolvar
