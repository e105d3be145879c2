#include "machine/file_locks.h"

#include <sys/file.h>

#include <cerrno>

#include "machine/console.h"
#include "machine/dos_errors.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace tolvar {

int Host::LockFile(int handle, FileLock action)
{
  // flock, not fcntl's record locks: those of a process are all dropped
  // when it closes any descriptor of the file.
  const int operation = action == FileLock::Take ? LOCK_EX : LOCK_UN;
  while (flock(handle, operation) != 0) {
    if (errno != EINTR) return DosErrorFromErrno(errno, kDosLockViolation);
  }
  return 0;
}

void LockFile(File& file, SourcePlace site)
{
  if (const int error = CurrentMachine().HostOf().LockFile(file.Handle, FileLock::Take); error != 0) {
    FatalIoError(static_cast<std::uint8_t>(error), site);
  }
}

void UnlockFile(File& file, SourcePlace site)
{
  if (const int error = CurrentMachine().HostOf().LockFile(file.Handle, FileLock::Give); error != 0) {
    FatalIoError(static_cast<std::uint8_t>(error), site);
  }
}

}  // namespace tolvar
