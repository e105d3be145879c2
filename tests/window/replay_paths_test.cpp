// tolvar's --record and --replay, with what their paths are: a recording
// that would replace the player's data file (a link to it, a second name
// of it), a folder, a FIFO or a device, an empty name, and a replay that
// has no temporary folder for its copy of the data file. Each is refused
// before the game starts with one line, and nothing is written: not the
// data file, not beside it. A recording that cannot be made (no folder)
// lets the game play and says so once.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/run_program.h"
#include "support/runner.h"
#include "support/system_files.h"
#include "support/temp_dir.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

namespace fs = std::filesystem;

// Everything in the folder, each file with its bytes.
std::vector<std::pair<std::string, std::string>> Contents(const fs::path& folder)
{
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    const std::string what = fs::is_symlink(status)        ? "link to " + fs::read_symlink(entry.path()).string()
                             : fs::is_regular_file(status) ? ReadFileBytes(entry.path())
                                                           : "something else";
    found.emplace_back(entry.path().lexically_relative(folder).string(), what);
  }
  std::sort(found.begin(), found.end());
  return found;
}

struct PathCase {
  const char* Name;
  std::vector<std::string> Arguments;
  // Makes what the case needs in the folder; false where the system
  // cannot.
  bool (*Prepare)(const fs::path& folder);
  // TMPDIR for the run: "@" for a folder of the test's own, "@/..." in it.
  const char* Temporary;
  int Status;
  const char* Says;  // standard error's first line, "@" for the temporary folder
  friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.Name; }
};

bool Nothing(const fs::path&) { return true; }

bool Link(const fs::path& to, const fs::path& at)
{
  std::error_code error;
  fs::create_symlink(to, at, error);
  return !error;
}

const PathCase kCases[] = {
    {"RecordThroughALinkToTheDataFile",
     {"--record", "link.replay"},
     [](const fs::path& f) { return Link("TOLVAR.DAT", f / "link.replay"); },
     "@",
     2,
     "tolvar: the replay link.replay is the data file TOLVAR.DAT (the same file by another name or through a link), "
     "which it would replace"},
    {"RecordOntoASecondNameOfTheDataFile",
     {"--record", "second.replay"},
     [](const fs::path& f) {
       std::error_code error;
       fs::create_hard_link(f / "TOLVAR.DAT", f / "second.replay", error);
       return !error;
     },
     "@",
     2,
     "tolvar: the replay second.replay is the data file TOLVAR.DAT (the same file by another name or through a "
     "link), which it would replace"},
    {"RecordIntoAFolder",
     {"--record", "old.replay"},
     [](const fs::path& f) { return fs::create_directory(f / "old.replay"); },
     "@",
     2,
     "tolvar: the replay old.replay is a folder, not a file"},
    {"RecordIntoAFifo",
     {"--record", "fifo.replay"},
     [](const fs::path& f) { return MakeFifo(f / "fifo.replay"); },
     "@",
     2,
     "tolvar: the replay fifo.replay is not a regular file (a FIFO or a device): a replay is written as a file of its "
     "own"},
    {"RecordIntoAnEmptyName", {"--record", ""}, Nothing, "@", 2, "tolvar: --record needs a file: '' names none"},
    {"ReplayOfAFolder",
     {"--replay", "old.replay"},
     [](const fs::path& f) { return fs::create_directory(f / "old.replay"); },
     "@",
     2,
     "tolvar: old.replay: is a folder, not a replay"},
    {"ReplayOfAFifo",
     {"--replay", "fifo.replay"},
     [](const fs::path& f) { return MakeFifo(f / "fifo.replay"); },
     "@",
     2,
     "tolvar: fifo.replay: is not a regular file (a FIFO or a device), so no replay"},
    {"ReplayOfADevice",
     {"--replay", "/dev/zero"},
     [](const fs::path&) { return HasDeviceFiles(); },
     "@",
     2,
     "tolvar: /dev/zero: is not a regular file (a FIFO or a device), so no replay"},
    {"ReplayOfAnEmptyName", {"--replay", ""}, Nothing, "@", 2, "tolvar: --replay needs a file: '' names none"},
    // A replay that is good, with no folder for its copy of the data file.
    {"ReplayWithTmpdirMissing",
     {"--replay", "good.replay"},
     Nothing,
     "@/gone",
     1,
     "tolvar: no folder for the replay's copy of the data file: TMPDIR names '@/gone': No such file or directory"},
    {"ReplayWithTmpdirAFile",
     {"--replay", "good.replay"},
     Nothing,
     "@/a file",
     1,
     "tolvar: no folder for the replay's copy of the data file: TMPDIR names '@/a file', which is not a folder"},
    {"ReplayWithTmpdirRelative",
     {"--replay", "good.replay"},
     Nothing,
     "tmp",
     1,
     "tolvar: no folder for the replay's copy of the data file: TMPDIR names 'tmp', a relative path: it must name a "
     "folder from the root, such as /tmp"},
};

class ReplayPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ReplayPathTest, IsRefusedBeforeTheGameWithOneLineAndWritesNothing)
{
  const PathCase& c = GetParam();
  const TempDir dir;
  const TempDir temporary;
  WriteFileBytes(temporary / "a file", "not a folder\n");
  WritePatternDataFile(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "session.txt", "wait 1000\nkey d\n");
  const RunnerResult recorded = RunRunner(dir, "--seed 3 --script session.txt --record good.replay");
  ASSERT_EQ(recorded.Status, 0) << recorded.Output;
  fs::create_directory(dir / "tmp");
  if (!c.Prepare(dir.Path())) GTEST_SKIP() << "not on this system";
  const auto before = Contents(dir.Path());
  const auto temporaryBefore = Contents(temporary.Path());

  const auto withTemporary = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, temporary.Path().string());
    return text;
  };
  const TempDir capture;
  ChildSetup setup;
  setup.Arguments = {TOLVAR_PATH};
  setup.Arguments.insert(setup.Arguments.end(), c.Arguments.begin(), c.Arguments.end());
  setup.Folder = dir.Path();
  setup.Environment = {{"HOME", (capture / "home").string()},
                       {"XDG_CONFIG_HOME", (capture / "config").string()},
                       {"TOLVAR_NO_MESSAGE_BOX", "1"},
                       {"TMPDIR", withTemporary(c.Temporary)}};
  // No display: the window would not open before the refusal anyway.
  setup.Unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  setup.Output = capture / "out.txt";
  setup.Errors = capture / "err.txt";
  const ChildEnd end = RunProgram(setup, std::chrono::seconds(60));
  const std::string errors = ReadFileBytes(capture / "err.txt");
  EXPECT_EQ(end.Status, c.Status) << errors;
  EXPECT_EQ(errors.substr(0, errors.find('\n')), withTemporary(c.Says));
  EXPECT_EQ(ReadFileBytes(capture / "out.txt"), "");
  EXPECT_TRUE(Contents(dir.Path()) == before) << "something in the player's folder changed";
  EXPECT_TRUE(Contents(temporary.Path()) == temporaryBefore) << "something was left in the temporary folder";
}

INSTANTIATE_TEST_SUITE_P(Paths, ReplayPathTest, ::testing::ValuesIn(kCases), CaseName());

using RecordingTest = TolvarWindowTest;

TEST_F(RecordingTest, ARecordingThatCannotBeMadeIsSaidOnceAndTheGamePlaysOn)
{
  StartTolvar("software", false, {"--record", "nothere/game.replay"});
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(LeaveWithD());
  EXPECT_EQ(ErrorOutput(),
            "tolvar: no replay recorded: the replay nothere/game.replay: cannot be written: no folder "
            "nothere\n");
}

}  // namespace
}  // namespace tolvar::testing
