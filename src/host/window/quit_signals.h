// SIGINT, SIGTERM and SIGHUP as the window's quit request. The handler
// only notes the signal; the signal also cuts short the window's wait for
// events, and the host then asks the program to quit.
#pragma once

namespace tolvar {

void InstallQuitSignalHandlers();

// Keeps the quit signals away from the threads that SDL and the graphics
// driver start, so that they reach the thread that waits for events.
void BlockQuitSignals();
void UnblockQuitSignals();

// Lets a quit signal end the process again, as it does by default.
void RestoreDefaultQuitSignals();

// True once after a quit signal arrived.
bool TakeQuitSignal();

}  // namespace tolvar
