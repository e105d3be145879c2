// The presence test: whether the file system can report a file's
// attributes. Opens nothing.
#pragma once

#include <string_view>

namespace tolvar {

bool FileExists(std::string_view name);

}  // namespace tolvar
