/*
 * Opens and locks the path's file, then compares the identity of what it locked with what the path
 * names now, starting over when they differ. A match leaves the handle open in held_ until the
 * destructor unlocks and closes it. Every other way out leaves held_ at -1, with a failure text
 * only where an error was met.
 */
#include "files/held_file_lock.h"

#include <cerrno>
#include <cstring>

#include "files/native_files.h"
#include "files/shown_text.h"

namespace tolvar {

HeldFileLock::HeldFileLock(const std::filesystem::path& path)
{
  const auto fail = [&](int error) { failure_ = ShownPath(path) + ": cannot be locked: " + std::strerror(error); };
  for (;;) {
    const int handle = OpenFileFor(path, FileAccess::Reading);
    if (handle < 0) {
      if (errno != ENOENT) fail(errno);
      return;
    }
    PathFacts facts;
    if (const int error = FactsOfOpenFile(handle, facts); error != 0 || facts.Kind != PathKind::File) {
      CloseFileHandle(handle);
      if (error != 0) fail(error);
      return;
    }
    if (const int error = LockWholeFile(handle, true); error != 0) {
      CloseFileHandle(handle);
      fail(error);
      return;
    }
    FileIdentity locked;
    FileIdentity named;
    const int lockedError = IdentityOfOpenFile(handle, locked);
    const int namedError = IdentityOfPath(path, named);
    // Checked only after the lock is held, because the wait for it may have been long enough for a
    // rename.
    if (lockedError == 0 && namedError == 0 && locked == named) {
      held_ = handle;
      return;
    }
    // Replaced or removed while this waited: the path's file now, if any.
    CloseFileHandle(handle);
    // A path that has just vanished is no failure here: the next round's open meets ENOENT and
    // ends with nothing held.
    if (lockedError != 0 || (namedError != 0 && namedError != ENOENT)) {
      fail(lockedError != 0 ? lockedError : namedError);
      return;
    }
  }
}

HeldFileLock::~HeldFileLock()
{
  if (held_ < 0) return;
  const int handle = static_cast<int>(held_);
  LockWholeFile(handle, false);
  CloseFileHandle(handle);
}

}  // namespace tolvar
