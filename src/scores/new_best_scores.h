// The entries this run added to the best-score table. The table in memory
// is the run's own, read at start-up; another program on the same data
// file may write its table meanwhile. So ShutDown places these entries
// into the table as the file holds it then, by the same rule that placed
// them in the run's table, instead of writing the run's table over it.
#pragma once

#include "datafile/records.h"

namespace tolvar {

// Placed here as they are placed in the table: the best first, of equal
// scores the first added above; an entry that scores 0 is no entry. An
// entry ten others of the run outrank cannot be in any table they go into,
// so ten are all there is to keep.
extern BestScoreTable NewBestScores;

// None, as a freshly loaded program finds it.
void ClearNewBestScores();
void AddNewBestScore(const BestScoreEntry& entry);
// Places this run's new entries into `table`, each where the game would
// have placed it there.
void PlaceNewBestScores(BestScoreTable& table);

}  // namespace tolvar
