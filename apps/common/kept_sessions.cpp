/*
 * Names session replays and works out what a session did to the best-score table, by comparing the
 * table at its start with the one at its end. Replays carry tables as raw bytes, which TableOf
 * turns into entries where single scores matter. SessionEndTable makes the end table for a
 * recording, and TableChanged and BestScoreAdded later read it back from a replay.
 */
#include "common/kept_sessions.h"

#include <array>
#include <cstring>

#include "datafile/records.h"
#include "files/shown_text.h"
#include "keys/code_page_437.h"
#include "scores/new_best_scores.h"

namespace tolvar {

namespace {

// What a list shows of a name at most.
constexpr std::size_t kShownNameBytes = 40;

BestScoreTable TableOf(const ReplayTable& bytes)
{
  BestScoreTable table{};
  static_assert(sizeof(table) == std::tuple_size_v<ReplayTable>);
  std::memcpy(&table, bytes.data(), sizeof table);
  return table;
}

// Compares every byte, so an equal score under another name is another entry.
bool SameEntry(const BestScoreEntry& a, const BestScoreEntry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A name as the game keeps it (code page 437) in UTF-8, for a terminal.
std::string NameText(const BestScoreEntry& entry)
{
  std::string text;
  for (const char c : entry.Name.View()) {
    const auto code = static_cast<std::uint8_t>(c);
    text += code < ' ' ? std::string("?") : EncodeUtf8(UnicodeFromCp437(code));
  }
  return ShownText(text, kShownNameBytes);
}

}  // namespace

std::string SessionReplayName(const std::tm& began, int n)
{
  char stamp[32] = {};
  // Fixed-width fields, largest unit first, let sorting by name sort by time, which pruning relies
  // on.
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &began);
  // Appended piece by piece: GCC's -Wrestrict misreads `"-" + std::string&&`.
  std::string name = stamp;
  if (n > 1) {
    name += '-';
    name += std::to_string(n);
  }
  name += kReplayFileExtension;
  return name;
}

bool TableChanged(const Replay& replay) { return replay.End.Table && *replay.End.Table != replay.Header.Table; }

ReplayTable SessionEndTable(const ReplayTable& startTable, int status)
{
  // Any other status means no shutdown wrote the table, so the start table stands.
  if (status != 0) return startTable;
  BestScoreTable table = TableOf(startTable);
  PlaceNewBestScores(table);
  ReplayTable own;
  std::memcpy(own.data(), &table, sizeof own);
  return own;
}

SessionBestScore BestScoreAdded(const Replay& replay)
{
  SessionBestScore best;
  if (!replay.End.Table) return best;
  // Set before the search, so that a session without a new score can be told from one whose end
  // table is missing.
  best.EndTableRead = true;
  const BestScoreTable start = TableOf(replay.Header.Table);
  const BestScoreTable end = TableOf(*replay.End.Table);
  // The table lies best first.
  std::array<bool, kBestScoreEntries> matched{};
  for (const BestScoreEntry& entry : end) {
    bool old = false;
    for (std::size_t i = 0; i < start.size() && !old; ++i) {
      // Each start entry can account for one end entry only: if the start holds an entry once and
      // the end holds it twice, the second counts as new.
      if (!matched[i] && SameEntry(start[i], entry)) old = matched[i] = true;
    }
    if (old || entry.Score == 0) continue;
    best.Score = entry.Score;
    best.Name = NameText(entry);
    return best;
  }
  return best;
}

}  // namespace tolvar
