#include "machine/file_locks.h"

#include <cerrno>
#include <string>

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

namespace {

void TakeOrGive(File& file, FileLock action, SourcePlace site)
{
  if (const int error = CurrentMachine().HostOf().LockFile(file.Handle, action); error != 0) {
    FatalIoError(static_cast<std::uint8_t>(error), site);
  }
}

}  // namespace

void LockFile(File& file, SourcePlace site)
{
  for (;;) {
    TakeOrGive(file, FileLock::Take, site);
    if (StillAtItsName(file, site)) return;
    // Replaced while this waited (tolvar-data relabel renames a new file
    // in under the lock): what is written now would go into a file nobody
    // reads again. The file now at the name, and its lock, instead; one
    // that is gone stops the program as its open would.
    const std::string name = file.Name;
    TakeOrGive(file, FileLock::Give, site);
    CloseFile(file, site);
    OpenForUpdate(file, name, site);
  }
}

void UnlockFile(File& file, SourcePlace site) { TakeOrGive(file, FileLock::Give, site); }

}  // namespace tolvar
