// Where our pictures letter their texts. Outside these areas a picture is
// the same in every language, so a file's language changes by putting
// another language's areas in, and areas that hold none of our lettering
// tell a picture that is not ours (a modder's).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "machine/video.h"
#include "tolvar-data/art/screen_texts.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::art {

// Inclusive bounds, in the picture's pixels.
struct PixelArea {
  int X1;
  int Y1;
  int X2;
  int Y2;
  bool Holds(int x, int y) const { return x >= X1 && x <= X2 && y >= Y1 && y <= Y2; }
  bool operator==(const PixelArea&) const = default;
};

// The pictures of a data file that hold lettering, each 320 × 200.
enum class LetteredPicture { Menu, Information, BestScoreScreen, GameScreen, Sheet };
inline constexpr std::array kLetteredPictures{LetteredPicture::Menu, LetteredPicture::Information,
                                              LetteredPicture::BestScoreScreen, LetteredPicture::GameScreen,
                                              LetteredPicture::Sheet};

// "the menu", "the Sheet", for messages.
std::string_view LetteredPictureName(LetteredPicture picture);
std::vector<PixelArea> LetteringAreas(LetteredPicture picture);

// The picture as our artwork draws it with `texts` (TextsIn, or none at
// all to see what is not lettering).
Picture DrawLetteredPicture(LetteredPicture picture, const ScreenTexts& texts);
// The same picture as our artwork drew it before, if it did otherwise:
// the files that players already keep hold those.
std::vector<Picture> EarlierLetteredPictures(LetteredPicture picture, const ScreenTexts& texts);

const Picture& PixelsOf(const datatool::DataFileImage& image, LetteredPicture picture);
Picture& PixelsOf(datatool::DataFileImage& image, LetteredPicture picture);

}  // namespace tolvar::art
