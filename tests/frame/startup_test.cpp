// Start-up's checks and shutdown, through the whole program on the
// headless host.
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "frame/startup.h"
#include "game/game_state.h"
#include "keys/key_names.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {
namespace {

// Runs the whole program with heaps and data files that start-up must accept or refuse, and judges
// each run by its exit status and console text. A refusal prints a single line and still ends with
// status 0, as does a run that reaches the menu and leaves by D, so the console is what tells them
// apart. A file that exists but cannot be opened as needed ends in a runtime error with status 5
// instead.
const std::string kLeaveAtOnce = "wait 2000\nkey d\n";

// Console lines end in carriage return and line feed, as under DOS.
std::string Line(std::string_view text) { return std::string(text) + "\r\n"; }

struct HeapCase {
  const char* Name;
  std::uint32_t Heap;
  bool Passes;
};
void PrintTo(const HeapCase& c, std::ostream* out) { *out << c.Name; }

class StartUpMemoryTest : public ::testing::TestWithParam<HeapCase> {};

// The limit itself passes: 250,000 bytes are enough and 249,999 are not.
TEST_P(StartUpMemoryTest, MemoryTestIsOnTheLargestFreeBlock)
{
  const HeapCase& c = GetParam();
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  RunSetup setup;
  setup.Config.HeapBytes = c.Heap;
  const ProgramRun run = RunProgramIn(dir.Path(), kLeaveAtOnce, setup);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Console, c.Passes ? "" : Line(kNotEnoughMemoryMessage));
}

INSTANTIATE_TEST_SUITE_P(StartUpChecks, StartUpMemoryTest,
                         ::testing::Values(HeapCase{"OneByteTooLittle", 249'999, false},
                                           HeapCase{"JustEnough", 250'000, true},
                                           HeapCase{"TheMachinesHeap", kDefaultHeapBytes, true}),
                         CaseName());

// Both checks would fail here, so the single message shows that memory is tested first.
TEST(StartUpChecks, MemoryMessageComesFirstWhateverTheDataFile)
{
  TempDir dir;  // no data file at all
  RunSetup setup;
  setup.Config.HeapBytes = 1000;
  const ProgramRun run = RunProgramIn(dir.Path(), kLeaveAtOnce, setup);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Console, Line(kNotEnoughMemoryMessage));
}

struct DataFileCase {
  const char* Name;
  std::int64_t Length;  // -1: no file
  std::string_view Message;
};
void PrintTo(const DataFileCase& c, std::ostream* out) { *out << c.Name; }

class StartUpDataFileTest : public ::testing::TestWithParam<DataFileCase> {};

TEST_P(StartUpDataFileTest, MissingOrWrongLengthDataFile)
{
  const DataFileCase& c = GetParam();
  TempDir dir;
  // The length is tested before the cast, since -1 as an unsigned 32-bit number would ask for a
  // file of 4,294,967,295 bytes.
  if (c.Length >= 0) WritePatternDataFile(dir / "TOLVAR.DAT", static_cast<std::uint32_t>(c.Length));
  const std::string before = c.Length >= 0 ? ReadFileBytes(dir / "TOLVAR.DAT") : "";
  const ProgramRun run = RunProgramIn(dir.Path(), kLeaveAtOnce);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Console, Line(c.Message));
  if (c.Length >= 0) {
    // A refused file must be left exactly as it was.
    EXPECT_EQ(ReadFileBytes(dir / "TOLVAR.DAT"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(StartUpChecks, StartUpDataFileTest,
                         ::testing::Values(DataFileCase{"Missing", -1, kDataFileMissingMessage},
                                           DataFileCase{"OneByteShort", DataFileSize - 1, kDataFileDamagedMessage},
                                           DataFileCase{"OneByteLong", DataFileSize + 1, kDataFileDamagedMessage},
                                           DataFileCase{"Empty", 0, kDataFileDamagedMessage}),
                         CaseName());

// The name exists, so this must not be reported as a missing file.
TEST(StartUpChecks, ADirectoryOfThatNameIsAccessDenied)
{
  TempDir dir;
  std::filesystem::create_directory(dir / "TOLVAR.DAT");
  const ProgramRun run = RunProgramIn(dir.Path(), kLeaveAtOnce);
  EXPECT_EQ(run.Status, 5);
  EXPECT_TRUE(run.Console.starts_with("Runtime error 005 at ")) << run.Console;
}

TEST(StartUpChecks, AReadOnlyDataFileStopsBeforeTheDisplayChanges)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  MakeReadOnly(dir / "TOLVAR.DAT");
  RunSetup setup;
  bool stayedInTextMode = false;
  setup.Inspect = [&](Machine& machine) {
    // Text mode, a black palette and no blocks in use mean that start-up stopped before it
    // allocated memory or touched the display.
    stayedInTextMode = machine.Video.Mode == VideoMode::Text80x25 && machine.Dac.Registers == BlackPalette &&
                       machine.Memory.BlocksInUse() == 0;
  };
  // Recording is switched on before the program starts, so a port write by start-up would be
  // counted.
  setup.Prepare = [](HeadlessHost&, Machine& machine) { machine.Ports.Recording = true; };
  // Starts at 1 so that the 0 expected below can only come from the inspection.
  std::size_t portWrites = 1;
  // A copy is needed because setup.Inspect is replaced next; calling setup.Inspect from inside its
  // own replacement would recurse without end.
  auto inspect = setup.Inspect;
  setup.Inspect = [&](Machine& machine) {
    inspect(machine);
    portWrites = machine.Ports.Writes.size();
  };
  const ProgramRun run = RunProgramIn(dir.Path(), kLeaveAtOnce, setup);
  EXPECT_EQ(run.Status, 5);
  EXPECT_TRUE(run.Console.starts_with("Runtime error 005 at ")) << run.Console;
  EXPECT_TRUE(stayedInTextMode);
  EXPECT_EQ(portWrites, 0u);
}

}  // namespace
}  // namespace tolvar::testing
