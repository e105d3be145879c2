/*
 * Turns a file attribute query into a yes-or-no answer; the attributes themselves are dropped.
 */
#include "frame/file_exists.h"

#include "machine/dos_files.h"

namespace tolvar {

bool FileExists(std::string_view name)
{
  std::uint8_t attributes = 0;
  return QueryFileAttributes(name, attributes) == 0;
}

}  // namespace tolvar
