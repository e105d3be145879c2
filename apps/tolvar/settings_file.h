// The settings file, ${XDG_CONFIG_HOME:-~/.config}/tolvar/tolvar.conf: one
// "key = value" a line, "#" comments and blank lines. tolvar reads it at
// start (a bad line is reported with its number and ignored, its key left
// at the default) and writes back what the player changed in the window,
// atomically, keeping every other line as it was, unknown keys included.
//
//   fullscreen = yes | no
//   window-size = WIDTHxHEIGHT          out of fullscreen
//   focus-pause = yes | no
//   scaling = crisp | integer | stretch
//   opengl-on-cpu = yes | no            what trying OpenGL found (tolvar writes it)
//   gamepad-BUTTON = KEY | none         a controller's button (host/common/gamepad_mapping.h)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/window/window_settings.h"

namespace tolvar {

inline constexpr const char* kSettingsFileName = "tolvar.conf";

struct SettingsProblem {
  int Line = 0;  // from 1
  std::string What;
};

struct ParsedSettings {
  WindowSettings Values;  // the defaults, with the good lines over them
  std::vector<SettingsProblem> Problems;
};

ParsedSettings ParseSettings(std::string_view text);

// The file's text with each key's line set to its value (the first line
// of the key rewritten and its other lines dropped, or a line added at the
// end; a text that was empty starts with a header that lists the keys).
// Every other line stays as it was.
std::string SettingsWithChanges(std::string_view text, const WindowChanges& changes);

// ${XDG_CONFIG_HOME:-$HOME/.config}/tolvar/tolvar.conf; empty when neither
// variable is set.
std::filesystem::path SettingsPath();

// Reads the file; a missing file is an empty text. False with the reason
// when it exists but cannot be read.
bool ReadSettingsText(const std::filesystem::path& path, std::string& text, std::string& error);

// Writes the keys this window changed (`changes`) into the settings file
// as it is now, not as it was at the start: another window may have
// written its own keys since, or the player edited the file, and those
// lines stay. Other windows saving at the same moment wait for each other
// (a lock on the file's folder, which it makes). Nothing changed writes
// nothing. False with the reason; a file that cannot be read now is not
// written.
bool SaveSettingsChanges(const std::filesystem::path& path, const WindowChanges& changes, std::string& error);

// Makes the folder and writes `text` whole (files/whole_file.h): a reader
// sees either the old file or the new one, and a link of the player's own
// (a dotfile manager's) stays, with the file it names replaced. False with
// the reason.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace tolvar
