// The table a new data file starts with: ten modest scores for a player to
// beat, from 600 (60 foods, the first four levels) down to 40 (four foods),
// so that a first good game already gets a place. The names show off the font's letters with
// diacritics.
#include "tolvar-data/art/artwork.h"

namespace tolvar::art {

namespace {

struct StartingEntry {
  const char* Name;  // code page 437
  std::uint16_t Score;
};

constexpr StartingEntry kStartingEntries[kBestScoreEntries] = {
    {"Zo\x89", 600}, {"Ren\x82", 500},   {"Daan", 420},  {"\x8Fngstr\x94m", 350}, {"Sanne", 280},
    {"Bram", 220},   {"No\x89lle", 160}, {"Joost", 110}, {"Fran\x87oise", 70},    {"Femke", 40},
};

}  // namespace

BestScoreTable MakeStartingBestScores()
{
  BestScoreTable table{};
  for (int i = 0; i < kBestScoreEntries; ++i) {
    table[static_cast<std::size_t>(i)].Name = ShortString<kNameCapacity>::From(kStartingEntries[i].Name);
    table[static_cast<std::size_t>(i)].Score = kStartingEntries[i].Score;
  }
  return table;
}

}  // namespace tolvar::art
