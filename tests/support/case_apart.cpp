#include "support/system_files.h"

#include <stdexcept>

#include "files/whole_file.h"

namespace tolvar::testing {

bool KeepsCaseApart(const std::filesystem::path& folder)
{
  const std::filesystem::path probe = folder / "case-probe";
  std::filesystem::create_directory(probe);
  // Each made beside and renamed in, as the programs write: where case
  // is not kept apart, the second takes the first's place.
  if (!WriteWholeFile(probe / "name", "lower").empty() || !WriteWholeFile(probe / "NAME", "upper").empty()) {
    throw std::runtime_error("the letter-case probe could not be written in " + probe.string());
  }
  std::error_code error;
  std::size_t names = 0;
  for (auto entry = std::filesystem::directory_iterator(probe, error); !error && entry != decltype(entry){};
       entry.increment(error)) {
    ++names;
  }
  std::filesystem::remove_all(probe, error);
  return names == 2;
}

}  // namespace tolvar::testing
