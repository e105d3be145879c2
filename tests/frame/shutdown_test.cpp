// What a run leaves behind: the data file, the heap, the timer, the display
// and the Ctrl-Break check; and the ways a run can end early.
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "datafile/resident.h"
#include "frame/startup.h"
#include "game/game_state.h"
#include "keys/key_names.h"
#include "machine/bios_clock.h"
#include "scores/best_scores.h"
#include "support/artwork_data_file.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/score_table.h"
#include "support/system_files.h"
#include "support/temp_dir.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {
namespace {

// The machine as the program left it.
struct EndState {
  // These starting values are ones the checks reject, such as graphics mode, a null vector and 99
  // blocks, so a test cannot pass on a state that was never filled in.
  VideoMode Mode = VideoMode::Graphics320x200;
  std::uint32_t TimerCount = 0;
  InterruptRoutine TimerVector = nullptr;
  bool BreakCheck = false;
  std::size_t BlocksInUse = 99;
  bool FilesOpen = true;
};

// The returned setup refers to the caller's state, which must stay alive until the run is over.
// Only Inspect is set, so a test can add its own Prepare without losing the recording.
RunSetup Recording(EndState& state)
{
  RunSetup setup;
  setup.Inspect = [&state](Machine& machine) {
    // The values are matched to the fields by position, so a change in the order of EndState's
    // fields has to be made here too.
    state = {machine.Video.Mode,          machine.Timer.Count,          machine.Interrupts.Vectors[kTimerInterrupt],
             machine.Keyboard.BreakCheck, machine.Memory.BlocksInUse(), !machine.OpenHandles.empty()};
  };
  return setup;
}

// Covers what must hold however the run ended, including fatal errors and Ctrl-Break. Tests that
// also expect the heap, the files or the break check to be restored look at those themselves.
void ExpectMachinePutBack(const EndState& state)
{
  EXPECT_EQ(state.Mode, VideoMode::Text80x25);
  // The PC timer's full 16-bit period, which gives the usual 18.2 interrupts a second.
  EXPECT_EQ(state.TimerCount, 65'536u);
  EXPECT_EQ(state.TimerVector, &BiosTimerInterrupt);
}

TEST(ShutDown, ANormalRunLeavesTheFileAsItWasAndTheMachineAsItFoundIt)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  EndState state;
  // None of x, Left and character code 3 may change anything. Code 3 is what Ctrl-C types, and
  // here it must pass as an ordinary key: the status stays 0 and no ^C is printed.
  const ProgramRun run = RunProgramIn(dir.Path(), "wait 3000\nkey x Left code:3\nwait 10\nkey d\n", Recording(state));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Console, "");
  EXPECT_EQ(ReadFileBytes(dir / "TOLVAR.DAT"), before);
  ExpectMachinePutBack(state);
  // Start-up turns the check off, so finding it on shows that shutdown restored it.
  EXPECT_TRUE(state.BreakCheck);
  EXPECT_EQ(state.BlocksInUse, 0u);
  EXPECT_FALSE(state.FilesOpen);
}

// A score the run keeps, as the game keeps one when the window closes on
// the game-over box: with no name.
void KeepScore(std::uint16_t score)
{
  // The score is passed through the program's global state, so this has to be called from a host
  // callback while the program runs, after start-up has read the table.
  GameState.Score = score;
  KeepBestScoreAtQuit();
}

TEST(ShutDown, WritesTheTableBackAndNothingElse)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  RunSetup setup;
  // 65535 is the largest 16-bit score, so the entry is expected in first place.
  setup.Prepare = [](HeadlessHost& host, Machine&) { host.At(MsToNs(1000), [](MachineLink&) { KeepScore(65535); }); };
  const ProgramRun run = RunProgramIn(dir.Path(), "wait 2000\nkey D\n", setup);
  EXPECT_EQ(run.Status, 0);
  const std::string after = ReadFileBytes(dir / "TOLVAR.DAT");
  // An assertion, not an expectation, because the substr calls below throw if the file has become
  // shorter than their offsets.
  ASSERT_EQ(after.size(), before.size());
  // Only the 280 bytes of the table differ, and they hold the new table:
  // the new entry first, the others one place down.
  EXPECT_EQ(after.substr(0, BestScoreTableOffset), before.substr(0, BestScoreTableOffset));
  EXPECT_EQ(after.substr(InformationPictureOffset), before.substr(InformationPictureOffset));
  BestScoreTable expected = BestScoresOf(before);
  // Moves every entry down one place and drops the last. Source and target overlap, so the copy
  // runs from the end; a forward copy would repeat the first entry all the way down.
  std::copy_backward(expected.begin(), expected.end() - 1, expected.end());
  expected[0] = BestScoreEntry{{}, {}};
  expected[0].Score = 65535;
  std::string expectedFile = before;
  PutBestScores(expectedFile, expected);
  EXPECT_EQ(BestScoreBytesOf(after), BestScoreBytesOf(expectedFile));
}

