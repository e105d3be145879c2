// The main menu and the picture screens.
#pragma once

namespace tolvar {

void MainMenu();

}  // namespace tolvar
