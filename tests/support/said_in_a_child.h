// What a piece of a test says when it runs in a child of the test's
// process, held back as the case needs (its files' size limited, as a disk
// that fills; another user): its words come back through a pipe. POSIX
// only.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

namespace tolvar::testing {

// What `say` returned in a child where `holdBack` succeeded first; else
// why it could not be had ("the child failed, status N").
std::string SaidInAChild(const std::function<bool()>& holdBack, const std::function<std::string()>& say);

// For `holdBack`: the child's files may grow to `bytes` at the most, and
// a write past that fails with EFBIG instead of ending the child.
bool LimitFileSizes(rlim_t bytes);

}  // namespace tolvar::testing
