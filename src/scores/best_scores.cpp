#include "scores/best_scores.h"

namespace tolvar {

// Stand-ins until the best-score screens exist.
void ShowBestScores() {}
bool EnterBestScore() { return false; }

}  // namespace tolvar
