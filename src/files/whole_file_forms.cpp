/*
 * Gives whole-file writes their public forms over PutNewFileInPlace, which closes the new file
 * when passed nullptr and otherwise hands it back open.
 */
#include "files/new_file_in_place.h"
#include "files/whole_file.h"

namespace tolvar {

namespace fs = std::filesystem;

std::string WriteWholeFile(const fs::path& target, std::span<const std::uint8_t> bytes)
{
  return PutNewFileInPlace(target, bytes, nullptr);
}

std::string WriteWholeFile(const fs::path& target, std::string_view text)
{
  return WriteWholeFile(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

int StartFileInPlace(const fs::path& target, std::span<const std::uint8_t> first, std::string& error)
{
  int fd = -1;
  error = PutNewFileInPlace(target, first, &fd);
  // The error text alone decides: fd is passed on only when it is empty.
  return error.empty() ? fd : -1;
}

}  // namespace tolvar
