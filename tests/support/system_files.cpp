/*
 * FIFOs come from mkfifo, which also fails if the path exists; device files are assumed present.
 */
#include "support/system_files.h"

#include <sys/stat.h>

namespace tolvar::testing {

bool MakeFifo(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }

bool HasDeviceFiles() { return true; }

}  // namespace tolvar::testing
