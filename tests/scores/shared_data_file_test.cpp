// Two programs on one data file, each in a process of its own: both read
// the table at start-up, each adds a score, and whichever closes last
// keeps the other's score too, each where the game places it. And a
// program's shutdown waits for the lock of another program that is writing
// its own table, and then takes that table as it found it. And a data file
// replaced whole while a game ends (tolvar-data relabel, make --force):
// the game's score is in the file at the name afterwards, whichever of the
// two takes the lock first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "frame/program.h"
#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "machine/dos_errors.h"
#include "machine/machine.h"
#include "players/autopilot.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/parsed_script.h"
#include "support/run_program.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "tolvar-data/art/language.h"

namespace tolvar::testing {
namespace {

// The autopilot wins every game it plays to the end.
constexpr std::uint16_t kWin = 2250;
// Far longer than a program needs to reach its menu or its end.
constexpr auto kLongestWait = std::chrono::seconds(60);

// The headless host, which holds the program at its first wait for a key
// (the menu, with the table read) until the test lets it go on.
class HeldAtMenu final : public Host {
 public:
  HeldAtMenu(HeadlessHost& inner, int ready, int go) : inner_(inner), ready_(ready), go_(go) {}
  MachineTime Now() override { return inner_.Now(); }
  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override
  {
    if (!held_ && reason == WaitReason::Key) {
      held_ = true;
      char byte = 'r';
      if (write(ready_, &byte, 1) != 1 || read(go_, &byte, 1) != 1) _exit(3);
    }
    inner_.WaitUntil(deadline, reason, machine);
  }
  int ConsoleWrite(std::string_view bytes) override { return inner_.ConsoleWrite(bytes); }

 private:
  HeadlessHost& inner_;
  int ready_;
  int go_;
  bool held_ = false;
};

// One game, steered by the autopilot until it has `steerUntil` points
// (then the snake runs into what lies ahead), the name typed, and D.
[[noreturn]] void PlayInChild(const std::filesystem::path& folder, const std::string& name, std::uint16_t steerUntil,
                              int ready, int go)
{
  HeadlessHost inner(
      ParsedScript("await\nkey s\nawait\nkey x\nawait\ntype " + name + "\nkey Enter\nawait\nkey x\nawait\nkey d\n"),
      {.EchoConsole = false});
  Autopilot pilot;
  inner.OnEveryWait([&pilot, steerUntil](MachineLink& link, WaitReason reason) {
    if (GameState.Score < steerUntil) pilot.OnWait(link, reason);
  });
  HeldAtMenu host(inner, ready, go);
  Machine machine(host, MachineConfig{.Seed = 11, .CurrentDirectory = folder});
  _exit(machine.Run(TolvarProgram));
}

// A program in a process of its own on the data file of `folder`.
class HeldProgram {
 public:
  HeldProgram(const std::filesystem::path& folder, const std::string& name, std::uint16_t steerUntil)
  {
    int ready[2];
    int go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(go[1]);
      PlayInChild(folder, name, steerUntil, ready[1], go[0]);
    }
    close(ready[1]);
    close(go[0]);
    ready_ = ready[0];
    go_ = go[1];
  }
  ~HeldProgram()
  {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(ready_);
    close(go_);
  }
  HeldProgram(const HeldProgram&) = delete;
  HeldProgram& operator=(const HeldProgram&) = delete;

