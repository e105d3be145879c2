/*
 * Composes a data file's screens in memory and turns them into RGB. Each screen starts as a copy
 * of a stored picture and palette; digits and boxes from the Sheet, or glyphs from the font, are
 * then written over its pixels as palette indices. ShownScreens puts them in a fixed order, and
 * ToRgb looks the indices up afterwards, so whatever is drawn takes on the palette of the screen
 * it lands on. The image itself is only read.
 */
#include "tolvar-data/shown_screens.h"

#include <algorithm>

#include "datafile/board_geometry.h"
#include "display/drawing.h"
#include "display/sheet_regions.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "machine/dac.h"
#include "machine/format_number.h"
#include "machine/video.h"
#include "scores/best_score_rows.h"

namespace tolvar::datatool {

namespace {

constexpr std::uint8_t kBoxColour = 0;  // boxes are copied exactly

std::uint8_t& At(Picture& picture, int x, int y) { return picture[static_cast<std::size_t>(y * kScreenWidth + x)]; }

// CopySheetRect: the Sheet's colour 0 written as `colour`.
void CopySheetRect(Picture& screen, const Picture& sheet, int destX, int destY, const SheetRect& from,
                   std::uint8_t colour)
{
  // The rectangle's right and bottom edges belong to it, so X1 = 10, X2 = 12 copies three columns.
  // Nothing is clipped: the caller must place the whole rectangle on the screen.
  for (int y = from.Y1; y <= from.Y2; ++y) {
    for (int x = from.X1; x <= from.X2; ++x) {
      const std::uint8_t pixel = sheet[static_cast<std::size_t>(y * kScreenWidth + x)];
      At(screen, destX + x - from.X1, destY + y - from.Y1) = pixel == 0 ? colour : pixel;
    }
  }
}

// DrawNumber: right-aligned in five positions, a leading space drawing
// nothing.
void DrawNumber(Picture& screen, const Picture& sheet, ScreenPoint at, int value, int stripTop)
{
  const String255 formatted = FormatNumber(value, kNumberWidth);
  const std::string_view text = formatted.View();
  for (int i = 0; i < kNumberWidth; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    // A skipped position keeps the pixels already there. With five positions 42 is drawn at i = 3
    // and 4 only, and whatever the background holds under the first three stays.
    if (c == ' ') continue;
    // Whatever is not a space is taken as a digit, so the values passed in must not be negative.
    const int d = c - '0';
    // The digits lie in one row of the Sheet, digit d starting d pitches from the strip's left.
    // The - 1 is there because the rectangle's far edges are inclusive.
    const SheetRect digit{static_cast<std::uint16_t>(kDigitStripLeft + kDigitPitch * d),
                          static_cast<std::uint16_t>(stripTop),
                          static_cast<std::uint16_t>(kDigitStripLeft + kDigitPitch * d + kDigitWidth - 1),
                          static_cast<std::uint16_t>(stripTop + kDigitHeight - 1)};
    CopySheetRect(screen, sheet, at.X + kNumberPitch * i, at.Y, digit, kDigitPaperColour);
  }
}

// DrawText: every glyph's 25 pixels, 6 pixels apart.
void DrawText(Picture& screen, const FontData& font, int x, int y, std::string_view text, std::uint8_t ink,
              std::uint8_t paper)
{
  for (const char c : text) {
    // Without the cast a character above 127 could be negative where char is signed, and index
    // before the font. At 25 bytes a glyph, 'A' (65) starts at byte 1625.
    const int base = static_cast<std::uint8_t>(c) * kGlyphBytes;
    for (int r = 0; r < kGlyphSize; ++r) {
      for (int k = 0; k < kGlyphSize; ++k) {
        At(screen, x + k, y + r) = font[static_cast<std::size_t>(base + r * kGlyphSize + k)] != 0 ? ink : paper;
      }
    }
    x += kGlyphPitch;
  }
}

ShownScreen AsShown(std::string caption, const PictureRecord& record)
{
  return {std::move(caption), record.Colours, record.Pixels};
}

ShownScreen BestScores(const DataFileImage& image)
{
  ShownScreen screen = AsShown("best scores", image.BestScoreScreen);
  for (int p = 1; p <= kBestScoreEntries; ++p) {
    const BestScoreEntry& entry = image.BestScores[static_cast<std::size_t>(p - 1)];
    DrawText(screen.Pixels, image.Font, kBestScoreNameX, BestScoreRowY(p), entry.Name.View(), kBestScoreInk,
             kBestScorePaper);
    DrawText(screen.Pixels, image.Font, kBestScoreScoreX, BestScoreRowY(p),
             FormatNumber(entry.Score, kBestScoreDigits).View(), kBestScoreInk, kBestScorePaper);
  }
  return screen;
}

// The game screen on level n with the numbers the game shows after
// `foods` foods; a new game's numbers are the picture's own.
ShownScreen Level(const DataFileImage& image, int n, int foods)
{
  const LevelRecord& level = image.Levels[static_cast<std::size_t>(n - 1)];
  // The palette is the level's own while the pixels start as the game screen's, so the frame
  // around the playfield is seen in the level's colours too.
  ShownScreen screen{"level " + std::to_string(n), level.Colours, image.GameScreen.Pixels};
  for (int y = 0; y < kPlayfieldHeight; ++y) {
    // The playfield is narrower than the screen, so it is copied row by row: the source advances
    // by kPlayfieldWidth, the target by kScreenWidth.
    const auto row = level.Pixels.begin() + y * kPlayfieldWidth;
    std::copy(row, row + kPlayfieldWidth, screen.Pixels.begin() + (kPlayfieldTop + y) * kScreenWidth + kPlayfieldLeft);
  }
  if (foods > 0) {
    DrawNumber(screen.Pixels, image.Sheet, kScoreFieldAt, foods * kPointsPerFood, ScoreDigits);
    DrawNumber(screen.Pixels, image.Sheet, kLengthFieldAt, kStartLength + foods, LengthDigits);
    DrawNumber(screen.Pixels, image.Sheet, kLevelFieldAt, n, LevelDigits);
  }
  return screen;
}

ShownScreen WithBox(ShownScreen screen, std::string caption, const Picture& sheet, ScreenPoint at, const SheetRect& box)
{
  screen.Caption = std::move(caption);
  CopySheetRect(screen.Pixels, sheet, at.X, at.Y, box, kBoxColour);
  return screen;
}

}  // namespace

// The three screens pushed before the levels are what makes kFirstLevelScreen 3; putting another
// in front of the levels means changing that constant too.
std::vector<ShownScreen> ShownScreens(const DataFileImage& image)
{
  std::vector<ShownScreen> screens;
  screens.push_back(AsShown("menu", image.Menu));
  screens.push_back(AsShown("information", image.Information));
  screens.push_back(BestScores(image));
  for (int n = kFirstLevel; n <= kLastLevel; ++n)
    screens.push_back(Level(image, n, (n - kFirstLevel) * kFoodsPerLevel));
  const ShownScreen start = Level(image, kFirstLevel, 0);
  // The foods of all levels, the last included: with levels 1 to 15 that is 15 × kFoodsPerLevel,
  // where the loop above shows level 15 with 14 × kFoodsPerLevel.
  const ShownScreen last = Level(image, kLastLevel, (kLastLevel - kFirstLevel + 1) * kFoodsPerLevel);
  // WithBox takes its screen by value, so each box is drawn on a fresh copy and the boxes do not
  // pile up on one another.
  for (const ShownBox& box : kShownBoxes)
    screens.push_back(WithBox(box.OnTheLastLevel ? last : start, box.Caption, image.Sheet, box.At, box.Box));
  return screens;
}

RgbImage ToRgb(const ShownScreen& screen)
{
  RgbImage rgb;
  rgb.Width = kScreenWidth;
  rgb.Height = kScreenHeight;
  rgb.Pixels.resize(screen.Pixels.size() * 3);
  for (std::size_t i = 0; i < screen.Pixels.size(); ++i) {
    for (std::size_t c = 0; c < 3; ++c) {
      // Three values per palette entry: pixel value 5 reads entries 15, 16 and 17 for red, green
      // and blue.
      const std::uint8_t value = screen.Colours[3 * screen.Pixels[i] + c];
      rgb.Pixels[3 * i + c] = WidenDacValue(value & kDacValueMask);
    }
  }
  return rgb;
}

}  // namespace tolvar::datatool
