// Faults of the file system at every file operation of a run: each open,
// seek, read, write, sync and close fails in turn, and each read and the
// shutdown's write is stopped short once. A failure ends the run with the
// runtime error of its DOS number, after the timer and the text mode are
// put back; a short transfer is carried on to its end; and the data file
// holds the old table or the new one, never a mix, and nothing else
// changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "datafile/layout.h"
#include "frame/program.h"
#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "machine/bios_clock.h"
#include "machine/dos_errors.h"
#include "machine/machine.h"
#include "scores/best_scores.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/parsed_script.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// The information, the best scores, a game that runs into the edge, and
// the end: every kind of file use there is.
constexpr const char* kRun =
    "wait 2000\nkey c\nwait 2500\nkey x\nwait 2500\nkey b\nwait 2500\nkey x\nwait 2500\nkey s\nawait\nkey x\nawait\n"
    "key d\n";

// The machine as it stood when the runtime error was reported.
struct AtTheReport {
  bool Reported = false;
  VideoMode Mode = VideoMode::Graphics320x200;
  std::uint32_t TimerCount = 0;
  InterruptRoutine TimerVector = nullptr;
};

// The headless host, watching the console for the report.
class ReportWatch final : public Host {
 public:
  explicit ReportWatch(Script script) : inner_(std::move(script), {.EchoConsole = false}) {}
  MachineTime Now() override { return inner_.Now(); }
  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override
  {
    inner_.WaitUntil(deadline, reason, machine);
  }
  int ConsoleWrite(std::string_view bytes) override
  {
    if (!seen_.Reported && bytes.find("Runtime error") != std::string_view::npos) {
      const Machine& machine = CurrentMachine();
      seen_ = {true, machine.Video.Mode, machine.Timer.Count, machine.Interrupts.Vectors[kTimerInterrupt]};
    }
    return inner_.ConsoleWrite(bytes);
  }
  HeadlessHost& Inner() { return inner_; }
  const AtTheReport& Seen() const { return seen_; }
  const std::string& Console() const { return inner_.ConsoleText(); }

 private:
  HeadlessHost inner_;
  AtTheReport seen_;
};

struct Outcome {
  int Status = -1;
  std::string Console;
  AtTheReport Report;
  std::array<int, kFileOperations> Done{};
  std::string File;  // the data file afterwards
};

// The run, with a score kept during it so that the old and the new table
// differ.
Outcome RunWith(const std::optional<FileFault>& fault)
{
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  ReportWatch host(ParsedScript(kRun));
  host.Inner().At(MsToNs(1000), [](MachineLink&) {
    GameState.Score = 4321;
    KeepBestScoreAtQuit();
  });
  Machine machine(host, MachineConfig{.Seed = 1, .CurrentDirectory = dir.Path()});
  machine.FileFaults.Planned = fault;
  Outcome outcome;
  outcome.Status = machine.Run(TolvarProgram);
  outcome.Console = host.Console();
  outcome.Report = host.Seen();
  outcome.Done = machine.FileFaults.Done;
  outcome.File = ReadFileBytes(dir / "TOLVAR.DAT");
  return outcome;
}

// The run without a fault, once.
const Outcome& Plain()
{
  static const Outcome plain = RunWith(std::nullopt);
  return plain;
}

std::string OldTable() { return BestScoreBytesOf(ArtworkDataFileBytes()); }

const char* NameOf(FileOperation operation)
{
  switch (operation) {
    case FileOperation::Open: return "Open";
    case FileOperation::Seek: return "Seek";
    case FileOperation::Read: return "Read";
    case FileOperation::Write: return "Write";
    case FileOperation::Sync: return "Sync";
    case FileOperation::Close: return "Close";
  }
  return "?";
}

// The errno each kind of operation fails with, and so its DOS number.
int ErrorFor(FileOperation operation)
{
  switch (operation) {
    case FileOperation::Open: return EMFILE;
    case FileOperation::Write: return ENOSPC;
    default: return EIO;
  }
}

// A fault, and the name its case is reported under (ReadFails2,
// WriteShort1).
struct FaultCase {
  FileFault Fault;
  std::string Name;
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.Name; }

