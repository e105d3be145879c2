// `tolvar-data sheet FILE OUT.png`: a contact sheet whose tiles are the
// screens the game itself shows with the file, checked against snapshots
// of the game and against the file's own regions; for our file, followed
// by the screens the other language letters otherwise. A game played on
// our English file shows English wherever the game shows lettering.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "datafile/layout.h"
#include "datatool/run_tool.h"
#include "display/sheet_regions.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "imaging/png_file.h"
#include "machine/palette.h"
#include "support/artwork_data_file.h"
#include "support/pattern_data_file.h"
#include "support/runner.h"
#include "support/temp_dir.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::testing {
namespace {

constexpr int kTileWidth = 320;
constexpr int kTileHeight = 200;
// Three tiles a row with their names above them: our file's 21 screens
// and the 6 of the other language, 9 rows; 21 screens, 7 rows, for a file
// without our lettering.
constexpr int kSheetWidth = 992;
// A gap of 8, then 220 for each row: caption 12, tile 200, gap 8. That makes 8 + 9 * 220 = 1988
// and, for seven rows, 1548. The width is 8 + 3 * 328 = 992.
constexpr int kSheetHeight = 1988;
constexpr int kOwnScreensHeight = 1548;
constexpr int kGap = 8;
constexpr int kCaption = 12;

// Numbers follow the order of the tiles on the sheet: the levels take 3 to 17, the pause 18, the
// end boxes 19 and 20.
enum Tile { kMenu = 0, kInformation, kBestScores, kFirstLevelTile, kPause = kFirstLevelTile + 15, kGameOver, kWin };
// The other language's: the menu, information, best scores, level 1, the
// pause and the win; the game-over box is the same in both.
enum OtherLanguageTile {
  // Goes on where kWin, tile 20, ends.
  kOtherMenu = 21,
  kOtherInformation,
  kOtherBestScores,
  kOtherFirstLevel,
  kOtherPause,
  kOtherWin
};

// The playfield on the screen, inclusive.
constexpr int kFieldLeft = 10, kFieldTop = 10, kFieldRight = 229, kFieldBottom = 169;

// Both edges belong to the rectangle, so a width w reaches from X1 to X1 + w - 1; code that builds
// one has to subtract that 1.
struct Rect {
  int X1, Y1, X2, Y2;
  bool Holds(int x, int y) const { return x >= X1 && x <= X2 && y >= Y1 && y <= Y2; }
};
constexpr Rect kPlayfield{kFieldLeft, kFieldTop, kFieldRight, kFieldBottom};
// The place that a rectangle of the sheet covers when its top left corner is drawn at `at`.
Rect OnScreen(ScreenPoint at, const SheetRect& box)
{
  return {at.X, at.Y, at.X + RectWidth(box) - 1, at.Y + RectHeight(box) - 1};
}

using Rgb = std::array<std::uint8_t, 3>;

// Pixels are stored row by row, three bytes each. x and y must lie inside the image, as the offset
// is not checked here.
Rgb PixelOf(const RgbImage& image, int x, int y)
{
  const auto at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(x)) * 3;
  return {image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2]};
}

// Tile i of the sheet as a 320 × 200 picture.
RgbImage TileOf(const RgbImage& sheet, int i)
{
  // Tile 18, the pause, is in column 0 of row 6: left is 8 and top is 8 + 6 * 220 + 12 = 1340,
  // just below its caption.
  const int left = kGap + (i % 3) * (kTileWidth + kGap);
  const int top = kGap + (i / 3) * (kCaption + kTileHeight + kGap) + kCaption;
  RgbImage tile;
  tile.Width = kTileWidth;
  tile.Height = kTileHeight;
  for (int y = 0; y < kTileHeight; ++y) {
    for (int x = 0; x < kTileWidth; ++x) {
      for (const std::uint8_t c : PixelOf(sheet, left + x, top + y)) tile.Pixels.push_back(c);
    }
  }
  return tile;
}

