// The program: start-up, the main menu, shutdown, exit status 0.
#pragma once

namespace tolvar {

// The whole program, to be run on a machine (Machine::Run).
void TolvarProgram();

}  // namespace tolvar
