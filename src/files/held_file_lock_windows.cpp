// Windows' side of held_file_lock.h: the file's session mutex, by its
// identity, with no handle of the file kept open (Windows would refuse to
// rename the new file over it).
#include <cerrno>
#include <cstring>

#include "files/held_file_lock.h"
#include "files/native_files.h"
#include "files/session_mutex_windows.h"
#include "files/shown_text.h"

namespace tolvar {

HeldFileLock::HeldFileLock(const std::filesystem::path& path)
{
  const auto fail = [&](int error) { failure_ = ShownPath(path) + ": cannot be locked: " + std::strerror(error); };
  for (;;) {
    PathFacts facts;
    FileIdentity locked;
    if (const int error = FactsOfPath(path, facts); error != 0) {
      if (error != ENOENT) fail(error);
      return;
    }
    if (facts.Kind != PathKind::File) return;
    if (const int error = IdentityOfPath(path, locked); error != 0) {
      if (error != ENOENT) fail(error);
      return;
    }
    void* const mutex = TakeSessionMutex(FileLockMutexName(locked));
    if (mutex == nullptr) {
      fail(errno);
      return;
    }
    FileIdentity named;
    const int error = IdentityOfPath(path, named);
    if (error == 0 && named == locked) {
      held_ = reinterpret_cast<std::intptr_t>(mutex);
      return;
    }
    // Replaced or removed while this waited: the path's file now, if any.
    GiveSessionMutex(mutex);
    if (error != 0 && error != ENOENT) {
      fail(error);
      return;
    }
  }
}

HeldFileLock::~HeldFileLock()
{
  if (held_ != -1) GiveSessionMutex(reinterpret_cast<void*>(held_));
}

}  // namespace tolvar
