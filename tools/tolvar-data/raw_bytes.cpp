/*
 * Turns colour overrides and stored names into lines of text and back. The writer puts out two
 * sections with headings, but the parser goes only by the first word of each line, so the order of
 * the lines is free. It checks word counts and number ranges as it goes, and at the end requires a
 * name line for every rank; palette lines may be absent. Registers, channels and ranks can then
 * serve as indexes, while a picture's name is not checked here.
 */
#include "tolvar-data/raw_bytes.h"

#include <cstdio>
#include <sstream>

#include "machine/palette.h"
#include "tolvar-data/tool_error.h"

namespace tolvar::datatool {

namespace {

// The position is the channel number, for writing and for parsing.
constexpr const char* kChannelNames[] = {"red", "green", "blue"};

constexpr const char* kHeader =
    "# The bytes of the data file that the PNG files and best-scores.txt cannot\n"
    "# hold. pack reads this file too; leave it in the folder.\n"
    "#\n"
    "# Colour values above 63 (a PNG shows such a value's low six bits, as the\n"
    "# VGA does); one is kept as long as its colour in the PNG is not changed:\n"
    "#   palette <picture> <register> <red|green|blue> <value>\n";

constexpr const char* kNamesHeader =
    "#\n"
    "# Each best-score entry's name as stored, in hex: its length byte, then all\n"
    "# 25 name bytes, also those after the name. An entry whose name is changed\n"
    "# in best-scores.txt gets the new length and characters; the bytes after\n"
    "# them stay as they are here.\n"
    "#   name <rank> <26 bytes>\n";

// The whole word must be used up: "12x" uses two of its three characters and is refused. In base
// 16 both "1f" and "0x1f" are accepted, as std::stoi allows the prefix.
int ParseNumber(const std::string& word, int low, int high, int base, const std::string& where)
{
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used, base);
  } catch (const std::exception&) {
    // Words are never empty here, so 0 fails the test below, and text that is no number gets the
    // same message as one out of range.
    used = 0;
  }
  if (used != word.size() || value < low || value > high) {
    throw ToolError(where + ": '" + word + "' is not a number from " + std::to_string(low) + " to " +
                    std::to_string(high));
  }
  return value;
}

}  // namespace

std::string FormatRawBytes(const RawBytes& raw)
{
  std::string out = kHeader;
  for (const PaletteOverride& o : raw.Palettes) {
    out += "palette " + o.Region + " " + std::to_string(o.Register) + " " + kChannelNames[o.Channel] + " " +
           std::to_string(o.Value) + "\n";
  }
  out += kNamesHeader;
  for (int rank = 1; rank <= kBestScoreEntries; ++rank) {
    out += "name " + std::to_string(rank);
    for (const std::uint8_t b : raw.Names[static_cast<std::size_t>(rank - 1)]) {
      // Room for a space, two hex digits and the closing zero: a byte of 10 becomes " 0a".
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02x", b);
      out += hex;
    }
    out += "\n";
  }
  return out;
}

RawBytes ParseRawBytes(const std::string& text, const std::filesystem::path& file)
{
  RawBytes raw;
  std::array<bool, kBestScoreEntries> seen{};
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in a message is the line's place in the
  // file.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = file.string() + " line " + std::to_string(number);
    std::istringstream words(line);
    std::string kind;
    // No first word means a blank line. A carriage return counts as white space, so files with
    // Windows line ends are read as well.
    if (!(words >> kind) || kind[0] == '#') continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (kind == "palette") {
      if (rest.size() != 4) throw ToolError(where + ": expected palette <picture> <register> <channel> <value>");
      PaletteOverride o;
      o.Region = rest[0];
      o.Register = ParseNumber(rest[1], 0, kColourRegisters - 1, 10, where);
      o.Channel = -1;
      for (int c = 0; c < 3; ++c) {
        if (rest[2] == kChannelNames[c]) o.Channel = c;
      }
      if (o.Channel < 0) throw ToolError(where + ": '" + rest[2] + "' is not red, green or blue");
      // Values up to 63 are refused here, because the PNG already holds them.
      o.Value = ParseNumber(rest[3], 64, 255, 10, where);
      raw.Palettes.push_back(o);
    } else if (kind == "name") {
      // The rank, the length byte and 25 characters: 27 words after "name".
      if (rest.size() != 1 + raw.Names[0].size()) throw ToolError(where + ": expected name <rank> and 26 bytes in hex");
      const int rank = ParseNumber(rest[0], 1, kBestScoreEntries, 10, where);
      StoredName& name = raw.Names[static_cast<std::size_t>(rank - 1)];
      for (std::size_t i = 0; i < name.size(); ++i) {
        name[i] = static_cast<std::uint8_t>(ParseNumber(rest[i + 1], 0, 255, 16, where));
      }
      // Marks the rank as given. A later line for the same rank replaces the earlier one.
      seen[static_cast<std::size_t>(rank - 1)] = true;
    } else {
      throw ToolError(where + ": unknown line '" + kind + "'; expected palette or name");
    }
  }
  // Without this a missing line would pass as a stored name of all zero bytes.
  for (int rank = 1; rank <= kBestScoreEntries; ++rank) {
    if (!seen[static_cast<std::size_t>(rank - 1)]) {
      throw ToolError(file, "no 'name " + std::to_string(rank) + "' line");
    }
  }
  return raw;
}

}  // namespace tolvar::datatool
