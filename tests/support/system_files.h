// The FIFOs and device files a POSIX system has and Windows has not: a
// FIFO made in a folder, and the devices under /dev and /dev/full. A test
// of one skips where the system cannot give it. And whether a folder keeps
// two names that differ only in letter case apart, as Linux does and
// Windows does not.
#pragma once

#include <filesystem>

namespace tolvar::testing {

// Makes a FIFO at `path`; false where the system has none.
bool MakeFifo(const std::filesystem::path& path);
// Whether /dev/null, /dev/zero and /dev/full are there.
bool HasDeviceFiles();
// Tried in a new folder inside `folder`, which is removed again.
bool KeepsCaseApart(const std::filesystem::path& folder);

}  // namespace tolvar::testing
