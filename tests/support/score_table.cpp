/*
 * Copies the best-score table between its fixed offset in a data file's bytes and a
 * BestScoreTable. Each function that takes a data file checks its length first, directly or
 * through BestScoresOf, so a short file throws before a byte is read or changed.
 */
#include "support/score_table.h"

#include <cstring>
#include <stdexcept>

#include "datafile/layout.h"

namespace tolvar::testing {

namespace {

void CheckHoldsTable(const std::string& dataFile)
{
  // A file that ends exactly where the table does is long enough.
  if (dataFile.size() < BestScoreTableOffset + kBestScoreTableBytes) {
    throw std::invalid_argument("the data file is too short to hold the best-score table");
  }
}

}  // namespace

BestScoreTable BestScoresOf(const std::string& dataFile)
{
  CheckHoldsTable(dataFile);
  BestScoreTable table{};
  // Copied rather than cast, since the string's bytes need not be aligned for the record.
  std::memcpy(&table, dataFile.data() + BestScoreTableOffset, kBestScoreTableBytes);
  return table;
}

void PutBestScores(std::string& dataFile, const BestScoreTable& table)
{
  CheckHoldsTable(dataFile);
  std::memcpy(dataFile.data() + BestScoreTableOffset, &table, kBestScoreTableBytes);
}

std::string BestScoreBytesOf(const std::string& dataFile)
{
  CheckHoldsTable(dataFile);
  return dataFile.substr(BestScoreTableOffset, kBestScoreTableBytes);
}

std::string EntryBytes(const BestScoreEntry& entry)
{
  return std::string(reinterpret_cast<const char*>(&entry), sizeof entry);
}

// `dataFile` is taken by value, so the caller's bytes stay as they were.
std::string WithZeroScores(std::string dataFile)
{
  BestScoreTable table = BestScoresOf(dataFile);
  for (BestScoreEntry& entry : table) entry.Score = 0;
  PutBestScores(dataFile, table);
  return dataFile;
}

}  // namespace tolvar::testing
