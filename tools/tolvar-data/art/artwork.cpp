/*
 * Assembles a whole data file image by calling the maker of each region, with the chosen
 * language's texts for the lettered pictures.
 */
#include "tolvar-data/art/artwork.h"

#include "tolvar-data/art/game_font.h"

namespace tolvar::art {

std::unique_ptr<DataFileImage> MakeArtwork(Language language)
{
  const ScreenTexts& texts = TextsIn(language);
  auto image = std::make_unique<DataFileImage>();
  // Level n is stored at n - 1. The game screen and the sheet need level 1 finished first.
  for (int n = 1; n <= kLevelCount; ++n) image->Levels[static_cast<std::size_t>(n - 1)] = MakeLevel(n);
  image->Menu = MakeMenuPicture(texts);
  image->GameScreen = MakeGameScreen(image->Levels[0], texts);
  image->Sheet = MakeSheet(image->Levels[0], texts);
  image->Font = MakeGameFont();
  image->BestScores = MakeStartingBestScores();
  image->Information = MakeInformationPicture(texts);
  image->BestScoreScreen = MakeBestScorePicture(texts);
  return image;
}

}  // namespace tolvar::art