  pid_t Pid() const { return pid_; }
  // True once the program is at its menu.
  bool AtMenu()
  {
    char byte = 0;
    return read(ready_, &byte, 1) == 1;
  }
  void LetGo()
  {
    const char byte = 'g';
    if (write(go_, &byte, 1) != 1) ADD_FAILURE() << "the program is gone";
  }
  // Its exit status, once it has ended; -1 when it was killed.
  int Ended()
  {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Whether it has ended, without waiting; its status in `status`.
  bool HasEnded(int& status)
  {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    pid_ = -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }

 private:
  pid_t pid_ = -1;
  int ready_ = -1;
  int go_ = -1;
};

struct Row {
  std::string Name;
  std::uint16_t Score = 0;
};

std::vector<Row> RowsOf(const std::string& dataFile)
{
  std::vector<Row> rows;
  for (const BestScoreEntry& entry : BestScoresOf(dataFile)) rows.push_back({entry.Name.Str(), entry.Score});
  return rows;
}

using TableNames = std::array<const char*, kBestScoreEntries>;

std::vector<std::string> NamesOf(const std::vector<Row>& rows)
{
  std::vector<std::string> names;
  for (const Row& row : rows) names.push_back(row.Name);
  return names;
}

std::vector<std::string> NamesOf(const TableNames& table) { return {table.begin(), table.end()}; }

// The artwork's own table, names in code page 437.
constexpr TableNames kArtworkNames = {"Zo\x89", "Ren\x82",   "Daan",  "\x8fngstr\x94m", "Sanne",
                                      "Bram",   "No\x89lle", "Joost", "Fran\x87oise",   "Femke"};

// Ann steers to about 300 points or wins; Bea wins. One of them closes
// first, the other last.
struct SharedCase {
  const char* Name;
  std::uint16_t AnnSteersUntil;
  bool AnnClosesFirst;
  TableNames Names;  // the table at the end
};

void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.Name; }

const SharedCase kSharedCases[] = {
    {"TheBetterScoreClosesLast",
     300,
     true,
     {"BEA", "Zo\x89", "Ren\x82", "Daan", "\x8fngstr\x94m", "ANN", "Sanne", "Bram", "No\x89lle", "Joost"}},
    {"TheBetterScoreClosesFirst",
     300,
     false,
     {"BEA", "Zo\x89", "Ren\x82", "Daan", "\x8fngstr\x94m", "ANN", "Sanne", "Bram", "No\x89lle", "Joost"}},
    // Of equal scores the one placed first stays above: the first to close.
    {"EqualScoresTheFirstToCloseAbove",
     kWin,
     false,
     {"BEA", "ANN", "Zo\x89", "Ren\x82", "Daan", "\x8fngstr\x94m", "Sanne", "Bram", "No\x89lle", "Joost"}},
    {"EqualScoresTheOtherOrder",
     kWin,
     true,
     {"ANN", "BEA", "Zo\x89", "Ren\x82", "Daan", "\x8fngstr\x94m", "Sanne", "Bram", "No\x89lle", "Joost"}},
};

class SharedDataFileTest : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedDataFileTest, TheOneThatClosesLastKeepsTheOthersScore)
{
  const SharedCase& c = GetParam();
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  ASSERT_EQ(NamesOf(RowsOf(ReadFileBytes(dir / "TOLVAR.DAT"))), NamesOf(kArtworkNames));

  // "ANN" and "BEA": no menu key among their letters, in case a score
  // did not qualify and they reached the menu.
  HeldProgram ann(dir.Path(), "ANN", c.AnnSteersUntil);
  HeldProgram bea(dir.Path(), "BEA", kWin);
  ASSERT_TRUE(ann.AtMenu());
  ASSERT_TRUE(bea.AtMenu());
  HeldProgram& first = c.AnnClosesFirst ? ann : bea;
  HeldProgram& last = c.AnnClosesFirst ? bea : ann;
  first.LetGo();
  ASSERT_EQ(first.Ended(), 0);
  last.LetGo();
  ASSERT_EQ(last.Ended(), 0);

