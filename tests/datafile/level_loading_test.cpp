/*
 * Loads levels from a data file filled with a known pattern and compares the results byte for byte
 * with slices of that file. The fixture writes the file and fills the sheet and the screen with
 * patterns of their own before each test. What lies outside the target areas is compared with its
 * state before the load, so a stray write shows as a difference. The last test shortens the file
 * and expects the program to end.
 */
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "datafile/level_loading.h"
#include "datafile/resident.h"
#include "machine/video.h"
#include "support/machine_fixture.h"
#include "support/pattern_data_file.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

const TempDir& Folder()
{
  // Made on first use, which is in the fixture's initializer list: the path has to be there before
  // the base class is built. The tests of one run share the folder, and the fixture writes
  // TOLVAR.DAT anew, so a shortened file does not reach the next test.
  static const TempDir dir;
  return dir;
}

class LoadLevelTest : public MachineTest {
 protected:
  LoadLevelTest() : MachineTest(MachineConfig{.CurrentDirectory = Folder().Path()})
  {
    WritePatternDataFile(Folder() / "TOLVAR.DAT");
    file_ = PatternDataFile();
    // Sheet and screen differ at every offset: 3i + 1 and 5i + 2 are 2i + 1 apart, which is odd
    // and so never a multiple of 256. A copy from one to the other cannot go unnoticed.
    for (int i = 0; i < kScreenBytes; ++i) sheet_[i] = static_cast<std::uint8_t>(i * 3 + 1);
    Sheet = &sheet_;
    SetVideoMode(kGraphicsMode);
    for (int i = 0; i < kScreenBytes; ++i) ScreenMemory()[i] = static_cast<std::uint8_t>(i * 5 + 2);
    GamePalette = {};
  }
  // Sheet points into this object, so it is cleared before sheet_ is destroyed.
  ~LoadLevelTest() override { Sheet = nullptr; }

  std::string Screen() const { return std::string(reinterpret_cast<const char*>(ScreenMemory()), kScreenBytes); }
  std::string SheetBytes() const { return std::string(reinterpret_cast<const char*>(sheet_.data()), kScreenBytes); }

  std::string file_;
  Picture sheet_{};
};

TEST_F(LoadLevelTest, EveryLevelLandsInThePaletteTheSheetAndThePlayfield)
{
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string screenBefore = Screen();
    const std::string sheetBefore = SheetBytes();
    M().Ports.Recording = true;
    LoadLevel(level);
    // A level record is 768 palette bytes and 220 × 160 = 35,200 pixels, together 35,968; level 2
    // starts that far after level 1.
    const std::uint32_t offset = FirstLevelOffset + static_cast<std::uint32_t>(level - 1) * 35'968;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(GamePalette.data()), 768), file_.substr(offset, 768)) << level;
    const std::string screen = Screen();
    const std::string sheet = SheetBytes();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * 320 + x);
        // Screen pixel (10, 10) shows the level's pixel 0 and (229, 169) its last, 159 × 220 + 219
        // = 35,199. The sheet holds the same pixels from its corner (0, 0).
        const bool onPlayfield = x >= 10 && x <= 229 && y >= 10 && y <= 169;
        const bool onBackground = x <= 219 && y <= 159;
        const char expectedScreen =
            onPlayfield ? file_[offset + 768 + static_cast<std::size_t>((y - 10) * 220 + (x - 10))] : screenBefore[at];
        const char expectedSheet =
            onBackground ? file_[offset + 768 + static_cast<std::size_t>(y * 220 + x)] : sheetBefore[at];
        ASSERT_EQ(screen[at], expectedScreen) << level << " screen " << x << "," << y;
        ASSERT_EQ(sheet[at], expectedSheet) << level << " sheet " << x << "," << y;
      }
    }
    EXPECT_TRUE(M().Ports.Writes.empty()) << "the colour registers are the caller's";
    EXPECT_TRUE(M().OpenHandles.empty());
  }
  // Level 15's last row is the file's last 220 bytes.
  EXPECT_EQ(SheetBytes().substr(159 * 320, 220), file_.substr(DataFileSize - 220));
}

TEST_F(LoadLevelTest, LoadingALevelTwiceEqualsLoadingItOnce)
{
  LoadLevel(7);
  const std::string screen = Screen();
  const std::string sheet = SheetBytes();
  const Palette pal = GamePalette;
  LoadLevel(7);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(SheetBytes(), sheet);
  EXPECT_EQ(GamePalette, pal);
}

TEST_F(LoadLevelTest, AFileCutShortIsRuntimeError100)
{
  // The missing byte belongs to level 15's last row. Level 14 is loaded outside the try block, so
  // an error there fails the test instead of passing for the expected one.
  WritePatternDataFile(Folder() / "TOLVAR.DAT", DataFileSize - 1);
  LoadLevel(14);  // its record is whole
  try {
    LoadLevel(15);
    FAIL() << "the last row cannot be read";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 100);
  }
  EXPECT_TRUE(Host().ConsoleText().starts_with("Runtime error 100 at ")) << Host().ConsoleText();
}

}  // namespace
}  // namespace tolvar::testing
