// The game screen: the frame around the playfield, a side panel with the
// title and the keys, and the bottom panel with the score, length and
// level. Everything outside the playfield is in registers 0..11, which
// stay lit while the playfield fades at a change of level.
#include <stdexcept>
#include <string>
#include <string_view>

#include "datafile/board_geometry.h"
#include "display/drawing.h"
#include "display/sheet_regions.h"
#include "game/game_screen.h"
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/digits.h"
#include "tolvar-data/art/fixed_colours.h"
#include "tolvar-data/art/integer_math.h"
#include "tolvar-data/art/lettering.h"
#include "tolvar-data/art/noise.h"
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::art {

namespace {

constexpr std::uint32_t kFrameSeed = 0x70F7A11u;

// Brushed dark metal: a calm texture of the three darkest frame colours.
void DrawFrameSurface(Canvas& canvas)
{
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const int streak = FractalNoise(x / 4, y * 3, 16, 3, kFrameSeed);
      const int level = streak * 3 * 16 / 256;
      int shade = level / 16 + (level % 16 > BayerThreshold(x, y) ? 1 : 0);
      shade = Clamp(shade, 0, 2);
      canvas.Set(x, y, static_cast<std::uint8_t>(kFrameDarkest + shade));
    }
  }
}

// A raised plate: light top and left, dark bottom and right, black rim.
void DrawPlate(Canvas& canvas, int x1, int y1, int x2, int y2)
{
  canvas.FrameRect(x1, y1, x2, y2, kBlack);
  canvas.Bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kFrameLight, kFrameDarkest);
  canvas.Bevel(x1 + 2, y1 + 2, x2 - 2, y2 - 2, kFrameMid, kFrameDark);
}

// A sunken well: dark top and left, light bottom and right.
void DrawWell(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t fill)
{
  canvas.FillRect(x1, y1, x2, y2, fill);
  canvas.Bevel(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kBlack, kFrameLight);
  canvas.Bevel(x1 - 2, y1 - 2, x2 + 2, y2 + 2, kFrameDarkest, kFrameMid);
}

void DrawRivet(Canvas& canvas, int x, int y)
{
  canvas.Set(x, y, kFrameLight);
  canvas.Set(x + 1, y, kFrameMid);
  canvas.Set(x, y + 1, kFrameMid);
  canvas.Set(x + 1, y + 1, kBlack);
}

// From a number's first column to the right edge of its label: the well's
// rim takes 4 of these, the label's shadow 1, and the rest is air.
constexpr int kLabelGap = 9;
// The widest label of any language.
constexpr int kLabelRoom = 36;

int LabelRight(const NumberField& field) { return field.At.X - kLabelGap; }
int LabelTop(const NumberField& field) { return field.At.Y + 1; }

void DrawLabel(Canvas& canvas, const NumberField& field, std::string_view text)
{
  if (LetteringWidth(text) + 1 > kLabelRoom) throw std::logic_error("a number's label is wider than its room");
  DrawShadowedLettering(canvas, LabelRight(field) - LetteringWidth(text), LabelTop(field), text, kPaleText, kBlack);
}

// A little snake in the side panel, in the frame's green and gold; it
// reaches this far above and below its centre line.
constexpr int kEmblemReach = 10;
void DrawEmblem(Canvas& canvas, int left, int centreY)
{
  for (int i = 0; i <= 48; ++i) {
    const int x = left + i;
    const int y = centreY + 5 * Sine1024(i * 360 / 32) / 1024;
    const int r = i < 12 ? 1 + i / 6 : 3;
    canvas.FillCircle(x, y, r + 1, kBlack);
  }
  for (int i = 0; i <= 48; ++i) {
    const int x = left + i;
    const int y = centreY + 5 * Sine1024(i * 360 / 32) / 1024;
    const int r = i < 12 ? 1 + i / 6 : 3;
    canvas.FillCircle(x, y, r, (i / 8) % 2 == 0 ? kGreen : kGold);
    canvas.Set(x, y - r + 1, kWhite);
  }
  const int hx = left + 52;
  const int hy = centreY + 5 * Sine1024(52 * 360 / 32) / 1024;
  canvas.FillCircle(hx, hy, 5, kBlack);
  canvas.FillCircle(hx, hy, 4, kGreen);
  canvas.Set(hx + 1, hy - 2, kWhite);
  canvas.Set(hx + 2, hy - 2, kEye);
  canvas.Line(hx + 5, hy, hx + 8, hy, kRed);
  canvas.Set(hx + 9, hy - 1, kRed);
  canvas.Set(hx + 9, hy + 1, kRed);
}

// The side panel: the title and the emblem above the band that the win
// box covers when the last level is done, the keys below it, so that no
// text is cut into slivers by the box.
constexpr int kSideLeft = kPlayfieldRight + 7;
constexpr int kSideRight = 314;
static_assert(kWinBoxAt.X + RectWidth(WinBox) - 1 >= kSideLeft, "the win box reaches onto the panel");
constexpr int kBandTop = kWinBoxAt.Y - 1;  // the text shadows' row above the box
constexpr int kBandBottom = kWinBoxAt.Y + RectHeight(WinBox);
constexpr int kWellLeft = kSideLeft + 7;
constexpr int kWellRight = kSideRight - 7;
constexpr int kWellTop = kBandBottom + 5;
constexpr int kWellBottom = kPlayfieldBottom - 3;

}  // namespace

