#include "datafile/layout.h"
#include "datafile/resident.h"
#include "frame/startup.h"
#include "game/game_state.h"
#include "game/snake.h"
#include "machine/dos_files.h"
#include "machine/file_locks.h"
#include "machine/heap.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "scores/new_best_scores.h"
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
  // Another program on the same file may have written its table since
  // start-up: under the file's lock, the table as the file holds it now
  // takes this run's new entries, each where the game places it, and is
  // written back in one write, whether or not it changed; no other byte is.
  File dataFile;
  BestScoreTable keptTable;
  OpenForUpdate(dataFile, kDataFileName);
  LockFile(dataFile);
  SeekTo(dataFile, BestScoreTableOffset);
  ReadExact(dataFile, keptTable.data(), kBestScoreTableBytes);
  PlaceNewBestScores(keptTable);
  SeekTo(dataFile, BestScoreTableOffset);
  WriteExact(dataFile, keptTable.data(), kBestScoreTableBytes);
  UnlockFile(dataFile);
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
