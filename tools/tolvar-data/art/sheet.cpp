// The Sheet: level 1's background where every level's goes, the digit
// strips and the pause, game-over and win boxes, all in registers 0..11 so
// that they read alike on every level.
#include <string_view>

#include "datafile/board_geometry.h"
#include "display/sheet_regions.h"
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/digits.h"
#include "tolvar-data/art/fixed_colours.h"
#include "tolvar-data/art/lettering.h"
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::art {

namespace {

// The box's black rim; a descender's shadow may reach into the bevel.
constexpr int kBoxRim = 1;

// The Enter key, which goes on from the game-over box in every language:
// a key cap with the return arrow that keyboards print on it. '#' is the
// cap's black rim and the arrow, '.' its face, '-' its front edge.
constexpr const char* kEnterKeyRows[] = {
    "#########", "#.......#", "#.....#.#", "#..#..#.#", "#.#####.#", "#..#....#", "#-------#", "#########",
};
constexpr int kEnterKeyWidth = 9;
constexpr int kEnterKeyHeight = 8;
constexpr int kEnterKeyGap = 3;

void DrawEnterKey(Canvas& canvas, int x, int y)
{
  for (int row = 0; row < kEnterKeyHeight; ++row) {
    for (int col = 0; col < kEnterKeyWidth; ++col) {
      const char c = kEnterKeyRows[row][col];
      canvas.Set(x + col, y + row, c == '#' ? kBlack : (c == '-' ? kFrameMid : kPaleText));
    }
  }
}

// A raised box with its text centred, and the key that goes on beside it
// when `enterKey`; colour 0 is the box's black rim, as the program copies
// boxes exactly.
void DrawBox(Canvas& canvas, const SheetRect& box, std::string_view text, std::uint8_t ink, bool enterKey = false)
{
  canvas.FillRect(box.X1, box.Y1, box.X2, box.Y2, kFrameDark);
  canvas.FrameRect(box.X1, box.Y1, box.X2, box.Y2, kBlack);
  canvas.Bevel(box.X1 + 1, box.Y1 + 1, box.X2 - 1, box.Y2 - 1, kFrameLight, kFrameDarkest);
  const int width = LetteringWidth(text) + (enterKey ? kEnterKeyGap + kEnterKeyWidth : 0);
  const int x = box.X1 + (RectWidth(box) - width) / 2;
  const int y = box.Y1 + (RectHeight(box) - kLetteringCapHeight) / 2;
  DrawShadowedLettering(canvas, x, y, text, ink, kBlack);
  if (enterKey) DrawEnterKey(canvas, x + width - kEnterKeyWidth, box.Y1 + (RectHeight(box) - kEnterKeyHeight) / 2);
}

}  // namespace

Picture MakeSheet(const LevelRecord& firstLevel, const ScreenTexts& texts, bool enterKey)
{
  Canvas canvas(kScreenWidth, kScreenHeight, kBlack);
  // What LoadLevel puts here for level 1; seen only before it first runs.
  for (int y = 0; y < kPlayfieldHeight; ++y) {
    for (int x = 0; x < kPlayfieldWidth; ++x) {
      canvas.Set(x, y, firstLevel.Pixels[static_cast<std::size_t>(y * kPlayfieldWidth + x)]);
    }
  }
  for (const NumberField& field : kNumberFields) {
    for (int d = 0; d <= 9; ++d) DrawDigitImage(canvas, kDigitStripLeft + kDigitPitch * d, field.StripTop, d, field);
  }
  DrawBox(canvas, GameOverBox, texts.GameOverBox, kRed, enterKey);
  DrawBox(canvas, PauseBox, texts.PauseBox, kGold);
  DrawBox(canvas, WinBox, texts.WinBox, kGold);
  return ToPicture(canvas);
}

std::vector<PixelArea> SheetLetteringAreas()
{
  std::vector<PixelArea> areas;
  for (const SheetRect& box : {GameOverBox, PauseBox, WinBox})
    areas.push_back({box.X1 + kBoxRim, box.Y1 + kBoxRim, box.X2 - kBoxRim, box.Y2 - kBoxRim});
  return areas;
}

}  // namespace tolvar::art
