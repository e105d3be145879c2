// Windows has neither FIFOs in folders nor /dev.
#include "support/system_files.h"

namespace tolvar::testing {

bool MakeFifo(const std::filesystem::path& /*path*/) { return false; }

bool HasDeviceFiles() { return false; }

}  // namespace tolvar::testing
