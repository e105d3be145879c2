// `tolvar-data relabel --language en|nl FILE`: our lettering changed to
// the language asked for, in the file itself, and nothing else: the
// best-score table byte for byte, a modder's pictures and every change
// outside the lettering. A table of files, each with what the command
// says and the file it leaves.
#include <gtest/gtest.h>

#include "datatool/run_tool.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/temp_dir.h"
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/lettering_areas.h"

namespace tolvar::testing {
namespace {

using art::Language;

constexpr std::size_t kTableOffset = 199'936;
constexpr std::size_t kTableBytes = 280;
constexpr std::size_t kMenuPixels = 768;
constexpr std::size_t kSheetOffset = 129'536;
constexpr std::size_t kLevelThree = 329'752 + 2 * 35'968;

// A player's table, odd bytes and all: the command must not so much as
// tidy it.
std::string WithPlayersTable(std::string file)
{
  for (std::size_t i = 0; i < kTableBytes; ++i) file[kTableOffset + i] = static_cast<char>((i * 37 + 11) & 0xFF);
  return file;
}

std::string Ours(Language language) { return WithPlayersTable(ArtworkDataFileBytes(language)); }

// A stroke of paint across the middle of the menu's lettering.
std::string WithOwnMenu(std::string file)
{
  const art::PixelArea area = art::LetteringAreas(art::LetteredPicture::Menu).front();
  const int y = (area.Y1 + area.Y2) / 2;
  for (int x = area.X1; x <= area.X2; ++x) file[kMenuPixels + static_cast<std::size_t>(y * 320 + x)] = 17;
  return file;
}

// A pause box of a modder's own: its text painted over.
std::string WithOwnPauseBox(std::string file)
{
  for (int x = 224; x <= 259; ++x) file[kSheetOffset + static_cast<std::size_t>(53 * 320 + x)] = 11;
  return file;
}

// Changes outside the lettering: a level, a palette, the menu's snake.
std::string WithOwnLevelAndColours(std::string file)
{
  file[kLevelThree + 768 + 500] = 99;
  file[5] = 63;
  file[kMenuPixels + 84 * 320 + 100] = 3;
  return file;
}

// A player's file made before the game-over box had its Enter key.
std::string FromBeforeTheEnterKey()
{
  std::string file = Ours(Language::Dutch);
  const Picture sheet = art::MakeSheet(art::MakeLevel(1), art::TextsIn(Language::Dutch), false);
  std::copy(sheet.begin(), sheet.end(), file.begin() + kSheetOffset);
  return file;
}

struct RelabelCase {
  const char* Name;
  std::string (*Before)();  // nullptr: no file
  const char* Language;
  int Status;
  const char* Out;
  const char* Err;
  std::string (*After)();  // nullptr: the file as it was
};
void PrintTo(const RelabelCase& c, std::ostream* out) { *out << c.Name; }

const RelabelCase kCases[] = {
    {"DutchToEnglish", [] { return Ours(Language::Dutch); }, "en", 0,
     "TOLVAR.DAT: lettered in English now; its best scores kept\n", "", [] { return Ours(Language::English); }},
    {"EnglishToDutch", [] { return Ours(Language::English); }, "nl", 0,
     "TOLVAR.DAT: lettered in Dutch now; its best scores kept\n", "", [] { return Ours(Language::Dutch); }},
    {"AlreadyEnglish", [] { return Ours(Language::English); }, "en", 0,
     "TOLVAR.DAT: already in English; nothing changed\n", "", nullptr},
    {"AlreadyDutch", [] { return Ours(Language::Dutch); }, "nl", 0, "TOLVAR.DAT: already in Dutch; nothing changed\n",
     "", nullptr},
    {"AModdersMenuKept", [] { return WithOwnMenu(Ours(Language::Dutch)); }, "en", 0,
     "TOLVAR.DAT: lettered in English now; its best scores kept\n",
     "tolvar-data: TOLVAR.DAT: the menu holds none of our lettering; kept as it is\n",
     [] {
       std::string after = Ours(Language::English);
       const std::string own = WithOwnMenu(Ours(Language::Dutch));
       std::copy(own.begin() + kMenuPixels, own.begin() + kMenuPixels + 64'000, after.begin() + kMenuPixels);
       return after;
     }},
    {"AModdersMenuAndPauseBoxKept", [] { return WithOwnPauseBox(WithOwnMenu(Ours(Language::English))); }, "nl", 0,
     "TOLVAR.DAT: lettered in Dutch now; its best scores kept\n",
     "tolvar-data: TOLVAR.DAT: the menu holds none of our lettering; kept as it is\n"
     "tolvar-data: TOLVAR.DAT: the Sheet holds none of our lettering; kept as it is\n",
     [] {
       std::string after = Ours(Language::Dutch);
       const std::string own = WithOwnPauseBox(WithOwnMenu(Ours(Language::English)));
       std::copy(own.begin() + kMenuPixels, own.begin() + kMenuPixels + 64'000, after.begin() + kMenuPixels);
       std::copy(own.begin() + kSheetOffset, own.begin() + kSheetOffset + 64'000, after.begin() + kSheetOffset);
       return after;
     }},
    {"ChangesOutsideTheLetteringKept", [] { return WithOwnLevelAndColours(Ours(Language::Dutch)); }, "en", 0,
     "TOLVAR.DAT: lettered in English now; its best scores kept\n", "",
     [] { return WithOwnLevelAndColours(Ours(Language::English)); }},
    {"AFileFromBeforeTheEnterKeyToEnglish", FromBeforeTheEnterKey, "en", 0,
     "TOLVAR.DAT: lettered in English now; its best scores kept\n", "", [] { return Ours(Language::English); }},
    {"AFileFromBeforeTheEnterKeyToDutch", FromBeforeTheEnterKey, "nl", 0,
     "TOLVAR.DAT: lettered in Dutch now; its best scores kept\n", "", [] { return Ours(Language::Dutch); }},
    {"NoPictureOfOurs", [] { return PatternDataFile(); }, "en", 1, "",
     "tolvar-data: TOLVAR.DAT: none of its pictures holds our lettering, in English or Dutch; nothing changed\n",
     nullptr},
    {"AShortFile", [] { return std::string("far too short"); }, "en", 1, "",
     "tolvar-data: TOLVAR.DAT: 13 bytes long; a data file is exactly 869,272 bytes\n", nullptr},
    {"NoFile", nullptr, "nl", 1, "", "tolvar-data: TOLVAR.DAT: no such file\n", nullptr},
};

class RelabelCommandTest : public ::testing::TestWithParam<RelabelCase> {};

TEST_P(RelabelCommandTest, SaysWhatItDidAndLeavesTheFileItShould)
{
  const RelabelCase& c = GetParam();
  const TempDir folder;
  const std::string before = c.Before != nullptr ? c.Before() : "";
  if (c.Before != nullptr) WriteFileBytes(folder / "TOLVAR.DAT", before);
  const ToolRun run = RunTool(folder.Path(), {"relabel", "--language", c.Language, "TOLVAR.DAT"});
  EXPECT_EQ(run.Status, c.Status);
  EXPECT_EQ(run.Out, c.Out);
  EXPECT_EQ(run.Err, c.Err);
  if (c.Before == nullptr) {
    EXPECT_TRUE(FolderListing(folder.Path()).empty());
    return;
  }
  const std::string after = ReadFileBytes(folder / "TOLVAR.DAT");
  EXPECT_TRUE(after == (c.After != nullptr ? c.After() : before)) << "the file is not the one expected";
  if (before.size() == 869'272u) {
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(kTableOffset, kTableBytes), before.substr(kTableOffset, kTableBytes));
  }
  // Written beside and renamed: nothing else left in the folder.
  EXPECT_EQ(FolderListing(folder.Path()), std::set<std::string>{"TOLVAR.DAT"});
}

INSTANTIATE_TEST_SUITE_P(Files, RelabelCommandTest, ::testing::ValuesIn(kCases), CaseName());

TEST(RelabelCommand, KeepsTheFilesPermissionsAndChangesItsPicturesBothWays)
{
  const TempDir folder;
  WriteFileBytes(folder / "my game.dat", Ours(Language::Dutch));
  namespace fs = std::filesystem;
  fs::permissions(folder / "my game.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // As the system keeps them: 0640 here, all but the read-only attribute
  // on Windows.
  const fs::perms kept = fs::status(folder / "my game.dat").permissions();
  ASSERT_EQ(RunTool(folder.Path(), {"relabel", "--language=en", "my game.dat"}).Status, 0);
  const std::string english = ReadFileBytes(folder / "my game.dat");
  EXPECT_TRUE(english == Ours(Language::English));
  ASSERT_EQ(RunTool(folder.Path(), {"relabel", "my game.dat", "--language=nl"}).Status, 0);
  EXPECT_TRUE(ReadFileBytes(folder / "my game.dat") == Ours(Language::Dutch));
  EXPECT_EQ(fs::status(folder / "my game.dat").permissions(), kept);
}

}  // namespace
}  // namespace tolvar::testing
