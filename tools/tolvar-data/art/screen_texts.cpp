// Both languages side by side, so that a change to one is seen beside the
// other. The English fits wherever the Dutch does: the menu's panel and
// every line of a panel are laid out for the widest of them.
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::art {

namespace {

constexpr ScreenTexts kDutch{
    .MenuChoices = {"Spelen", "Beste scores", "Informatie", "Stoppen"},
    .InformationTitle = "INFORMATIE",
    .Rules = {{
        {"Stuur de slang met de *pijltjestoetsen*.", ""},
        {"*P* zet het spel op pauze; druk nog eens op *P*", "en je speelt verder."},
        {"Elke hap is *10 punten* waard en maakt", "de slang een stukje *langer*."},
        {"Na *15 happen* volgt het volgende niveau.", "Er zijn er *15*, en elk niveau gaat *sneller*."},
        {"Raak je de *rand* of je *eigen lijf*,", "dan is het spel voorbij."},
        {"Met een *topscore* zet je je naam", "bij de beste scores."},
    }},
    .InformationBack = "Druk op een toets om terug te gaan.",
    .BestScoresTitle = "BESTE SCORES",
    .BestScoresHelp = {"Nieuwe *topscore*? Typ je naam en druk op *Enter*.",
                       "Daarna brengt een toets je terug naar het menu."},
    .NameHeading = "Naam",
    .ScoreHeading = "Score",
    .SteerLabel = "Sturen:",
    .SteerKeys = "pijltjes",
    .PauseLabel = "Pauze:",
    .FoodCount = "15 happen",
    .FoodPerLevel = "per niveau",
    .NumberLabels = {"SCORE", "LENGTE", "NIVEAU"},
    // Dutch players say "game over" themselves (docs/data-file.md).
    .GameOverBox = "GAME OVER",
    .PauseBox = "PAUZE",
    .WinBox = "Gefeliciteerd! Alle 15 niveaus gehaald!",
};

// The keys stay S, B, C and D; the key caps beside the choices say which
// is which, as they do for the Dutch Informatie and Stoppen.
constexpr ScreenTexts kEnglish{
    .MenuChoices = {"Start", "Best scores", "How to play", "Quit"},
    .InformationTitle = "HOW TO PLAY",
    .Rules = {{
        {"Steer the snake with the *arrow keys*.", ""},
        {"*P* pauses the game; press *P* again", "to play on."},
        {"Each bite is worth *10 points* and makes", "the snake a little *longer*."},
        {"After *15 bites* comes the next level.", "There are *15*, each one *faster* than the last."},
        {"Hit the *edge* or your *own body*,", "and the game is over."},
        {"A *top score* puts your name", "among the best scores."},
    }},
    .InformationBack = "Press any key to go back.",
    .BestScoresTitle = "BEST SCORES",
    .BestScoresHelp = {"New *top score*? Type your name and press *Enter*.",
                       "Then any key takes you back to the menu."},
    .NameHeading = "Name",
    .ScoreHeading = "Score",
    .SteerLabel = "Steer:",
    .SteerKeys = "arrow keys",
    .PauseLabel = "Pause:",
    .FoodCount = "15 bites",
    .FoodPerLevel = "per level",
    .NumberLabels = {"SCORE", "LENGTH", "LEVEL"},
    .GameOverBox = "GAME OVER",
    .PauseBox = "PAUSE",
    .WinBox = "Congratulations! All 15 levels cleared!",
};

}  // namespace

const ScreenTexts& TextsIn(Language language) { return language == Language::English ? kEnglish : kDutch; }

}  // namespace tolvar::art
