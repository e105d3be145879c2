// The main menu: B best scores, C information, S play, D leave. Every
// change of screen goes through black, and every action ends with the
// colour registers black, so the next picture is put in place unseen.
#pragma once

namespace tolvar {

void MainMenu();
// The menu picture onto the screen, then faded in from black.
void ShowMenu();

}  // namespace tolvar
