// A data file's best-score table, read out of its bytes and put back, as
// the game keeps it (the record is the file's own layout).
#pragma once

#include <string>

#include "datafile/records.h"

namespace tolvar::testing {

BestScoreTable BestScoresOf(const std::string& dataFile);
void PutBestScores(std::string& dataFile, const BestScoreTable& table);
// The table's bytes as the file holds them, to compare tables whole (the
// old one or the new one, never a mix).
std::string BestScoreBytesOf(const std::string& dataFile);
// An entry's bytes as the file holds them (the name's unused characters
// too), so that entries compare, and print, whole.
std::string EntryBytes(const BestScoreEntry& entry);

// The file with every score of its table 0: any game with a food in it
// then makes the table.
std::string WithZeroScores(std::string dataFile);

}  // namespace tolvar::testing
