// The best-score table as a text file a person can read and edit: one line
// per entry with its rank, its score and its name in quotes. Names are in
// code page 437, written as UTF-8; a code of 0 to 31 (no character of its
// own) is written \xNN, and a backslash as \\.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "datafile/records.h"

namespace tolvar::datatool {

// The characters a name's length names, at most 25.
std::string VisibleName(const BestScoreEntry& entry);
// A name's codes as UTF-8 text with the escapes above.
std::string NameAsText(std::string_view codes);

std::string FormatBestScoreText(const BestScoreTable& table);

struct TextEntry {
  std::uint16_t Score = 0;
  std::string Name;  // codes, at most 25
};
using TextTable = std::array<TextEntry, kBestScoreEntries>;
// A ToolError naming `file` and the line for anything it cannot read.
TextTable ParseBestScoreText(const std::string& text, const std::filesystem::path& file);

}  // namespace tolvar::datatool
