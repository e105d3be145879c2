// The lock of the file at a path, for a program that reads a file and
// replaces it whole (whole_file.h) while others write it in place under
// the same lock (the game's shutdown, machine/file_locks.h). Held from
// before the read until the new file has been renamed in, it keeps their
// write out of the file being replaced, and keeps the replacement from
// carrying a copy read before their write.
//
// Taken as every program takes a lock on a file that may be replaced:
// once the lock is held, the file at the path must still be the one
// locked (its identity, not its name); when another program has renamed
// a new file in meanwhile, the path is opened and locked again. Windows
// renames nothing over a file that is open, so there the lock is the
// file's session mutex alone (files/session_mutex_windows.h), which the
// game takes before its own lock of the open file: nothing is kept open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolvar {

class HeldFileLock {
 public:
  // Waits for the lock of the file at `path` and holds it. Nothing is held
  // where the path names no regular file: there is nothing there that
  // anyone writes in place.
  explicit HeldFileLock(const std::filesystem::path& path);
  ~HeldFileLock();
  HeldFileLock(const HeldFileLock&) = delete;
  HeldFileLock& operator=(const HeldFileLock&) = delete;

  // Empty, or "PATH: REASON" when a file is there but its lock could not be
  // taken.
  const std::string& Failure() const { return failure_; }

 private:
  std::intptr_t held_ = -1;  // the file's handle; on Windows its mutex
  std::string failure_;
};

}  // namespace tolvar
