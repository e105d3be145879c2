/*
 * Ties each lettered picture to its name, its lettering areas, its drawing and its place in a data
 * file's image. Each question has its own switch over the same enum, and the drawing and the areas
 * themselves come from the picture's own functions. A new picture therefore needs a case in each
 * switch, or it falls through to the value after it.
 */
#include "tolvar-data/art/lettering_areas.h"

#include "tolvar-data/art/artwork.h"

namespace tolvar::art {

std::string_view LetteredPictureName(LetteredPicture picture)
{
  switch (picture) {
    case LetteredPicture::Menu: return "the menu";
    case LetteredPicture::Information: return "the information screen";
    case LetteredPicture::BestScoreScreen: return "the best-score screen";
    case LetteredPicture::GameScreen: return "the game screen";
    case LetteredPicture::Sheet: return "the Sheet";
  }
  return "";
}

std::vector<PixelArea> LetteringAreas(LetteredPicture picture)
{
  switch (picture) {
    case LetteredPicture::Menu: return MenuLetteringAreas();
    case LetteredPicture::Information: return InformationLetteringAreas();
    case LetteredPicture::BestScoreScreen: return BestScoreLetteringAreas();
    case LetteredPicture::GameScreen: return GameScreenLetteringAreas();
    case LetteredPicture::Sheet: return SheetLetteringAreas();
  }
  return {};
}

Picture DrawLetteredPicture(LetteredPicture picture, const ScreenTexts& texts)
{
  switch (picture) {
    case LetteredPicture::Menu: return MakeMenuPicture(texts).Pixels;
    case LetteredPicture::Information: return MakeInformationPicture(texts).Pixels;
    case LetteredPicture::BestScoreScreen: return MakeBestScorePicture(texts).Pixels;
    // The game screen and the Sheet need a level to be drawn with; it is level 1 each time, so two
    // drawings differ by their texts alone.
    case LetteredPicture::GameScreen: return MakeGameScreen(MakeLevel(1), texts).Pixels;
    case LetteredPicture::Sheet: break;
  }
  return MakeSheet(MakeLevel(1), texts);
}

std::vector<Picture> EarlierLetteredPictures(LetteredPicture picture, const ScreenTexts& texts)
{
  // The game-over box had no Enter key at first.
  if (picture == LetteredPicture::Sheet) return {MakeSheet(MakeLevel(1), texts, false)};
  // An empty list means that there is no earlier drawing to compare with, so callers can loop over
  // the result for any picture.
  return {};
}

namespace {

// Either constness, one switch.
template <class Image>
auto& PixelsIn(Image& image, LetteredPicture picture)
{
  // The return type is deduced once for all cases, so these fields must share one type; a const
  // image makes it a const reference.
  switch (picture) {
    case LetteredPicture::Menu: return image.Menu.Pixels;
    case LetteredPicture::Information: return image.Information.Pixels;
    case LetteredPicture::BestScoreScreen: return image.BestScoreScreen.Pixels;
    case LetteredPicture::GameScreen: return image.GameScreen.Pixels;
    case LetteredPicture::Sheet: break;
  }
  return image.Sheet;
}

}  // namespace

// The reference points into `image`: writing through it changes the image, and it must not outlive
// it.
Picture& PixelsOf(datatool::DataFileImage& image, LetteredPicture picture) { return PixelsIn(image, picture); }

const Picture& PixelsOf(const datatool::DataFileImage& image, LetteredPicture picture)
{
  return PixelsIn(image, picture);
}

}  // namespace tolvar::art