RgbImage ReadPicture(const std::filesystem::path& file)
{
  RgbImage image;
  // ReadRgbPng returns its error as text, empty on success. A failure is recorded but the image
  // still goes back to the caller.
  EXPECT_EQ(ReadRgbPng(file, image), "") << file;
  return image;
}

// The pixels that differ where `counted` says, and the first of them.
struct Differences {
  int Count = 0;
  std::string First;
};
// Walks one screen of 320 by 200, so both pictures must be at least that large. `counted` leaves
// out the parts where they may rightly differ.
Differences Compare(const RgbImage& a, const RgbImage& b, const std::function<bool(int, int)>& counted)
{
  Differences d;
  for (int y = 0; y < kTileHeight; ++y) {
    for (int x = 0; x < kTileWidth; ++x) {
      if (!counted(x, y) || PixelOf(a, x, y) == PixelOf(b, x, y)) continue;
      // Count++ yields the old count, so only the first difference, in row order, sets the
      // position.
      if (d.Count++ == 0) d.First = std::to_string(x) + "," + std::to_string(y);
    }
  }
  return d;
}

// The board's 4 × 4 cells in which two pictures differ.
int DifferingCells(const RgbImage& a, const RgbImage& b)
{
  // The playfield of 220 by 160 pixels makes 55 by 40 cells; the last starts at x = 226, y = 166.
  // A cell counts once however many of its pixels differ.
  int cells = 0;
  for (int cy = kFieldTop; cy < kFieldBottom; cy += 4) {
    for (int cx = kFieldLeft; cx < kFieldRight; cx += 4) {
      const Differences d = Compare(a, b, [&](int x, int y) { return x >= cx && x < cx + 4 && y >= cy && y < cy + 4; });
      if (d.Count > 0) ++cells;
    }
  }
  return cells;
}

// Makes the sheet of one artwork file before each test. Play then runs the game on the same
// folder, and its snapshots are compared with the tiles of sheet_. A derived class picks the
// file's language through the constructor.
class SheetCommand : public ::testing::Test {
 protected:
  explicit SheetCommand(art::Language language = art::Language::Dutch) : language_(language) {}

  void SetUp() override
  {
    WriteArtworkDataFile(folder_ / "TOLVAR.DAT", language_);
    // The tool has to overwrite this: were it left in place, it could not be read as a PNG.
    WriteFileBytes(folder_ / "sheet.png", "an old picture, replaced");
    const ToolRun run = RunTool(folder_.Path(), "sheet TOLVAR.DAT sheet.png");
    // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
    // sheet.
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    sheet_ = ReadPicture(folder_ / "sheet.png");
    // TileOf computes its offsets from these sizes, so they are made sure of first.
    ASSERT_EQ(sheet_.Width, kSheetWidth);
    ASSERT_EQ(sheet_.Height, kSheetHeight);
  }

  // Runs the game on the same file; `script` snaps what it shows.
  void Play(std::vector<std::string> arguments, const std::string& script)
  {
    WriteFileBytes(folder_ / "play.txt", script);
    arguments.insert(arguments.end(), {"--script", "play.txt"});
    const RunnerResult run = RunRunner(folder_, arguments);
    // A failed ASSERT leaves only Play; the test that called it goes on.
    ASSERT_EQ(run.Status, 0) << run.Output;
  }

  const art::Language language_;
  TempDir folder_;
  RgbImage sheet_;
};

TEST_F(SheetCommand, ItsMenuAndBestScoresAreTheGamesOwn)
{
  // The waits outlast the fades, so each snapshot shows a screen in its full colours.
  Play({}, "wait 3000\nsnap menu.png\nkey B\nwait 3000\nsnap scores.png\nquit\n");
  const auto everywhere = [](int, int) { return true; };
  const Differences menu = Compare(TileOf(sheet_, kMenu), ReadPicture(folder_ / "menu.png"), everywhere);
  EXPECT_EQ(menu.Count, 0) << "first at " << menu.First;
  const Differences scores = Compare(TileOf(sheet_, kBestScores), ReadPicture(folder_ / "scores.png"), everywhere);
  EXPECT_EQ(scores.Count, 0) << "first at " << scores.First;
}