// Another program on the same file wrote its table while this one ran:
// the table at the end is that one, with this run's new entries placed in
// it, and nothing of the table this run read at start-up.
TEST(ShutDown, PlacesTheRunsNewEntriesIntoTheTableTheFileHoldsAtTheEnd)
{
  TempDir dir;
  std::string file = WithZeroScores(ArtworkDataFileBytes());
  // Written before theirs is put into the string, so the program starts on a table of zeros. The
  // callback at 1500 ms writes the changed string.
  WriteFileBytes(dir / "TOLVAR.DAT", file);
  BestScoreTable theirs{};
  theirs[0] = {ShortString<kNameCapacity>::From("Theirs"), {}};
  theirs[0].Score = 500;
  theirs[1] = {ShortString<kNameCapacity>::From("Also"), {}};
  theirs[1].Score = 300;
  PutBestScores(file, theirs);
  RunSetup setup;
  setup.Prepare = [&](HeadlessHost& host, Machine&) {
    host.At(MsToNs(1000), [](MachineLink&) { KeepScore(300); });
    host.At(MsToNs(1500), [&](MachineLink&) { WriteFileBytes(dir / "TOLVAR.DAT", file); });
    // One score is kept before the other program's write and one after it, so both have to be
    // remembered apart from the table read at start-up.
    host.At(MsToNs(1800), [](MachineLink&) { KeepScore(900); });
  };
  ASSERT_EQ(RunProgramIn(dir.Path(), "wait 2000\nkey d\n", setup).Status, 0);
  const BestScoreTable after = BestScoresOf(ReadFileBytes(dir / "TOLVAR.DAT"));
  // 900 goes above Theirs with 500. The new 300 ties with Also and goes below it, since an entry
  // already in the file keeps its place on equal scores.
  const std::vector<std::pair<std::string, int>> expected = {
      {"", 900}, {"Theirs", 500}, {"Also", 300}, {"", 300}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};
  std::vector<std::pair<std::string, int>> rows;
  for (const BestScoreEntry& entry : after) rows.emplace_back(entry.Name.Str(), entry.Score);
  EXPECT_EQ(rows, expected);
}

TEST(ShutDown, ARunThatAddedNothingWritesTheTableTheFileHoldsAtTheEnd)
{
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  std::string changed = ArtworkDataFileBytes();
  BestScoreTable table = BestScoresOf(changed);
  table[0].Score = 4321;
  // The name holds a byte above 127, which must come through unchanged.
  table[3].Name = ShortString<kNameCapacity>::From("Zo\x89");
  PutBestScores(changed, table);
  RunSetup setup;
  setup.Prepare = [&](HeadlessHost& host, Machine&) {
    host.At(MsToNs(1000), [&](MachineLink&) { WriteFileBytes(dir / "TOLVAR.DAT", changed); });
  };
  ASSERT_EQ(RunProgramIn(dir.Path(), "wait 2000\nkey d\n", setup).Status, 0);
  // Comparing the whole file shows that the start-up table was not written over the newer one, and
  // that no other byte moved.
  EXPECT_EQ(ReadFileBytes(dir / "TOLVAR.DAT"), changed);
}

// The script asks to quit instead of pressing D, and the score kept at 500 ms must still reach the
// file.
TEST(ShutDown, AQuitRequestEndsTheRunThroughShutDown)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  EndState state;
  RunSetup setup = Recording(state);
  setup.Prepare = [](HeadlessHost& host, Machine&) { host.At(MsToNs(500), [](MachineLink&) { KeepScore(65535); }); };
  const ProgramRun run = RunProgramIn(dir.Path(), "wait 1000\nquit\n", setup);
  EXPECT_EQ(run.Status, 0);
  ExpectMachinePutBack(state);
  EXPECT_EQ(state.BlocksInUse, 0u);
  EXPECT_EQ(BestScoresOf(ReadFileBytes(dir / "TOLVAR.DAT"))[0].Score, 65535);
}

// No key is left to come, so the program's wait must end the run with status 0 instead of hanging.
TEST(ShutDown, WhenTheScriptIsDoneAWaitForAKeyEndsTheRun)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  EndState state;
  const ProgramRun run = RunProgramIn(dir.Path(), "wait 100\n", Recording(state));
  EXPECT_EQ(run.Status, 0);
  ExpectMachinePutBack(state);
}

TEST(ShutDown, AFailedWriteAtTheEndIsFatalWithTheMachinePutBackFirst)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  EndState state;
  RunSetup setup = Recording(state);
  setup.Prepare = [&dir](HeadlessHost& host, Machine&) {
    // By 100 ms start-up has read the file, so its loss is first met when the table is written
    // back.
    host.At(MsToNs(100), [&dir](MachineLink&) { std::filesystem::remove(dir / "TOLVAR.DAT"); });
  };
  const ProgramRun run = RunProgramIn(dir.Path(), "wait 200\nkey d\n", setup);
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(run.Console.starts_with("Runtime error 002 at ")) << run.Console;
  ExpectMachinePutBack(state);
}

