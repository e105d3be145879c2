// Windows' stand-in for a lock that no open file can carry there (a
// folder's; a file's that is renamed over, which Windows refuses while the
// file is open): a mutex of the session named after what it stands for,
// which every program of ours that locks that thing takes first. For the
// files' *_windows.cpp alone.
#pragma once

#include <string>

#include "files/native_files.h"

namespace tolvar {

// Held once this returns it (one left by a program that ended holding it
// is held too); nullptr, with errno set, when none could be had.
void* TakeSessionMutex(const std::wstring& name);
void GiveSessionMutex(void* mutex);

// The mutex that stands for the lock of the file with `identity`.
std::wstring FileLockMutexName(const FileIdentity& identity);

}  // namespace tolvar
