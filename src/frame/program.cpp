#include "frame/program.h"

#include "datafile/resident.h"
#include "frame/main_menu.h"
#include "frame/startup.h"
#include "game/game_state.h"
#include "machine/console.h"
#include "scores/new_best_scores.h"
#include "timing/tick_timer.h"

namespace tolvar {

void TolvarProgram()
{
  // A program starts with its static data zeroed, as the loader left it;
  // a test process may run the program many times.
  ClearResidentData();
  ClearGameState();
  ClearNewBestScores();
  ClearTickTimer();
  StartUp();
  try {
    MainMenu();
  } catch (const QuitRequested&) {
    // The window was closed or the process told to end: leave as D does,
    // through ShutDown, so the best scores are kept.
  }
  ShutDown();
}

}  // namespace tolvar