TEST_F(SheetCommand, ItsPauseIsAGamePausedAtItsStartWithoutTheSnakeAndTheFood)
{
  // The fades take under a second each; the pause comes in the first steps.
  Play({"--seed", "7"}, "wait 2000\nkey S\nwait 2200\nkey P\nwait 500\nsnap paused.png\nquit\n");
  const RgbImage tile = TileOf(sheet_, kPause);
  const RgbImage paused = ReadPicture(folder_ / "paused.png");
  const Rect box = OnScreen(kPauseBoxAt, PauseBox);
  // The playfield is left out but for the pause box in it: there the picture must match to the
  // pixel, as must the frame around the field.
  const Differences frame =
      Compare(tile, paused, [&](int x, int y) { return !kPlayfield.Holds(x, y) || box.Holds(x, y); });
  EXPECT_EQ(frame.Count, 0) << "first at " << frame.First;
  // One cell for each part of the snake at its starting length and one for the food. It may be
  // fewer, as the pause box can cover some of them.
  EXPECT_LE(DifferingCells(tile, paused), kStartLength + 1) << "more than the snake and the food differ";
}

TEST_F(SheetCommand, ItsWinIsTheGamesWonEndWithItsNumbers)
{
  // The autopilot plays the game through; the snapshot is taken after `await`, when the end box
  // should be up.
  Play({"--autopilot"}, "wait 2000\nkey S\nawait\nsnap won.png\nquit\n");
  const RgbImage tile = TileOf(sheet_, kWin);
  const Rect box = OnScreen(kWinBoxAt, WinBox);
  // The playfield holds the long snake; the frame, the numbers and the box
  // are the game's.
  const Differences d = Compare(tile, ReadPicture(folder_ / "won.png"),
                                [&](int x, int y) { return !kPlayfield.Holds(x, y) || box.Holds(x, y); });
  EXPECT_EQ(d.Count, 0) << "first at " << d.First;
}

