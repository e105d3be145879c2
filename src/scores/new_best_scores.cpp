#include "scores/new_best_scores.h"

#include "scores/score_placement.h"

namespace tolvar {

BestScoreTable NewBestScores{};

namespace {

// Where the game places it: a score that does not beat the tenth goes nowhere.
void PlaceInto(BestScoreTable& table, const BestScoreEntry& entry)
{
  if (!BeatsTheTenth(table, entry.Score)) return;
  const int p = PlaceFor(table, entry.Score);
  MakeRoomAt(table, p);
  EntryOf(table, p) = entry;
}

}  // namespace

void ClearNewBestScores() { NewBestScores = {}; }

void AddNewBestScore(const BestScoreEntry& entry) { PlaceInto(NewBestScores, entry); }

void PlaceNewBestScores(BestScoreTable& table)
{
  // The best first: each goes below the ones placed before it that score
  // as much, as it went below them when it was added.
  for (const BestScoreEntry& entry : NewBestScores) {
    if (entry.Score == 0) break;
    PlaceInto(table, entry);
  }
}

}  // namespace tolvar
