/*
 * Carries a quit signal from the handler to ordinary code in two ways: a flag that holds the
 * answer, and a pipe that only wakes a sleeping wait. TakeQuitSignal resets both. If the pipe
 * cannot be made, the flag still works by itself.
 */
#include "host/window/quit_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tolvar {

namespace {

constinit volatile sig_atomic_t gQuitSignalled = 0;
// [0] read by the wait, [1] written by the handler; neither end blocks.
constinit int gQuitPipe[2] = {-1, -1};

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NoteQuitSignal(int /*signal*/)
{
  gQuitSignalled = 1;
  // The handler may run between a failed call and the check of its errno, and write can overwrite
  // that value.
  const int saved = errno;
  if (gQuitPipe[1] >= 0) {
    const char byte = 'q';
    [[maybe_unused]] const ssize_t put = write(gQuitPipe[1], &byte, 1);
  }
  errno = saved;
}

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
  // A second call keeps the pipe already made, so a descriptor handed out earlier stays valid.
  if (gQuitPipe[0] < 0 && pipe2(gQuitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    gQuitPipe[0] = -1;
    gQuitPipe[1] = -1;
  }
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
  // Several signals leave several bytes. Reading goes on until the nonblocking pipe is empty, or
  // the next wait would end at once.
  char bytes[16];
  while (gQuitPipe[0] >= 0 && read(gQuitPipe[0], bytes, sizeof bytes) > 0) {}
  return true;
}

int QuitSignalFd() { return gQuitPipe[0]; }

}  // namespace tolvar
