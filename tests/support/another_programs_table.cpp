/*
 * Puts an unbeatable top score into a data file and backdates it, so that a later write shows in
 * its time.
 */
#include "support/another_programs_table.h"

#include <chrono>

#include "datafile/layout.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {

namespace {

constexpr auto kLongAgo = std::chrono::hours(24);

}  // namespace

std::string PutAnotherProgramsTable(const std::filesystem::path& dataFile)
{
  std::string bytes = ReadFileBytes(dataFile);
  BestScoreTable table = BestScoresOf(bytes);
  table[0].Name = ShortString<kNameCapacity>::From("Another");
  table[0].Score = 65535;
  PutBestScores(bytes, table);
  WriteFileBytes(dataFile, bytes);
  // Has to follow the write, which itself sets the time to now.
  std::filesystem::last_write_time(dataFile, std::filesystem::file_time_type::clock::now() - kLongAgo);
  return bytes;
}

bool WrittenAgain(const std::filesystem::path& dataFile)
{
  // Halfway, at 12 hours, clearly parts the backdated 24 from a write moments ago.
  return std::filesystem::last_write_time(dataFile) > std::filesystem::file_time_type::clock::now() - kLongAgo / 2;
}

}  // namespace tolvar::testing
