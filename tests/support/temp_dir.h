// A fresh folder under the system's temporary folder, removed afterwards.
// Its name holds a space, so that every test shows that a path with one
// reaches a program whole; a runner's script names a file by one word, so
// a script that names a file in the folder takes one without.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolvar::testing {

class TempDir {
 public:
  enum class Name { WithASpace, OneWord };
  explicit TempDir(Name name = Name::WithASpace);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
// Nobody may write it: its permissions 0444 (on Windows, its read-only
// attribute).
void MakeReadOnly(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace tolvar::testing
