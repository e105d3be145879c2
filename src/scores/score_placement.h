// The game's one rule for where a score goes in a table of best scores:
// it enters when it beats the tenth; it goes below every entry whose score
// is greater than or equal to it, so that among equal scores the older
// entries stay above; the entries from its place on move down one, and
// the old tenth is lost.
#pragma once

#include <cstdint>

#include "datafile/records.h"

namespace tolvar {

// Entry p, 1..10, from the top.
BestScoreEntry& EntryOf(BestScoreTable& table, int p);
const BestScoreEntry& EntryOf(const BestScoreTable& table, int p);

// Greater than the tenth score, unsigned: a score equal to it does not
// enter, and 0 never does.
bool BeatsTheTenth(const BestScoreTable& table, std::uint16_t score);
// The place, 1..10, of a score that beats the tenth.
int PlaceFor(const BestScoreTable& table, std::uint16_t score);
// Entries p..9 move down one place; entry p keeps its old content until
// the caller stores the new one.
void MakeRoomAt(BestScoreTable& table, int p);

}  // namespace tolvar
