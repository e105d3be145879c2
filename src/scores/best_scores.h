// The ten best scores: shown from the menu, and entered with the player's
// name after a game that beats the tenth.
#pragma once

namespace tolvar {

void ShowBestScores();
// True when the game's Score entered the table; the screen has then been
// faded out. False leaves everything as it was.
bool EnterBestScore();
// For a run that ends before the name could be asked: a game's Score that
// beats the tenth takes its place with an empty name. Nothing is drawn.
void KeepBestScoreAtQuit();

}  // namespace tolvar
