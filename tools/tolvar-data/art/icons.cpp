/*
 * Draws small pictures for the menu's screens straight onto a canvas, each placed by its top-left
 * corner. Shapes are layered: an outline-coloured shape goes down first and a smaller coloured one
 * over it leaves the rim, so the order of the calls matters.
 */
#include "tolvar-data/art/icons.h"

#include "tolvar-data/art/lettering.h"
#include "tolvar-data/art/screen_style.h"
#include "tolvar-data/art/snake_art.h"

namespace tolvar::art::icon {

namespace {

using namespace screen;

// A key cap of 9 × 8 with an arrow pointing (dx, dy).
void SmallArrowKey(Canvas& canvas, int x, int y, int dx, int dy)
{
  canvas.FillRect(x + 1, y + 1, x + 7, y + 6, static_cast<std::uint8_t>(kKey.First + 5));
  canvas.FrameRect(x, y, x + 8, y + 7, kOutline);
  canvas.Bevel(x + 1, y + 1, x + 7, y + 6, static_cast<std::uint8_t>(kKey.First + 7),
               static_cast<std::uint8_t>(kKey.First + 2));
  const int cx = x + 4;
  const int cy = y + 3;
  // A small filled triangle: its tip two pixels from the centre.
  for (int i = 0; i <= 2; ++i) {
    for (int j = -i; j <= i; ++j) {
      // Runs -2, -1, 0: the tip lies two pixels out from the centre and the base, five wide,
      // passes through it. Swapping dx and dy for the sideways step j turns the same loop to all
      // four directions.
      const int along = -2 + i;  // from the tip backwards
      canvas.Set(cx + dx * -along + dy * j, cy + dy * -along + dx * j, kKeyInk);
    }
  }
}

}  // namespace

void ArrowKeys(Canvas& canvas, int x, int y)
{
  // An inverted T: the lower three caps, each 9 wide, stand edge to edge, and one clear row
  // separates them from the upper one.
  SmallArrowKey(canvas, x + 9, y + 1, 0, -1);
  SmallArrowKey(canvas, x, y + 10, -1, 0);
  SmallArrowKey(canvas, x + 9, y + 10, 0, 1);
  SmallArrowKey(canvas, x + 18, y + 10, 1, 0);
}

void PauseKey(Canvas& canvas, int x, int y) { DrawKeyCap(canvas, x + 6, y + 3, 15, "P"); }

void Apple(Canvas& canvas, int x, int y) { DrawApple(canvas, x + 13, y + 12, 6, kApple); }

void LevelBadge(Canvas& canvas, int x, int y)
{
  const int cx = x + 13;
  const int cy = y + 10;
  canvas.FillCircle(cx, cy, 10, kOutline);
  // Radius 9 over 10 leaves a rim one pixel wide.
  DrawShadedDisc(canvas, cx, cy, 9, kTitle);
  DrawLettering(canvas, cx - LetteringWidth("15") / 2, cy - 3, "15", kOutline);
}

void Warning(Canvas& canvas, int x, int y)
{
  // A triangle with rounded outline: 19 rows, growing one pixel a side.
  const int cx = x + 13;
  for (int r = 0; r < 18; ++r) {
    // Half the width grows from 0 in the top row to 11 in the last, by way of 5 at r = 8.
    const int half = r * 11 / 17;
    canvas.FillRect(cx - half - 1, y + 1 + r, cx + half + 1, y + 1 + r, kOutline);
    // The first and last rows stay wholly outline, closing the triangle at the tip and the base.
    if (r > 0 && r < 17)
      canvas.FillRect(cx - half + 1, y + 1 + r, cx + half - 1, y + 1 + r,
                      static_cast<std::uint8_t>(kTitle.First + 4 + r / 3));
  }
  // The exclamation mark, two pixels wide, with one clear row between bar and dot.
  canvas.FillRect(cx, y + 6, cx + 1, y + 12, kOutline);
  canvas.FillRect(cx, y + 14, cx + 1, y + 15, kOutline);
}

void Trophy(Canvas& canvas, int x, int y)
{
  const int cx = x + 13;
  // Handles, then the cup, the stem and the foot.
  canvas.FillCircle(cx - 7, y + 5, 3, kOutline);
  // The handles come before the cup, which then covers their inner sides and leaves only the outer
  // parts of the rings showing.
  canvas.FillCircle(cx + 7, y + 5, 3, kOutline);
  canvas.FillCircle(cx - 7, y + 5, 2, static_cast<std::uint8_t>(kTitle.First + 8));
  canvas.FillCircle(cx + 7, y + 5, 2, static_cast<std::uint8_t>(kTitle.First + 8));
  canvas.FillCircle(cx - 7, y + 5, 1, kOutline);
  canvas.FillCircle(cx + 7, y + 5, 1, kOutline);
  for (int r = 0; r < 10; ++r) {
    // Narrows slowly, then faster: 7 at the rim, 6 at r = 4, 2 at r = 9.
    const int half = 7 - r * r / 16;
    canvas.FillRect(cx - half - 1, y + 1 + r, cx + half + 1, y + 1 + r, kOutline);
    for (int dx = -half; dx <= half; ++dx) {
      // Falls from 12 at the left edge to 3 at the right of the widest row, whatever the width
      // starting from 12.
      const int shade = 12 - (dx + half) * 10 / (2 * half + 1);
      canvas.Set(cx + dx, y + 1 + r, static_cast<std::uint8_t>(kTitle.First + (shade < 0 ? 0 : shade)));
    }
  }
  canvas.FillRect(cx - 2, y + 11, cx + 2, y + 15, kOutline);
  canvas.FillRect(cx - 1, y + 11, cx + 1, y + 15, static_cast<std::uint8_t>(kTitle.First + 6));
  // Overlaps the stem's last row, so the foot's outline closes across it.
  canvas.FillRect(cx - 6, y + 15, cx + 6, y + 19, kOutline);
  canvas.FillRect(cx - 5, y + 16, cx + 5, y + 18, static_cast<std::uint8_t>(kTitle.First + 9));
  canvas.FillRect(cx - 5, y + 16, cx + 5, y + 16, static_cast<std::uint8_t>(kTitle.First + 3));
}

}  // namespace tolvar::art::icon