// The keystroke is already waiting when the program starts. The run ends with status 255 before D
// is due at 500 ms, and the machine must be restored even so.
TEST(ShutDown, ACtrlBreakFromBeforeTheCheckWasOffEndsTheRunWithACaret)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  EndState state;
  RunSetup setup = Recording(state);
  // Pressed before start-up runs, while the check is still on.
  setup.Prepare = [](HeadlessHost&, Machine& machine) { machine.PressKey(KeystrokeFor(NamedKey::CtrlBreak)); };
  const ProgramRun run = RunProgramIn(dir.Path(), "wait 500\nkey d\n", setup);
  EXPECT_EQ(run.Status, 255);
  EXPECT_EQ(run.Console, "^C\r\n");
  ExpectMachinePutBack(state);
}

TEST(kDataFileName, EitherCaseIsFoundAndUpperCaseWinsOverLower)
{
  TempDir dir;
  WritePatternDataFile(dir / "tolvar.dat");
  const std::string lower = ReadFileBytes(dir / "tolvar.dat");
  RunSetup setup;
  // The kept score changes whichever file the program writes to, and that is how the test tells
  // which name was opened. The second run uses the same setup.
  setup.Prepare = [](HeadlessHost& host, Machine&) { host.At(MsToNs(100), [](MachineLink&) { KeepScore(65535); }); };
  EXPECT_EQ(RunProgramIn(dir.Path(), "wait 200\nkey d\n", setup).Status, 0);
  EXPECT_NE(ReadFileBytes(dir / "tolvar.dat"), lower);  // the lower-case file was used

  // Where the system ignores case too (Windows), both names are one file.
  WritePatternDataFile(dir / "tolvar.dat");
  WritePatternDataFile(dir / "TOLVAR.DAT");
  EXPECT_EQ(RunProgramIn(dir.Path(), "wait 200\nkey d\n", setup).Status, 0);
  // Where both names are one file, the run has changed that file, so the lower-case name can only
  // be expected to keep its old bytes on a system that tells them apart.
  if (KeepsCaseApart(dir.Path())) {
    EXPECT_EQ(ReadFileBytes(dir / "tolvar.dat"), lower);
  }
  EXPECT_NE(ReadFileBytes(dir / "TOLVAR.DAT"), lower);
}

// A program that runs start-up only and keeps what it found.
struct StartUpView {
  bool Loaded = false;
  std::uint32_t TimerCount = 0;
  bool BreakCheck = true;
  std::size_t Blocks = 0;
  VideoMode Mode = VideoMode::Text80x25;
  Palette Dac{};
};
// Global because StartUpOnly, handed to the machine as the program to run, takes no arguments and
// returns nothing.
StartUpView gView;

// Everything is read between StartUp and ShutDown, because ShutDown releases the blocks and
// restores the machine.
void StartUpOnly()
{
  StartUp();
  Machine& machine = CurrentMachine();
  const std::string file = PatternDataFile();
  const auto region = [&](std::uint32_t offset, std::uint32_t size) { return file.substr(offset, size); };
  const auto bytes = [](const void* p, std::size_t size) { return std::string(static_cast<const char*>(p), size); };
  // The file's regions follow one another: the menu picture starts at 768 and ends at 64,768,
  // where the game palette begins, and 768 bytes later, at 65,536, comes the game screen. The null
  // Snake shows that start-up creates no game yet.
  gView.Loaded =
      bytes(MenuPalette.data(), 768) == region(0, 768) && bytes(MenuPicture->data(), 64'000) == region(768, 64'000) &&
      bytes(GamePalette.data(), 768) == region(64'768, 768) &&
      bytes(GameScreen->data(), 64'000) == region(65'536, 64'000) &&
      bytes(Sheet->data(), 64'000) == region(kSheetOffset, 64'000) &&
      bytes(Font.data(), 6400) == region(kFontOffset, 6400) &&
      bytes(GameState.BestScores.data(), 280) == region(BestScoreTableOffset, 280) && GameState.Snake == nullptr;
  gView.TimerCount = machine.Timer.Count;
  gView.BreakCheck = machine.Keyboard.BreakCheck;
  gView.Blocks = machine.Memory.BlocksInUse();
  gView.Mode = machine.Video.Mode;
  gView.Dac = machine.Dac.Registers;
  ShutDown();
}

TEST(StartUp, LoadsTheResidentDataAndSetsUpTheMachine)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  HeadlessHost host({}, HeadlessOptions{.EchoConsole = false});
  Machine machine(host, MachineConfig{.CurrentDirectory = dir.Path()});
  // Filled with a value that is not black, so that the black palette seen later must have been set
  // by start-up.
  machine.Dac.Registers.fill(33);
  gView = {};
  EXPECT_EQ(machine.Run(StartUpOnly), 0);
  EXPECT_TRUE(gView.Loaded);
  // The timer's input runs at about 1,193,182 counts a second, so 1193 counts give close to one
  // interrupt a millisecond.
  EXPECT_EQ(gView.TimerCount, 1193u);
  EXPECT_FALSE(gView.BreakCheck);
  EXPECT_EQ(gView.Blocks, 3u);
  EXPECT_EQ(gView.Mode, VideoMode::Graphics320x200);
  EXPECT_EQ(gView.Dac, BlackPalette);
  EXPECT_EQ(machine.Memory.BlocksInUse(), 0u);
}

}  // namespace
}  // namespace tolvar::testing
