// Where F12's screenshots go: the desktop's pictures folder, as
// xdg-user-dir PICTURES tells it (XDG_PICTURES_DIR in
// ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs), in a folder Tolvar of its
// own; ~/Pictures/Tolvar where no pictures folder is set (or it is the
// home folder itself, which the file uses for "none"); the current folder
// where neither can be made.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolvar {

inline constexpr const char* kScreenshotSubfolder = "Tolvar";

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, "$HOME" put in;
// none when the file does not set it, sets it to the home folder, or sets
// it to a path that is neither absolute nor under $HOME.
std::optional<std::filesystem::path> PicturesDirFromUserDirs(std::string_view text, const std::filesystem::path& home);

// The folder for screenshots, made if missing, from the environment.
std::filesystem::path ScreenshotFolder();

}  // namespace tolvar
