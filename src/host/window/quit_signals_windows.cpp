// Windows' side of quit_signals.h: Ctrl+C and Ctrl+Break in the console
// the game was started from, the console's closing, the user logging off
// and the system shutting down come to a console control handler, on a
// thread of their own. It notes the request and wakes the window's wait
// with a quit event (SDL's queue takes events from any thread); the
// window's own close comes as SDL's quit event as it does elsewhere.
#include <SDL.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "host/window/quit_signals.h"

namespace tolvar {

namespace {

constinit std::atomic<bool> gQuitRequested = false;

BOOL WINAPI NoteQuitRequest(DWORD /*event*/)
{
  gQuitRequested = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Handled: the system leaves the process to end itself (at a logoff or
  // shutdown it waits a few seconds for that).
  return TRUE;
}

}  // namespace

void InstallQuitSignalHandlers() { SetConsoleCtrlHandler(NoteQuitRequest, TRUE); }

// Windows hands console events to a thread of their own, never to SDL's.
void BlockQuitSignals() {}
void UnblockQuitSignals() {}

void RestoreDefaultQuitSignals() { SetConsoleCtrlHandler(NoteQuitRequest, FALSE); }

bool TakeQuitSignal() { return gQuitRequested.exchange(false); }

// Nothing to wait on beside SDL: the quit event ends SDL's wait.
int QuitSignalFd() { return -1; }

}  // namespace tolvar
