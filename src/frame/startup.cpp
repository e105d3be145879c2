#include "frame/startup.h"

#include "datafile/layout.h"
#include "datafile/resident.h"
#include "frame/file_exists.h"
#include "game/game_state.h"
#include "machine/console.h"
#include "machine/dac.h"
#include "machine/dos_files.h"
#include "machine/heap.h"
#include "machine/keyboard.h"
#include "machine/random.h"
#include "machine/video.h"
#include "timing/tick_timer.h"

namespace tolvar {

namespace {

// A stop that bypasses ShutDown (a runtime error, a late Ctrl-Break) first
// puts the standard timer and the text mode back, so the machine goes on
// running and the report can be read.
void RestoreMachineOnStop()
{
  if (TimerInstalled()) RemoveTimer();
  if (GetVideoMode() != kTextMode) SetVideoMode(kTextMode);
}

[[noreturn]] void StopWithMessage(std::string_view message)
{
  WriteLine(message);
  EndProgram(0);
}

Picture* TakePictureBlock() { return static_cast<Picture*>(AllocBlock(sizeof(Picture))); }

}  // namespace

void StartUp()
{
  AddExitProc(RestoreMachineOnStop);

  if (LargestFreeBlock() < kMinimumFreeMemory) StopWithMessage(kNotEnoughMemoryMessage);
  if (!FileExists(kDataFilePresenceName)) StopWithMessage(kDataFileMissingMessage);

  File dataFile;
  OpenForUpdate(dataFile, kDataFileName);
  // The file stays open after this message; the end of the process closes it.
  if (FileLength(dataFile) != DataFileSize) StopWithMessage(kDataFileDamagedMessage);

  SetCtrlBreakCheck(false);

  MenuPicture = TakePictureBlock();
  GameScreen = TakePictureBlock();
  Sheet = TakePictureBlock();

  GameState.Snake = nullptr;

  SeedRandomFromClock();

  SetVideoMode(kGraphicsMode);
  SetPalette(BlackPalette);

  // The first 200,216 bytes in one pass, in file order.
  ReadExact(dataFile, MenuPalette.data(), kPaletteBytes);
  ReadExact(dataFile, MenuPicture->data(), kPictureBytes);
  ReadExact(dataFile, GamePalette.data(), kPaletteBytes);
  ReadExact(dataFile, GameScreen->data(), kPictureBytes);
  ReadExact(dataFile, Sheet->data(), kPictureBytes);
  ReadExact(dataFile, Font.data(), kFontBytes);
  ReadExact(dataFile, GameState.BestScores.data(), kBestScoreTableBytes);

  CloseFile(dataFile);

  InstallTimer(TimerTick, kTickRate);
}

}  // namespace tolvar
