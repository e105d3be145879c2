#include "machine/file_locks.h"

#include <cerrno>

#include "files/native_files.h"
#include "machine/console.h"
#include "machine/dos_errors.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace tolvar {

int Host::LockFile(int handle, FileLock action)
{
  const int error = LockWholeFile(handle, action == FileLock::Take);
  return error != 0 ? DosErrorFromErrno(error, kDosLockViolation) : 0;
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