TEST_F(SheetCommand, ItsLevelsShowEachLevelsBackgroundAndPaletteInTheFrame)
{
  const datatool::DataFileImage& image = ArtworkDataFileImage();
  // Where the numbers a level begins with are drawn.
  std::vector<Rect> numbers;
  for (const ScreenPoint at : {kScoreFieldAt, kLengthFieldAt, kLevelFieldAt}) {
    // Five digits at 7 pixels each are 35 wide, so the last column is X + 34.
    numbers.push_back({at.X, at.Y, at.X + 34, at.Y + kDigitHeight - 1});
  }
  for (int n = 1; n <= kLevelCount; ++n) {
    const datatool::LevelRecord& level = image.Levels[static_cast<std::size_t>(n - 1)];
    // Frame and playfield both go through the level's own palette, although the frame's pixels
    // come from the game screen.
    const auto shown = [&](std::uint8_t reg) {
      return Rgb{WidenDacValue(level.Colours[3u * reg]), WidenDacValue(level.Colours[3u * reg + 1]),
                 WidenDacValue(level.Colours[3u * reg + 2])};
    };
    const RgbImage tile = TileOf(sheet_, kFirstLevelTile + n - 1);
    int wrong = 0;
    for (int y = 0; y < kTileHeight; ++y) {
      for (int x = 0; x < kTileWidth; ++x) {
        if (std::any_of(numbers.begin(), numbers.end(), [&](const Rect& r) { return r.Holds(x, y); })) continue;
        // Inside the field, screen pixel (10, 10) is the level's pixel 0 and (229, 169) its last,
        // 159 * 220 + 219 = 35199.
        const std::uint8_t reg =
            kPlayfield.Holds(x, y)
                ? level.Pixels[static_cast<std::size_t>((y - kFieldTop) * kPlayfieldWidth + x - kFieldLeft)]
                : image.GameScreen.Pixels[static_cast<std::size_t>(y * kTileWidth + x)];
        // Counted and reported once a level, so that a wrong palette doesn't give thousands of
        // messages.
        if (PixelOf(tile, x, y) != shown(reg)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "level " << n;
  }
}

TEST_F(SheetCommand, ItsEnglishTilesAreTheEnglishFilesScreens)
{
  WriteArtworkDataFile(folder_ / "english.dat", art::Language::English);
  ASSERT_EQ(RunTool(folder_.Path(), "sheet english.dat english.png").Status, 0);
  const RgbImage english = ReadPicture(folder_ / "english.png");
  // The English file's sheet shows the Dutch ones after its own.
  ASSERT_EQ(english.Height, kSheetHeight);
  // Each tile of the second language goes with the tile of the same screen in a file made in that
  // language.
  const std::pair<int, int> pairs[] = {{kOtherMenu, kMenu},
                                       {kOtherInformation, kInformation},
                                       {kOtherBestScores, kBestScores},
                                       {kOtherFirstLevel, kFirstLevelTile},
                                       {kOtherPause, kPause},
                                       {kOtherWin, kWin}};
  const auto everywhere = [](int, int) { return true; };
  for (const auto& [other, own] : pairs) {
    const Differences d = Compare(TileOf(sheet_, other), TileOf(english, own), everywhere);
    EXPECT_EQ(d.Count, 0) << "tile " << other << ", first at " << d.First;
    const Differences back = Compare(TileOf(english, other), TileOf(sheet_, own), everywhere);
    EXPECT_EQ(back.Count, 0) << "the English file's tile " << other << ", first at " << back.First;
    // The two languages must really look different, or the comparisons above would also pass if
    // the extra tiles were mere copies of the file's own.
    EXPECT_GT(Compare(TileOf(sheet_, other), TileOf(sheet_, own), everywhere).Count, 0) << other;
  }
}

// SetUp runs after the constructors, so it already finds the English language set and makes both
// data file and sheet from it.
class EnglishGame : public SheetCommand {
 protected:
  EnglishGame() : SheetCommand(art::Language::English) {}
};

// The number wells, which a game that ate something shows otherwise.
bool InANumber(int x, int y)
{
  for (const ScreenPoint at : {kScoreFieldAt, kLengthFieldAt, kLevelFieldAt}) {
    // The same five-digit width as in the level test: 35 pixels, inclusive.
    if (Rect{at.X, at.Y, at.X + 34, at.Y + kDigitHeight - 1}.Holds(x, y)) return true;
  }
  return false;
}

TEST_F(EnglishGame, ShowsEnglishLetteringOnEveryScreenThatHasLettering)
{
  // Visits the menu, the information and the best scores, going back with a key each time, then
  // starts a game and pauses it. The second P lets it go on, and `await` holds the last snapshot
  // back until the game has ended.
  Play({"--seed", "3"},
       "wait 3000\nsnap menu.png\nkey C\nwait 3000\nsnap information.png\nkey x\nwait 3000\nkey B\nwait 3000\n"
       "snap scores.png\nkey x\nwait 3000\nkey S\nwait 2200\nkey P\nwait 500\nsnap paused.png\nkey P\nawait\n"
       "snap over.png\nquit\n");
  WriteArtworkDataFile(folder_ / "dutch.dat", art::Language::Dutch);
  ASSERT_EQ(RunTool(folder_.Path(), "sheet dutch.dat dutch.png").Status, 0);
  const RgbImage dutch = ReadPicture(folder_ / "dutch.png");

  const auto everywhere = [](int, int) { return true; };
  // A snapshot, the tile it must equal on the English sheet, the tile it must not equal on the
  // Dutch one, and the pixels that count for both.
  struct Shown {
    const char* Snap;
    int Tile;
    int DutchTile;
    std::function<bool(int, int)> Counted;
  };
  const Rect pause = OnScreen(kPauseBoxAt, PauseBox);
  const Rect over = OnScreen(kGameOverBoxAt, GameOverBox);
  // For the end of the game the numbers are left out as well, since the snake may have eaten. The
  // box is added last, so its pixels count although it lies in the playfield.
  const Shown shown[] = {
      {"menu.png", kMenu, kMenu, everywhere},
      {"information.png", kInformation, kInformation, everywhere},
      {"scores.png", kBestScores, kBestScores, everywhere},
      // The snake and the food stand in the playfield.
      {"paused.png", kPause, kPause, [&](int x, int y) { return !kPlayfield.Holds(x, y) || pause.Holds(x, y); }},
      {"over.png", kGameOver, kGameOver,
       [&](int x, int y) { return (!kPlayfield.Holds(x, y) && !InANumber(x, y)) || over.Holds(x, y); }},
  };
  for (const Shown& s : shown) {
    const RgbImage snap = ReadPicture(folder_ / s.Snap);
    const Differences english = Compare(TileOf(sheet_, s.Tile), snap, s.Counted);
    EXPECT_EQ(english.Count, 0) << s.Snap << " is not the English file's screen, first at " << english.First;
    // The snapshot must be far from the Dutch tile too. The game-over box is alike in both
    // languages, so there the difference has to come from the lettering in the frame.
    EXPECT_GT(Compare(TileOf(dutch, s.DutchTile), snap, s.Counted).Count, 100) << s.Snap << " shows the Dutch";
  }
}

TEST(SheetCommandInput, AFileWithoutOurLetteringShowsItsOwnScreensAlone)
{
  const TempDir folder;
  WritePatternDataFile(folder / "mod.dat");
  const ToolRun run = RunTool(folder.Path(), "sheet mod.dat mod.png");
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Joined, the two are empty only if both are.
  EXPECT_EQ(run.Out + run.Err, "");
  const RgbImage sheet = ReadPicture(folder / "mod.png");
  EXPECT_EQ(sheet.Width, kSheetWidth);
  EXPECT_EQ(sheet.Height, kOwnScreensHeight);
}

TEST(SheetCommandInput, RefusesWhatIsNoContactSheetAndLeavesNothingBehind)
{
  const TempDir folder;
  WriteArtworkDataFile(folder / "TOLVAR.DAT");
  WriteFileBytes(folder / "short.dat", "far too short");
  const std::string data = ReadFileBytes(folder / "TOLVAR.DAT");
  // A valid data file under a PNG name: neither its contents nor its ending gives a reason to
  // refuse it, which leaves only that it is input and output at once.
  WriteFileBytes(folder / "data.png", data);

  // A wrong number of arguments ends with status 2, a file that can't be used with status 1.
  EXPECT_EQ(RunTool(folder.Path(), "sheet TOLVAR.DAT").Status, 2);
  EXPECT_EQ(RunTool(folder.Path(), "sheet TOLVAR.DAT a.png b.png").Status, 2);
  const ToolRun shortFile = RunTool(folder.Path(), "sheet short.dat out.png");
  EXPECT_EQ(shortFile.Status, 1);
  EXPECT_NE(shortFile.Err.find("short.dat"), std::string::npos) << shortFile.Err;
  const ToolRun notPng = RunTool(folder.Path(), "sheet TOLVAR.DAT out.dat");
  EXPECT_EQ(notPng.Status, 1);
  EXPECT_NE(notPng.Err.find("out.dat: the contact sheet is a PNG picture"), std::string::npos) << notPng.Err;
  // The output is spelled differently from the input, so comparing the two names as text would not
  // find that they are one file.
  const ToolRun itself = RunTool(folder.Path(), "sheet data.png ./data.png");
  EXPECT_EQ(itself.Status, 1);
  EXPECT_NE(itself.Err.find("is the data file itself"), std::string::npos) << itself.Err;

  EXPECT_EQ(ReadFileBytes(folder / "data.png"), data);
  // None of the outputs named above may exist, not even as an empty file.
  EXPECT_EQ(FolderListing(folder.Path()), (std::set<std::string>{"TOLVAR.DAT", "short.dat", "data.png"}));
}

}  // namespace
}  // namespace tolvar::testing