  const std::vector<Row> rows = RowsOf(ReadFileBytes(dir / "TOLVAR.DAT"));
  EXPECT_EQ(NamesOf(rows), NamesOf(c.Names));
  for (const Row& row : rows) {
    if (row.Name == "BEA") {
      EXPECT_EQ(row.Score, kWin);
    } else if (row.Name == "ANN") {
      // Between Ångström's 350 and Sanne's 280, or the win.
      EXPECT_TRUE(row.Score == kWin || (row.Score > 280 && row.Score < 350)) << row.Score;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SharedDataFileTest, ::testing::ValuesIn(kSharedCases), CaseName());

// Another program's shutdown, written in place through `fd` while the
// test holds the lock: its own entry, HELD with 1000 points, at the top of
// the table the file holds.
bool WriteHeldOnTop(int fd, const std::filesystem::path& dataFile)
{
  std::string file = ReadFileBytes(dataFile);
  BestScoreTable table = BestScoresOf(file);
  std::copy_backward(table.begin(), table.end() - 1, table.end());
  table[0].Name = ShortString<kNameCapacity>::From("HELD");
  table[0].Score = 1000;
  PutBestScores(file, table);
  return pwrite(fd, file.data() + BestScoreTableOffset, kBestScoreTableBytes, BestScoreTableOffset) ==
         static_cast<ssize_t>(kBestScoreTableBytes);
}

// Whether the process waits for a lock on a file (the system's table of
// locks shows it with an arrow before the lock it waits for).
bool WaitsForAFileLock(pid_t pid)
{
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string number;
    std::string arrow;
    std::string kind;
    std::string mode;
    std::string access;
    std::string owner;
    words >> number >> arrow >> kind >> mode >> access >> owner;
    if (arrow == "->" && kind == "FLOCK" && owner == std::to_string(pid)) return true;
  }
  return false;
}

// Until `pid` waits for a file's lock; false when `ended` says it ended
// first (the program took no lock).
template <typename Ended>
bool UntilItWaitsForALock(pid_t pid, Ended ended)
{
  const auto start = std::chrono::steady_clock::now();
  while (!WaitsForAFileLock(pid)) {
    if (ended()) return false;
    if (std::chrono::steady_clock::now() - start > kLongestWait) {
      ADD_FAILURE() << "the program never came to the lock";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The data file's lock, held by the test as another program's.
class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& file) : fd_(open(file.c_str(), O_RDWR | O_CLOEXEC))
  {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) ADD_FAILURE() << "the test could not lock " << file;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  int Fd() const { return fd_; }
  void Release()
  {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Lets the program go on to its shutdown and returns once that waits for
// a file's lock; false, said as a failure, when it ended without waiting.
bool LetGoUntilItWaitsForALock(HeldProgram& program)
{
  program.LetGo();
  int status = -1;
  bool ended = false;
  if (UntilItWaitsForALock(program.Pid(), [&] { return ended = program.HasEnded(status); })) return true;
  if (ended) ADD_FAILURE() << "the program wrote its table without waiting for the lock (" << status << ")";
  return false;
}

TEST(SharedDataFile, AShutDownWaitsForAnothersLockAndTakesTheTableItLeft)
{
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "the system does not show its file locks";
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  HeldProgram bea(dir.Path(), "BEA", kWin);
  ASSERT_TRUE(bea.AtMenu());

  // Another program's shutdown: it holds the lock while it reads and
  // writes its table, which has an entry of its own at the top.
  HeldLock other(dir / "TOLVAR.DAT");
  ASSERT_TRUE(LetGoUntilItWaitsForALock(bea));
  ASSERT_TRUE(WriteHeldOnTop(other.Fd(), dir / "TOLVAR.DAT"));
  other.Release();
  ASSERT_EQ(bea.Ended(), 0);

  const TableNames expected = {"BEA",   "HELD", "Zo\x89",    "Ren\x82", "Daan", "\x8fngstr\x94m",
                               "Sanne", "Bram", "No\x89lle", "Joost"};
  EXPECT_EQ(NamesOf(RowsOf(ReadFileBytes(dir / "TOLVAR.DAT"))), NamesOf(expected));
}

const TableNames kBeaOnTop = {"BEA",   "Zo\x89", "Ren\x82",   "Daan",  "\x8fngstr\x94m",
                              "Sanne", "Bram",   "No\x89lle", "Joost", "Fran\x87oise"};

// The file as tolvar-data relabel --language en makes it of the Dutch
// artwork, with `table`'s names.
void ExpectEnglishWithNames(const std::string& file, const TableNames& names)
{
  EXPECT_EQ(NamesOf(RowsOf(file)), NamesOf(names));
  std::string english = ArtworkDataFileBytes(art::Language::English);
  PutBestScores(english, BestScoresOf(file));
  EXPECT_TRUE(file == english) << "the file is not the English artwork";
}

TEST(SharedDataFile, AShutDownThatWaitedWritesIntoTheFileRenamedInMeanwhile)
{
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "the system does not show its file locks";
  TempDir dir;
  const std::filesystem::path data = dir / "TOLVAR.DAT";
  WriteArtworkDataFile(data);
  HeldProgram bea(dir.Path(), "BEA", kWin);
  ASSERT_TRUE(bea.AtMenu());

  // What a program that replaces the file does: under the old file's
  // lock, a new file (another table, other pictures) renamed in.
  HeldLock held(data);
  ASSERT_TRUE(LetGoUntilItWaitsForALock(bea));
  std::string replacement = ArtworkDataFileBytes(art::Language::English);
  BestScoreTable table = BestScoresOf(replacement);
  table[0].Name = ShortString<kNameCapacity>::From("NEW");
  table[0].Score = 1000;
  PutBestScores(replacement, table);
  WriteFileBytes(dir / "new.dat", replacement);
  std::filesystem::rename(dir / "new.dat", data);
  held.Release();
  ASSERT_EQ(bea.Ended(), 0);

  const std::string file = ReadFileBytes(data);
  const TableNames expected = {"BEA",   "NEW",  "Ren\x82",   "Daan",  "\x8fngstr\x94m",
                               "Sanne", "Bram", "No\x89lle", "Joost", "Fran\x87oise"};
  ExpectEnglishWithNames(file, expected);
}

TEST(SharedDataFile, AShutDownWhoseFileWasRemovedWhileItWaitedStopsWithTheOpensError)
{
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "the system does not show its file locks";
  TempDir dir;
  const std::filesystem::path data = dir / "TOLVAR.DAT";
  WriteArtworkDataFile(data);
  HeldProgram bea(dir.Path(), "BEA", kWin);
  ASSERT_TRUE(bea.AtMenu());
  HeldLock held(data);
  ASSERT_TRUE(LetGoUntilItWaitsForALock(bea));
  std::filesystem::remove(data);
  held.Release();
  // Runtime error 2, file not found: not a success with the table written
  // into a file that no longer has a name.
  EXPECT_EQ(bea.Ended(), kDosFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(data));
}

// A data-tool command that replaces the file, while the test holds its
// lock and writes a table into it in place, as a game's shutdown does.
struct ReplacingCommand {
  const char* Name;
  std::vector<std::string> Arguments;  // the file's name last
  bool KeepsTheTable;                  // relabel does; make --force writes its own
};

void PrintTo(const ReplacingCommand& c, std::ostream* out) { *out << c.Name; }

const ReplacingCommand kReplacingCommands[] = {
    {"Relabel", {"relabel", "--language", "en", "TOLVAR.DAT"}, true},
    {"MakeWithForce", {"make", "--language", "en", "--force", "TOLVAR.DAT"}, false},
};

class ReplacingCommandTest : public ::testing::TestWithParam<ReplacingCommand> {};

TEST_P(ReplacingCommandTest, WaitsForTheLockOfTheFileItReplaces)
{
  const ReplacingCommand& c = GetParam();
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "the system does not show its file locks";
  TempDir dir;
  const std::filesystem::path data = dir / "TOLVAR.DAT";
  WriteArtworkDataFile(data);
  HeldLock held(data);
  ChildSetup setup{.Arguments = {TOLVAR_DATA_PATH}, .Folder = dir.Path(), .Errors = dir / "errors"};
  setup.Arguments.insert(setup.Arguments.end(), c.Arguments.begin(), c.Arguments.end());
  ChildProcess tool(setup);
  EXPECT_TRUE(UntilItWaitsForALock(tool.Pid(), [&] { return !tool.Running(); }))
      << "tolvar-data replaced the file without waiting for its lock";

  // The other program's table, written in place while the tool waits.
  ASSERT_TRUE(WriteHeldOnTop(held.Fd(), data));
  held.Release();
  ASSERT_EQ(tool.Wait().Status, 0) << ReadFileBytes(dir / "errors");

  const std::string after = ReadFileBytes(data);
  if (c.KeepsTheTable) {
    ExpectEnglishWithNames(after, {"HELD", "Zo\x89", "Ren\x82", "Daan", "\x8fngstr\x94m", "Sanne", "Bram", "No\x89lle",
                                   "Joost", "Fran\x87oise"});
  } else {
    EXPECT_TRUE(after == ArtworkDataFileBytes(art::Language::English)) << "not the file make writes";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReplacingCommandTest, ::testing::ValuesIn(kReplacingCommands), CaseName());

// A game's shutdown and tolvar-data relabel at once: both wait for the
// lock the test holds; one of them is stopped (SIGSTOP) while the test
// gives the lock up, so that the other takes it first.
struct RelabelCase {
  const char* Name;
  bool GameFirst;
};

void PrintTo(const RelabelCase& c, std::ostream* out) { *out << c.Name; }

const RelabelCase kRelabelCases[] = {
    // The game writes into the old file, which relabel then reads.
    {"TheGameFirst", true},
    // Relabel renames its file in while the game waits on the old one's lock.
    {"RelabelFirst", false},
};

class RelabelWhileAGameEndsTest : public ::testing::TestWithParam<RelabelCase> {};

TEST_P(RelabelWhileAGameEndsTest, TheGamesScoreIsInTheRelabelledFile)
{
  const RelabelCase& c = GetParam();
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "the system does not show its file locks";
  TempDir dir;
  const std::filesystem::path data = dir / "TOLVAR.DAT";
  WriteArtworkDataFile(data);
  HeldProgram bea(dir.Path(), "BEA", kWin);
  ASSERT_TRUE(bea.AtMenu());
  HeldLock held(data);
  ASSERT_TRUE(LetGoUntilItWaitsForALock(bea));
  if (!c.GameFirst) kill(bea.Pid(), SIGSTOP);
  ChildProcess tool({.Arguments = {TOLVAR_DATA_PATH, "relabel", "--language", "en", "TOLVAR.DAT"},
                     .Folder = dir.Path(),
                     .Errors = dir / "errors"});
  const bool toolWaits = UntilItWaitsForALock(tool.Pid(), [&] { return !tool.Running(); });
  EXPECT_TRUE(toolWaits) << "relabel replaced the file without waiting for its lock";
  if (c.GameFirst && toolWaits) tool.Signal(SIGSTOP);
  held.Release();

  if (c.GameFirst) {
    ASSERT_EQ(bea.Ended(), 0);
    tool.Signal(SIGCONT);
    ASSERT_EQ(tool.Wait().Status, 0) << ReadFileBytes(dir / "errors");
  } else {
    ASSERT_EQ(tool.Wait().Status, 0) << ReadFileBytes(dir / "errors");
    kill(bea.Pid(), SIGCONT);
    ASSERT_EQ(bea.Ended(), 0);
  }
  ExpectEnglishWithNames(ReadFileBytes(data), kBeaOnTop);
}

INSTANTIATE_TEST_SUITE_P(Table, RelabelWhileAGameEndsTest, ::testing::ValuesIn(kRelabelCases), CaseName());

// A session recorded while another program adds a score to the same file
// (written while the recording's shutdown waits for the lock): the file
// keeps both scores, and the replay still ends on its own end line, since
// that line holds the table this session left, not the other's score.
TEST(SharedDataFile, ARecordingBesideAnotherProgramEndsOnItsOwnTable)
{
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "the system does not show its file locks";
  TempDir dir;
  const std::filesystem::path data = dir / "TOLVAR.DAT";
  WriteArtworkDataFile(data);
  WriteFileBytes(dir / "session.txt",
                 "await\nkey s\nawait\nkey x\nawait\ntype BEA\nkey Enter\nawait\nkey x\nawait\nkey d\n");
  HeldLock held(data);
  ChildProcess run({.Arguments = {TOLVAR_RUN_PATH, "--seed", "11", "--autopilot", "--script", "session.txt", "--record",
                                  "game.replay"},
                    .Folder = dir.Path(),
                    .Errors = dir / "errors"});
  ASSERT_TRUE(UntilItWaitsForALock(run.Pid(), [&] { return !run.Running(); }))
      << "the recording ended without waiting for the lock: " << ReadFileBytes(dir / "errors");
  ASSERT_TRUE(WriteHeldOnTop(held.Fd(), data));
  held.Release();
  ASSERT_EQ(run.Wait().Status, 0) << ReadFileBytes(dir / "errors");
  EXPECT_EQ(NamesOf(RowsOf(ReadFileBytes(data))),
            NamesOf(TableNames{"BEA", "HELD", "Zo\x89", "Ren\x82", "Daan", "\x8fngstr\x94m", "Sanne", "Bram",
                               "No\x89lle", "Joost"}));

  const ChildEnd replayed = RunProgram(
      {.Arguments = {TOLVAR_RUN_PATH, "--replay", "game.replay"}, .Folder = dir.Path(), .Errors = dir / "replayed"},
      kLongestWait);
  EXPECT_EQ(replayed.Status, 0) << ReadFileBytes(dir / "replayed");
}

}  // namespace
}  // namespace tolvar::testing
