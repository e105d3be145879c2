// Every text our pictures letter, in each language: the menu, the
// information screen, the best-score screen, the game screen's panels and
// the three boxes. A stretch between two '*' is drawn in gold.
#pragma once

#include <array>
#include <string_view>

#include "tolvar-data/art/language.h"

namespace tolvar::art {

inline constexpr int kInformationRules = 6;

struct ScreenTexts {
  // The menu's four choices, for the keys S, B, C and D.
  std::array<std::string_view, 4> MenuChoices;

  std::string_view InformationTitle;
  // Each rule in one or two lines (an empty second line: one).
  std::array<std::array<std::string_view, 2>, kInformationRules> Rules;
  std::string_view InformationBack;

  std::string_view BestScoresTitle;
  std::array<std::string_view, 2> BestScoresHelp;
  std::string_view NameHeading;
  std::string_view ScoreHeading;

  // The game screen's side panel: how to steer, the pause key after its
  // label, and what the 15 of a level count.
  std::string_view SteerLabel;
  std::string_view SteerKeys;
  std::string_view PauseLabel;
  std::string_view FoodCount;
  std::string_view FoodPerLevel;
  // The labels of the score, the length and the level.
  std::array<std::string_view, 3> NumberLabels;

  std::string_view GameOverBox;
  std::string_view PauseBox;
  std::string_view WinBox;
};

const ScreenTexts& TextsIn(Language language);

}  // namespace tolvar::art
