// A run's new entries placed into the table the data file holds at its
// end: each goes where the game would have placed it there, below the
// entries that score as much, and of the run's own equal scores the one
// added first stays above.
#include <gtest/gtest.h>

#include <array>

#include "scores/new_best_scores.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

struct Scored {
  const char* Name;
  std::uint16_t Score;
};

// Rows of a table; those after the ones given are empty.
using Rows = std::array<Scored, kBestScoreEntries>;

struct MergeCase {
  const char* Name;
  Rows InTheFile;                                   // the table the file holds at the end
  std::array<Scored, kBestScoreEntries + 1> Added;  // by the run, in this order
  Rows Expected;
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.Name; }

BestScoreEntry EntryOf(const Scored& row)
{
  BestScoreEntry entry;
  entry.Name = ShortString<kNameCapacity>::From(row.Name != nullptr ? row.Name : "");
  entry.Score = row.Score;
  return entry;
}

const MergeCase kCases[] = {
    {"NothingAddedLeavesTheFilesTable", {{{"A", 50}, {"B", 40}}}, {}, {{{"A", 50}, {"B", 40}}}},
    {"BelowTheFilesEqualScore", {{{"A", 50}, {"B", 40}}}, {{{"ours", 50}}}, {{{"A", 50}, {"ours", 50}, {"B", 40}}}},
    {"OursInTheOrderTheyCame",
     {{{"A", 50}}},
     {{{"one", 30}, {"two", 60}, {"three", 30}}},
     {{{"two", 60}, {"A", 50}, {"one", 30}, {"three", 30}}}},
    {"OneThatNoLongerBeatsTheTenthIsLeftOut",
     {{{"A", 90}, {"B", 90}, {"C", 90}, {"D", 90}, {"E", 90}, {"F", 90}, {"G", 90}, {"H", 90}, {"I", 90}, {"J", 90}}},
     {{{"ours", 90}, {"more", 95}}},
     {{{"more", 95},
       {"A", 90},
       {"B", 90},
       {"C", 90},
       {"D", 90},
       {"E", 90},
       {"F", 90},
       {"G", 90},
       {"H", 90},
       {"I", 90}}}},
    // Eleven of the run's own: the first of the two 10s is the tenth.
    {"OfElevenAddedTheTenBest",
     {},
     {{{"a", 10},
       {"b", 20},
       {"c", 30},
       {"d", 40},
       {"e", 50},
       {"f", 60},
       {"g", 70},
       {"h", 80},
       {"i", 90},
       {"j", 10},
       {"k", 100}}},
     {{{"k", 100}, {"i", 90}, {"h", 80}, {"g", 70}, {"f", 60}, {"e", 50}, {"d", 40}, {"c", 30}, {"b", 20}, {"a", 10}}}},
};

class NewBestScoresTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(NewBestScoresTest, GoWhereTheGamePlacesThemInTheFilesTable)
{
  const MergeCase& c = GetParam();
  ClearNewBestScores();
  for (const Scored& added : c.Added) {
    if (added.Name != nullptr) AddNewBestScore(EntryOf(added));
  }
  BestScoreTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = EntryOf(c.InTheFile[i]);
  PlaceNewBestScores(table);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const BestScoreEntry expected = EntryOf(c.Expected[i]);
    EXPECT_EQ(table[i].Name.Str(), expected.Name.Str()) << "row " << i + 1;
    EXPECT_EQ(table[i].Score, expected.Score) << "row " << i + 1;
  }
  ClearNewBestScores();
}

INSTANTIATE_TEST_SUITE_P(Table, NewBestScoresTest, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
