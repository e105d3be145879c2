/*
 * Keeps a table sorted with the highest score at place 1. Callers check BeatsTheTenth, then use
 * PlaceFor and MakeRoomAt, and finally fill the entry.
 */
#include "scores/score_placement.h"

namespace tolvar {

BestScoreEntry& EntryOf(BestScoreTable& table, int p) { return table[static_cast<std::size_t>(p - 1)]; }

const BestScoreEntry& EntryOf(const BestScoreTable& table, int p) { return table[static_cast<std::size_t>(p - 1)]; }

bool BeatsTheTenth(const BestScoreTable& table, std::uint16_t score)
{
  return score > EntryOf(table, kBestScoreEntries).Score;
}

int PlaceFor(const BestScoreTable& table, std::uint16_t score)
{
  // Equal scores stay above: 70 against 90, 70, 50 gets place 3.
  int p = kBestScoreEntries;
  while (p > 1 && EntryOf(table, p - 1).Score < score) --p;
  return p;
}

void MakeRoomAt(BestScoreTable& table, int p)
{
  // Copying from the bottom up saves each entry before it is overwritten; the last drops out, and
  // place p keeps its old contents until the caller fills it.
  for (int i = kBestScoreEntries; i > p; --i) EntryOf(table, i) = EntryOf(table, i - 1);
}

}  // namespace tolvar
