// SIGINT, SIGTERM and SIGHUP as the window's quit request. The handler
// notes the signal and writes a byte into a pipe of its own, which the
// window's wait for events watches beside the display server's connection
// (SDL's own wait goes on waiting after a signal), and the host then asks
// the program to quit.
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

// The pipe's reading end: readable once a quit signal arrived (-1 before
// the handlers are installed).
int QuitSignalFd();

}  // namespace tolvar
