/*
 * Picks the directory that screenshots go to and creates it on the way. ScreenshotFolder tries its
 * candidates in order and returns the first whose subfolder can be made: the system's own answer,
 * the one read from the user's configuration, the fallback under the home directory, and at last
 * the current directory. The parser works on text and a home path alone and touches no disk, so it
 * gives the same answer wherever it runs.
 */
#include "host/window/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "files/native_files.h"

namespace tolvar {

namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHomeVariable = "$HOME";
constexpr const char* kFallbackPictures = "Pictures";

std::string_view Trimmed(std::string_view text)
{
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<std::filesystem::path> EnvironmentPath(const char* variable)
{
  const char* value = std::getenv(variable);
  // An empty variable counts as unset, so an empty XDG_CONFIG_HOME still leads to .config under
  // the home directory.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

bool MadeFolder(const std::filesystem::path& folder)
{
  // create_directories returns false for a folder that was already there, so the error code and
  // the check after it decide, not its result.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error && std::filesystem::is_directory(folder, error);
}

}  // namespace

std::optional<std::filesystem::path> PicturesDirFromUserDirs(std::string_view text, const std::filesystem::path& home)
{
  std::optional<std::filesystem::path> found;
  std::istringstream lines{std::string(text)};
  std::string line;
  // The last usable line wins: a later entry replaces an earlier one, and one that names the home
  // folder clears it. Malformed lines leave the earlier answer alone.
  while (std::getline(lines, line)) {
    std::string_view entry = Trimmed(line);
    if (!entry.starts_with(kPicturesKey)) continue;
    entry.remove_prefix(kPicturesKey.size());
    // The value is written in double quotes, as a shell reads it.
    if (entry.size() < 2 || entry.front() != '"' || entry.back() != '"') continue;
    std::string_view value = entry.substr(1, entry.size() - 2);
    std::filesystem::path path;
    if (value.starts_with(kHomeVariable)) {
      // "$HOME/Shots" leaves "/Shots" here. Its slash must go too, because joining an absolute
      // path to home would discard home.
      value.remove_prefix(kHomeVariable.size());
      while (value.starts_with('/')) value.remove_prefix(1);
      if (value.empty()) {
        found.reset();  // the home folder: no pictures folder of its own
        continue;
      }
      path = home / std::string(value);
    } else if (value.starts_with('/')) {
      path = std::string(value);
    } else {
      continue;
    }
    found = path.lexically_normal();
    // Catches the home folder in other spellings: "/home/u/x/.." normalises to "/home/u/", whose
    // path relative to "/home/u" is ".".
    if (found->lexically_relative(home.lexically_normal()) == ".") found.reset();
  }
  return found;
}

std::filesystem::path ScreenshotFolder()
{
  if (const std::optional<std::filesystem::path> pictures = SystemUserFolder(UserFolderKind::Pictures)) {
    if (MadeFolder(*pictures / kScreenshotSubfolder)) return *pictures / kScreenshotSubfolder;
  }
  const std::optional<std::filesystem::path> home = EnvironmentPath("HOME");
  if (home) {
    const std::filesystem::path config = EnvironmentPath("XDG_CONFIG_HOME").value_or(*home / ".config");
    std::ifstream file(config / "user-dirs.dirs", std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty; the parser then finds nothing and the
    // fallback is used.
    if (file) text << file.rdbuf();
    const std::filesystem::path pictures =
        PicturesDirFromUserDirs(text.str(), *home).value_or(*home / kFallbackPictures);
    if (MadeFolder(pictures / kScreenshotSubfolder)) return pictures / kScreenshotSubfolder;
    if (MadeFolder(*home / kFallbackPictures / kScreenshotSubfolder))
      return *home / kFallbackPictures / kScreenshotSubfolder;
  }
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

}  // namespace tolvar
