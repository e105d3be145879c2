#include "frame/main_menu.h"

#include <algorithm>

#include "datafile/resident.h"
#include "display/fades.h"
#include "frame/picture_screens.h"
#include "game/play_game.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "scores/best_scores.h"

namespace tolvar {

namespace {

void FadeOutMenu() { FadePalette(MenuPalette, BlackPalette, kFirstRegister, kLastRegister); }

void EmptyKeyboard()
{
  while (KeyWaiting()) ReadKeyCode();
}

}  // namespace

void ShowMenu()
{
  std::copy(MenuPicture->begin(), MenuPicture->end(), ScreenMemory());
  FadePalette(BlackPalette, MenuPalette, kFirstRegister, kLastRegister);
}

void MainMenu()
{
  ShowMenu();
  for (;;) {
    // Keys typed during a fade or an action never act on the menu.
    EmptyKeyboard();
    const std::uint8_t code = ReadKeyCode();
    switch (code) {
      case 0:
        ReadKeyCode();  // an extended key: its scan code too, and ignore it
        break;
      case 'C':
      case 'c':
        FadeOutMenu();
        ShowInformation();
        ShowMenu();
        break;
      case 'B':
      case 'b':
        FadeOutMenu();
        ShowBestScores();
        ShowMenu();
        break;
      case 'S':
      case 's':
        FadeOutMenu();
        PlayGame();
        ShowMenu();
        break;
      case 'D':
      case 'd': FadeOutMenu(); return;
      default: break;  // Ctrl-Break's code 3 among them
    }
  }
}

}  // namespace tolvar
