#include "datafile/layout.h"
#include "datafile/resident.h"
#include "frame/startup.h"
#include "game/game_state.h"
#include "game/snake.h"
#include "machine/dos_files.h"
#include "machine/heap.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "timing/tick_timer.h"

namespace tolvar {

namespace {

void GivePictureBlock(Picture*& picture)
{
  FreeBlock(picture, sizeof(Picture));
  picture = nullptr;
}
}  // namespace

void ShutDown()
{
  // The table is written whether or not it changed; no other byte is.
  File dataFile;
  OpenForUpdate(dataFile, kDataFileName);
  SeekTo(dataFile, BestScoreTableOffset);
  WriteExact(dataFile, GameState.BestScores.data(), kBestScoreTableBytes);
  CloseFile(dataFile);

  GivePictureBlock(MenuPicture);
  GivePictureBlock(GameScreen);
  GivePictureBlock(Sheet);

  FreeSnake(GameState.Snake);

  SetVideoMode(kTextMode);
  RemoveTimer();
  SetCtrlBreakCheck(true);
}

}  // namespace tolvar
