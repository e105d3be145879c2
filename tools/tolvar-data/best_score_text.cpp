/*
 * Turns the best-score table into editable text and reads such text back. FormatBestScoreText
 * writes each name through NameAsText, and ParseBestScoreText reads it through ParseName, which
 * undoes the same escapes, so the two must change together. In between, a name is a string of
 * one-byte codes, while the text holds UTF-8. Reading stops with a ToolError at the first thing
 * that does not fit, so a returned table is complete.
 */
#include "tolvar-data/best_score_text.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

#include "keys/code_page_437.h"
#include "machine/character_codes.h"
#include "tolvar-data/tool_error.h"

namespace tolvar::datatool {

namespace {

constexpr const char* kHeader =
    "# The ten best scores, the best first: rank, score (0 to 65535), \"name\"\n"
    "# (up to 25 characters of code page 437, such as é ë ñ Å; \\xNN for the\n"
    "# codes 0 to 31 and \\\\ for a backslash). The game keeps the table in order\n"
    "# of falling score; `tolvar-data check` tells when it is not.\n";

}  // namespace

std::string VisibleName(const BestScoreEntry& entry) { return entry.Name.Str(); }

std::string NameAsText(std::string_view codes)
{
  std::string text;
  for (const char c : codes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code == '\\') {
      text += "\\\\";
    } else if (code < kFirstPrintableCode) {
      // Four characters, such as \x1f, and the closing zero.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", code);
      text += escape;
    } else {
      text += EncodeUtf8(UnicodeFromCp437(code));
    }
  }
  return text;
}

std::string FormatBestScoreText(const BestScoreTable& table)
{
  std::string out = kHeader;
  for (int rank = 1; rank <= kBestScoreEntries; ++rank) {
    const BestScoreEntry& entry = table[static_cast<std::size_t>(rank - 1)];
    char start[24];
    // Going through uint16_t prints the score as 0 to 65535, the range ParseBestScoreText accepts,
    // whether or not the field's own type is signed.
    std::snprintf(start, sizeof start, "%2d %5u ", rank,
                  static_cast<unsigned>(static_cast<std::uint16_t>(entry.Score)));
    out += start;
    out += '"';
    out += NameAsText(VisibleName(entry));
    out += "\"\n";
  }
  return out;
}

namespace {

// Works on decoded characters, not bytes, and measures the length only in finished codes: Zo\x89
// is six characters but three codes. Any two hex digits are taken, in either case, so \xNN can
// also name codes that NameAsText writes as plain characters.
std::string ParseName(std::string_view quoted, const std::string& where)
{
  std::vector<char32_t> characters;
  if (!DecodeUtf8(quoted, characters)) throw ToolError(where + ": the name is not valid UTF-8");
  std::string codes;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i];
    if (c == U'\\') {
      if (i + 1 < characters.size() && characters[i + 1] == U'\\') {
        codes += '\\';
        ++i;
        continue;
      }
      const auto hex = [&](std::size_t k) {
        const char32_t h = k < characters.size() ? characters[k] : 0;
        if (h >= U'0' && h <= U'9') return static_cast<int>(h - U'0');
        if (h >= U'a' && h <= U'f') return static_cast<int>(h - U'a' + 10);
        if (h >= U'A' && h <= U'F') return static_cast<int>(h - U'A' + 10);
        return -1;
      };
      if (i + 3 < characters.size() && characters[i + 1] == U'x' && hex(i + 2) >= 0 && hex(i + 3) >= 0) {
        codes += static_cast<char>(hex(i + 2) * 16 + hex(i + 3));
        // With the loop's own step this passes all four characters of the escape.
        i += 3;
        continue;
      }
      throw ToolError(where + ": a backslash starts \\xNN or \\\\ only");
    }
    const std::optional<std::uint8_t> code = Cp437FromUnicode(c);
    if (!code) throw ToolError(where + ": '" + EncodeUtf8(c) + "' is not a character of code page 437");
    codes += static_cast<char>(*code);
  }
  if (codes.size() > kNameCapacity) {
    throw ToolError(where + ": a name of " + std::to_string(codes.size()) + " characters; at most " +
                    std::to_string(kNameCapacity));
  }
  return codes;
}

}  // namespace

TextTable ParseBestScoreText(const std::string& text, const std::filesystem::path& file)
{
  TextTable table;
  // The rank the next entry must have, so that a gap, a repeat or a swapped line is refused.
  // Whether the scores fall is not checked here.
  int next = 1;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // saved by a DOS-minded editor
    const std::string where = file.string() + " line " + std::to_string(number);
    const std::size_t first = line.find_first_not_of(" \t");
    // Skipped lines still count in `number`, so messages give the line as an editor shows it.
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t open = line.find('"');
    // The last quote, not the second: NameAsText leaves quotes inside a name as they are, and this
    // keeps them in the name.
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) throw ToolError(where + ": expected rank, score and \"name\"");
    std::istringstream numbers(line.substr(0, open));
    // 64 bits on every system (Windows' long has 32), so that a score too
    // large is told as one.
    std::int64_t rank = 0;
    std::int64_t score = 0;
    std::string extra;
    // Reading `extra` must fail, or something stands between the score and the name. A number too
    // large even for 64 bits also ends here, as its reading fails.
    if (!(numbers >> rank >> score) || (numbers >> extra) ||
        line.find_first_not_of(" \t", close + 1) != std::string::npos) {
      throw ToolError(where + ": expected rank, score and \"name\"");
    }
    // Must come before the table is indexed by next - 1; an eleventh entry would lie past its end.
    if (next > kBestScoreEntries) throw ToolError(where + ": more than ten entries");
    if (rank != next) throw ToolError(where + ": rank " + std::to_string(rank) + ", expected " + std::to_string(next));
    if (score < 0 || score > 65535) throw ToolError(where + ": score " + std::to_string(score) + " is not 0 to 65535");
    TextEntry& entry = table[static_cast<std::size_t>(next - 1)];
    entry.Score = static_cast<std::uint16_t>(score);
    entry.Name = ParseName(std::string_view(line).substr(open + 1, close - open - 1), where);
    ++next;
  }
  // `next` is one more than the entries read: after eight it is 9, and the message says 8.
  if (next <= kBestScoreEntries) {
    throw ToolError(file, "holds " + std::to_string(next - 1) + " entries; the table has ten");
  }
  return table;
}

}  // namespace tolvar::datatool
