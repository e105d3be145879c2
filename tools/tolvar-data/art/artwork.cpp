#include "tolvar-data/art/artwork.h"

#include "tolvar-data/art/game_font.h"

namespace tolvar::art {

std::unique_ptr<DataFileImage> MakeArtwork()
{
  auto image = std::make_unique<DataFileImage>();
  for (int n = 1; n <= kLevelCount; ++n) image->Levels[static_cast<std::size_t>(n - 1)] = MakeLevel(n);
  image->Menu = MakeMenuPicture();
  image->GameScreen = MakeGameScreen(image->Levels[0]);
  image->Sheet = MakeSheet(image->Levels[0]);
  image->Font = MakeGameFont();
  image->BestScores = MakeStartingBestScores();
  image->Information = MakeInformationPicture();
  image->BestScoreScreen = MakeBestScorePicture();
  return image;
}

}  // namespace tolvar::art
