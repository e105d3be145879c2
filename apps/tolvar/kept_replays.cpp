/*
 * Finds the replay files in a folder, reads each one and lays them out as a numbered table.
 * KeptReplays fixes the order and fills a record per file; KeptReplaysListing only formats those
 * records, numbering them by position. main.cpp picks the replay for --watch N from a fresh
 * KeptReplays call at index N - 1, so both uses depend on the same sort. A file that cannot be
 * read stays in the list with its reason and takes a number like the others.
 */
#include "tolvar/kept_replays.h"

#include <algorithm>

#include "common/command_line.h"
#include "common/kept_sessions.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "host/common/replay_viewer.h"
#include "replay/replay_parser.h"

namespace tolvar {

namespace {

namespace fs = std::filesystem;

// YYYY-MM-DD-HHMMSS, as SessionReplayName names a session.
constexpr std::size_t kStampLength = 17;
// What the list shows of a name or a reason at most.
constexpr std::size_t kShownNameBytes = 40;
constexpr std::size_t kShownProblemBytes = 120;
// The list's columns.
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kBeganWidth = 16;
constexpr std::size_t kLengthWidth = 8;

bool AllDigits(std::string_view text)
{
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2025-03-04 21:15" from a name that begins with the stamp.
std::string BeganFromName(std::string_view name)
{
  // Shorter names must leave here, as the fixed positions below would lie outside the stamp.
  if (name.size() < kStampLength) return {};
  const std::string_view stamp = name.substr(0, kStampLength);
  // Only the shape is checked, not the ranges: 2025-99-99-999999 passes.
  const bool stamped = AllDigits(stamp.substr(0, 4)) && stamp[4] == '-' && AllDigits(stamp.substr(5, 2)) &&
                       stamp[7] == '-' && AllDigits(stamp.substr(8, 2)) && stamp[10] == '-' &&
                       AllDigits(stamp.substr(11, 6));
  if (!stamped) return {};
  // 2025-03-04-211530 gives the date from its first ten characters, the hour 21 from position 11
  // and the minute 15 from 13; the seconds are dropped.
  std::string began(stamp.substr(0, 10));
  began += ' ';
  began += stamp.substr(11, 2);
  began += ':';
  began += stamp.substr(13, 2);
  return began;
}

std::string Padded(const std::string& text, std::size_t width, bool right)
{
  // Columns by characters: a UTF-8 sequence's continuation bytes take none.
  const auto shown =
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  // The widths are unsigned, so the difference is taken only when the column is wider. A longer
  // text is left whole and pushes the rest of its line to the right.
  const std::string pad(width > shown ? width - shown : 0, ' ');
  return right ? pad + text : text + pad;
}

}  // namespace

std::vector<KeptReplay> KeptReplays(const fs::path& folder)
{
  std::vector<std::string> names;
  // A folder that cannot be listed gives the same empty result as one without replays.
  if (const auto listed = FolderEntryNames(folder)) names = *listed;
  std::erase_if(names, [](const std::string& name) { return !name.ends_with(kReplayFileExtension); });
  // Those named by the time they began, the newest first; then the others
  // (a friend's), by name.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool timedA = !BeganFromName(a).empty();
    const bool timedB = !BeganFromName(b).empty();
    if (timedA != timedB) return timedA;
    // The stamp runs from year to second in fixed widths, so comparing the text compares the
    // times, and the greater name is the newer.
    return timedA ? a > b : a < b;
  });
  std::vector<KeptReplay> replays;
  for (const std::string& name : names) {
    KeptReplay kept;
    kept.Path = folder / PathFromUtf8(name);
    kept.Name = name;
    kept.Began = BeganFromName(name);
    Replay replay;
    ReplayError error;
    if (!ReadReplayFile(kept.Path, replay, error)) {
      kept.Problem = ShownText(error.Message, kShownProblemBytes);
    } else {
      kept.Length = replay.End.At;
      const SessionBestScore best = BestScoreAdded(replay);
      kept.EndTableRead = best.EndTableRead;
      kept.BestScore = best.Score;
      kept.BestName = best.Name;
    }
    replays.push_back(std::move(kept));
  }
  return replays;
}

std::string KeptReplaysListing(const fs::path& folder, const std::vector<KeptReplay>& replays)
{
  const std::string where = ShownPath(folder);
  if (replays.empty()) return "No replays are kept in " + where + " yet.\n";
  std::string text = "Replays kept in " + where + ", the newest first:\n\n";
  text += Padded("N", kNumberWidth, true) + "  " + Padded("BEGAN", kBeganWidth, false) + "  " +
          Padded("LENGTH", kLengthWidth, true) + "  BEST SCORE OF THE SESSION\n";
  for (std::size_t i = 0; i < replays.size(); ++i) {
    const KeptReplay& kept = replays[i];
    std::string line = Padded(std::to_string(i + 1), kNumberWidth, true) + "  ";
    // A replay without a stamp in its name shows the name itself in this column.
    line += Padded(kept.Began.empty() ? ShownText(kept.Name, kShownNameBytes) : kept.Began, kBeganWidth, false) + "  ";
    line += Padded(kept.Length ? ReplayClockText(*kept.Length) : "-", kLengthWidth, true) + "  ";
    // The problem has to be tested first: an unreadable replay also has no score and EndTableRead
    // false, and would otherwise be reported as a table not read.
    if (!kept.Problem.empty()) {
      line += "cannot be watched: " + kept.Problem;
    } else if (kept.BestScore) {
      line += WithThousands(*kept.BestScore) + " (" + kept.BestName + ")";
    } else if (!kept.EndTableRead) {
      line += "- (the table was not read at the end)";
    } else {
      line += "- (no score entered the table)";
    }
    text += line + "\n";
  }
  text += "\n--watch N shows one (--speed 1 to 32 and --skip-idle with it).\n";
  return text;
}

}  // namespace tolvar