PictureRecord MakeGameScreen(const LevelRecord& firstLevel, const ScreenTexts& texts)
{
  Canvas canvas(kScreenWidth, kScreenHeight);
  DrawFrameSurface(canvas);

  // The playfield sits in a well of its own.
  canvas.Bevel(kPlayfieldLeft - 1, kPlayfieldTop - 1, kPlayfieldRight + 1, kPlayfieldBottom + 1, kBlack, kFrameLight);
  canvas.Bevel(kPlayfieldLeft - 2, kPlayfieldTop - 2, kPlayfieldRight + 2, kPlayfieldBottom + 2, kFrameDarkest,
               kFrameMid);
  canvas.FrameRect(kPlayfieldLeft - 3, kPlayfieldTop - 3, kPlayfieldRight + 3, kPlayfieldBottom + 3, kBlack);
  for (int y = 0; y < kPlayfieldHeight; ++y) {
    for (int x = 0; x < kPlayfieldWidth; ++x) {
      canvas.Set(kPlayfieldLeft + x, kPlayfieldTop + y,
                 firstLevel.Pixels[static_cast<std::size_t>(y * kPlayfieldWidth + x)]);
    }
  }

  DrawPlate(canvas, kSideLeft, kPlayfieldTop - 3, kSideRight, kPlayfieldBottom + 3);
  const int centre = (kSideLeft + kSideRight) / 2;
  constexpr int kTitleY = 25;
  constexpr int kEmblemCentreY = 61;
  static_assert(kEmblemCentreY + kEmblemReach < kBandTop);
  DrawShadowedLettering(canvas, CentredX("TOLVAR", centre, 2), kTitleY, "TOLVAR", kGold, kBlack, 2);
  DrawEmblem(canvas, centre - 30, kEmblemCentreY);

  DrawWell(canvas, kWellLeft, kWellTop, kWellRight, kWellBottom, kDisplayWell);
  const int textX = kSideLeft + 11;
  constexpr int kLinePitch = 10;
  constexpr int kGroupGap = 4;
  constexpr int kSteerY = kWellTop + 3;
  constexpr int kPauseY = kSteerY + 2 * kLinePitch + kGroupGap;
  constexpr int kFoodY = kPauseY + kLinePitch + kGroupGap;
  static_assert(kFoodY + kLinePitch + kLetteringHeight < kWellBottom, "the texts fit their well");
  DrawShadowedLettering(canvas, textX, kSteerY, texts.SteerLabel, kPaleText, kBlack);
  DrawShadowedLettering(canvas, textX, kSteerY + kLinePitch, texts.SteerKeys, kWhite, kBlack);
  DrawShadowedLettering(canvas, textX, kPauseY, texts.PauseLabel, kPaleText, kBlack);
  DrawShadowedLettering(canvas, textX + LetteringWidth(std::string(texts.PauseLabel) + " "), kPauseY, "P", kWhite,
                        kBlack);
  // What the 15 counts: the food of one level.
  DrawShadowedLettering(canvas, textX, kFoodY, texts.FoodCount, kWhite, kBlack);
  DrawShadowedLettering(canvas, textX, kFoodY + kLinePitch, texts.FoodPerLevel, kPaleText, kBlack);
  DrawRivet(canvas, kSideLeft + 4, kPlayfieldTop);
  DrawRivet(canvas, kSideRight - 5, kPlayfieldTop);
  DrawRivet(canvas, kSideLeft + 4, kPlayfieldBottom - 1);
  DrawRivet(canvas, kSideRight - 5, kPlayfieldBottom - 1);

  // The bottom panel: each number in a well of the digits' paper, the
  // label to its left. Until the program first draws them the wells show
  // what a new game starts with, drawn as the program draws it.
  DrawPlate(canvas, kPlayfieldLeft - 3, kPlayfieldBottom + 7, kSideRight, 197);
  for (std::size_t i = 0; i < texts.NumberLabels.size(); ++i) {
    const NumberField& field = kNumberFields[i];
    DrawWell(canvas, field.At.X - 2, field.At.Y - 2, field.At.X + kNumberWidth * kNumberPitch + 1,
             field.At.Y + kDigitHeight + 1, kDisplayWell);
    DrawNumberAsProgram(canvas, field, field.StartValue, kDisplayWell);
    DrawLabel(canvas, field, texts.NumberLabels[i]);
  }

  PaletteBuilder palette;
  for (int reg = 0; reg < kColourRegisters; ++reg) {
    const auto base = static_cast<std::size_t>(3 * reg);
    palette.Set(reg, {firstLevel.Colours[base], firstLevel.Colours[base + 1], firstLevel.Colours[base + 2]});
  }
  SetFixedColours(palette);

  PictureRecord record;
  record.Colours = palette.Result();
  record.Pixels = ToPicture(canvas);
  return record;
}

std::vector<PixelArea> GameScreenLetteringAreas()
{
  // The side panel's well, and each number's label with its shadow.
  std::vector<PixelArea> areas = {{kWellLeft, kWellTop, kWellRight, kWellBottom}};
  for (const NumberField& field : kNumberFields) {
    areas.push_back({LabelRight(field) - kLabelRoom, LabelTop(field) - 1, LabelRight(field) + 1,
                     LabelTop(field) + kLetteringCapHeight});
  }
  return areas;
}

}  // namespace tolvar::art