FaultCase CaseOf(const FileFault& fault)
{
  return {fault, std::string(NameOf(fault.Operation)) + std::to_string(fault.Occurrence) +
                     (fault.Error == 0 ? "Short" : "Fails")};
}

// Every fault the run can meet: a count of the operations of a run without
// one says how many of each there are.
std::vector<FaultCase> EveryFault()
{
  const Outcome& plain = Plain();
  std::vector<FaultCase> faults;
  for (int kind = 0; kind < kFileOperations; ++kind) {
    const auto operation = static_cast<FileOperation>(kind);
    for (int n = 1; n <= plain.Done[static_cast<std::size_t>(kind)]; ++n) {
      faults.push_back(CaseOf({operation, n, ErrorFor(operation), 0}));
      if (operation == FileOperation::Read || operation == FileOperation::Write) {
        faults.push_back(CaseOf({operation, n, 0, 1}));  // one byte, then the rest
      }
    }
  }
  return faults;
}

TEST(FileFaults, ARunWithoutFaultsUsesEveryOperationAndSyncsTheTableOnce)
{
  const Outcome plain = RunWith(std::nullopt);
  EXPECT_EQ(plain.Status, 0) << plain.Console;
  for (int kind = 0; kind < kFileOperations; ++kind) {
    EXPECT_GT(plain.Done[static_cast<std::size_t>(kind)], 0) << NameOf(static_cast<FileOperation>(kind));
  }
  // Only the shutdown writes, once, and syncs what it wrote.
  EXPECT_EQ(plain.Done[static_cast<std::size_t>(FileOperation::Write)], 1);
  EXPECT_EQ(plain.Done[static_cast<std::size_t>(FileOperation::Sync)], 1);
  EXPECT_NE(BestScoreBytesOf(plain.File), OldTable());
}

class FileFaultAt : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FileFaultAt, EndsAsTheMachinesTableSaysAndLeavesTheOldOrTheNewTable)
{
  const FileFault fault = GetParam().Fault;
  const Outcome outcome = RunWith(fault);
  const Outcome& plain = Plain();

  if (fault.Error == 0) {
    // Carried on to its end: the run is the run without the fault.
    EXPECT_EQ(outcome.Status, 0) << outcome.Console;
    EXPECT_EQ(outcome.Console, "");
    EXPECT_EQ(outcome.File, plain.File);
    return;
  }
  const int dos = DosErrorFromErrno(fault.Error);
  EXPECT_EQ(outcome.Status, dos);
  char report[32];
  std::snprintf(report, sizeof report, "Runtime error %03d at ", dos);
  EXPECT_TRUE(std::regex_match(outcome.Console, std::regex(std::string(report) + "[0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
      << outcome.Console;
  // The standard timer and the text mode came back before the report.
  ASSERT_TRUE(outcome.Report.Reported);
  EXPECT_EQ(outcome.Report.Mode, VideoMode::Text80x25);
  EXPECT_EQ(outcome.Report.TimerCount, 65'536u);
  EXPECT_EQ(outcome.Report.TimerVector, &BiosTimerInterrupt);

  const std::string& file = outcome.File;
  const std::string& made = ArtworkDataFileBytes();
  ASSERT_EQ(file.size(), made.size());
  EXPECT_EQ(file.substr(0, BestScoreTableOffset), made.substr(0, BestScoreTableOffset));
  EXPECT_EQ(file.substr(BestScoreTableOffset + kBestScoreTableBytes),
            made.substr(BestScoreTableOffset + kBestScoreTableBytes));
  const std::string table = BestScoreBytesOf(file);
  const std::string newTable = BestScoreBytesOf(plain.File);
  EXPECT_TRUE(table == OldTable() || table == newTable) << "a mix of the old and the new table";
  // What was written is there once the write itself succeeded.
  const bool afterTheWrite = fault.Operation == FileOperation::Sync ||
                             (fault.Operation == FileOperation::Close &&
                              fault.Occurrence == plain.Done[static_cast<std::size_t>(FileOperation::Close)]);
  EXPECT_EQ(table, afterTheWrite ? newTable : OldTable());
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, FileFaultAt, ::testing::ValuesIn(EveryFault()), CaseName());

}  // namespace
}  // namespace tolvar::testing
