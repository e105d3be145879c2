#include <fstream>

#include "support/special_files.h"

namespace tolvar::testing {

bool KeepsCaseApart(const std::filesystem::path& folder)
{
  const std::filesystem::path probe = folder / "case-probe";
  std::filesystem::create_directory(probe);
  std::ofstream(probe / "name") << "lower";
  std::ofstream(probe / "NAME") << "upper";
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
