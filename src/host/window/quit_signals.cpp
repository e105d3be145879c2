#include "host/window/quit_signals.h"

#include <pthread.h>
#include <signal.h>

namespace tolvar {

namespace {

constinit volatile sig_atomic_t gQuitSignalled = 0;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NoteQuitSignal(int /*signal*/) { gQuitSignalled = 1; }

sigset_t QuitSignalSet()
{
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kQuitSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void InstallQuitSignalHandlers()
{
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the signal must end the wait for events
  for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

void BlockQuitSignals()
{
  const sigset_t set = QuitSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void UnblockQuitSignals()
{
  const sigset_t set = QuitSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void RestoreDefaultQuitSignals()
{
  for (const int signal : kQuitSignals) ::signal(signal, SIG_DFL);
}

bool TakeQuitSignal()
{
  if (gQuitSignalled == 0) return false;
  gQuitSignalled = 0;
  return true;
}

}  // namespace tolvar
