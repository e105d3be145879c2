// Whole sessions, from eight seeds and two times of day (one crossing
// midnight on the BIOS clock), held to what the program showed and wrote
// before the work on its speed: the recorded replay, the colour registers
// every 250 ms, screen memory every 10 s, a PNG snapshot every minute, the
// console, the exit status, the data file at the end, and the state of the
// timer, the tick counter and the BIOS clock as every wait began. Each part
// is compared by its digest with the digest the earlier build gave; a change
// that means to alter what the program does makes them anew, from the build
// before it, and says so.
//
// The same sessions also run with the timer interrupts served one by one
// (MachineConfig::InterruptBatches off); the state at every wait must be
// the same as with them served in batches.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

#include "common/session_recording.h"
#include "frame/program.h"
#include "host/common/display_image.h"
#include "host/headless/headless_host.h"
#include "imaging/png_file.h"
#include "machine/machine.h"
#include "players/autopilot.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {
namespace {

constexpr MachineTime kDacEveryNs = 250 * kNsPerMs;
constexpr MachineTime kScreenEveryNs = 10 * kNsPerSecond;
constexpr MachineTime kSnapEveryNs = 60 * kNsPerSecond;
// A won game lasts about 23 minutes of machine time.
constexpr MachineTime kSessionLimit = 3600 * kNsPerSecond;
constexpr std::uint32_t kNoon = 12 * 3600 * 1000;
// Two seconds before midnight: the menu's first wait crosses it.
constexpr std::uint32_t kBeforeMidnight = 24 * 3600 * 1000 - 2000;
// Play, the win box, the name (the table's scores are all 0), the table, leave.
constexpr std::string_view kSessionScript =
    "wait 2000\nkey s\nawait\nkey x\nawait\nkey Enter\nawait\nkey x\nawait\nkey d\n";

// FNV-1a, 64 bits.
class Digest {
 public:
  void Add(std::string_view bytes)
  {
    for (const char c : bytes) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001b3ULL;
    }
  }
  template <typename T>
  void AddValue(const T& value)
  {
    Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// What the timer, the tick counter and the clock hold as a wait begins.
struct WaitState {
  MachineTime Now;
  std::uint64_t Polls;
  std::uint64_t InterruptsServed;
  std::int64_t Raised;
  std::uint32_t TicksToday;
  std::int32_t TickAccumulator;
  std::uint16_t TickCount;
  bool MidnightPassed;
  bool InService;
  bool Held;
  friend bool operator==(const WaitState&, const WaitState&) = default;
};

void PrintTo(const WaitState& s, std::ostream* out)
{
  *out << "{at " << s.Now << " ns, wait " << s.Polls << ", " << s.InterruptsServed << " served, " << s.Raised
       << " raised, BIOS ticks " << s.TicksToday << (s.MidnightPassed ? " past midnight" : "") << ", TickCount "
       << s.TickCount << ", TickAccumulator " << s.TickAccumulator << (s.InService ? ", in service" : "")
       << (s.Held ? ", held" : "") << "}";
}

struct SessionDigests {
  std::uint64_t Replay = 0;
  std::uint64_t Dac = 0;
  std::uint64_t Screen = 0;
  std::uint64_t Snapshots = 0;
  std::uint64_t Console = 0;
  std::uint64_t DataFile = 0;
  std::uint64_t Waits = 0;
  int Status = -1;
  friend bool operator==(const SessionDigests&, const SessionDigests&) = default;
};

void PrintTo(const SessionDigests& d, std::ostream* out)
{
  char text[400];
  std::snprintf(text, sizeof text,
                "{0x%016llxULL, 0x%016llxULL, 0x%016llxULL, 0x%016llxULL, 0x%016llxULL, 0x%016llxULL, 0x%016llxULL, "
                "%d}",
                static_cast<unsigned long long>(d.Replay), static_cast<unsigned long long>(d.Dac),
                static_cast<unsigned long long>(d.Screen), static_cast<unsigned long long>(d.Snapshots),
                static_cast<unsigned long long>(d.Console), static_cast<unsigned long long>(d.DataFile),
                static_cast<unsigned long long>(d.Waits), d.Status);
  *out << text;
}

struct Session {
  SessionDigests Digests;
  int GamesWon = 0;
  std::vector<WaitState> Waits;
};

// The replay without its program line, which names the version.
std::string WithoutProgramLine(const std::string& replay)
{
  const std::size_t at = replay.find("\nprogram ");
  if (at == std::string::npos) return replay;
  const std::size_t end = replay.find('\n', at + 1);
  return replay.substr(0, at) + replay.substr(end);
}

// Runs `hook` at `first` and every `every` after it, for as long as the
// session goes on.
void Every(HeadlessHost& host, MachineTime first, MachineTime every, std::function<void(MachineLink&)> hook)
{
  host.At(first, [&host, first, every, hook](MachineLink& link) {
    hook(link);
    Every(host, first + every, every, hook);
  });
}

Session PlaySession(std::uint64_t seed, std::uint32_t timeOfDayMs, bool batches)
{
  TempDir folder;
  WriteFileBytes(folder / "TOLVAR.DAT", WithZeroScores(PatternDataFile()));
  Script script;
  std::string error;
  if (!ParseScript(kSessionScript, script, error)) throw std::invalid_argument(error);

  MachineConfig config;
  config.Seed = seed;
  config.StartTimeOfDayMs = timeOfDayMs;
  config.CurrentDirectory = folder.Path();
  config.InterruptBatches = batches;
  HeadlessOptions options;
  options.EchoConsole = false;
  options.TimeLimit = kSessionLimit;
  HeadlessHost host(std::move(script), options);
  SessionRecording recording;
  if (!recording.Start(folder / "session.replay", config, error)) throw std::runtime_error(error);

  Session session;
  Digest dac;
  Digest screen;
  Digest snapshots;
  Digest waits;
  Every(host, 0, kDacEveryNs, [&](MachineLink& link) {
    dac.Add({reinterpret_cast<const char*>(link.Display().Dac.data()), link.Display().Dac.size()});
  });
  Every(host, 0, kScreenEveryNs, [&](MachineLink& link) {
    const DisplayFrame frame = link.Display();
    screen.AddValue(frame.Mode);
    screen.Add({reinterpret_cast<const char*>(frame.Screen.data()), frame.Screen.size()});
  });
  Every(host, 0, kSnapEveryNs, [&](MachineLink& link) {
    const std::filesystem::path snap = folder / "snap.png";
    const std::string failure = WriteRgbPng(snap, RenderDisplay(link.Display()));
    if (!failure.empty()) throw std::runtime_error(failure);
    snapshots.Add(ReadFileBytes(snap));
  });

  Machine machine(host, config);
  Autopilot pilot;
  host.OnEveryWait([&](MachineLink& link, WaitReason reason) {
    const WaitState state{.Now = machine.Now(),
                          .Polls = machine.Polls(),
                          .InterruptsServed = machine.InterruptsServed(),
                          .Raised = machine.Timer.Raised,
                          .TicksToday = machine.Bios.TicksToday,
                          .TickAccumulator = TickAccumulator,
                          .TickCount = TickCount,
                          .MidnightPassed = machine.Bios.MidnightPassed,
                          .InService = machine.Interrupts.TimerInService,
                          .Held = machine.Interrupts.TimerHeld};
    session.Waits.push_back(state);
    waits.AddValue(state.Now);
    waits.AddValue(state.Polls);
    waits.AddValue(state.InterruptsServed);
    waits.AddValue(state.Raised);
    waits.AddValue(state.TicksToday);
    waits.AddValue(state.TickAccumulator);
    waits.AddValue(state.TickCount);
    waits.AddValue(state.MidnightPassed);
    pilot.OnWait(link, reason);
  });
  recording.Attach(machine);
  const int status = machine.Run(TolvarProgram);
  error = recording.Finish(machine, status);
  if (!error.empty()) throw std::runtime_error(error);
  session.GamesWon = pilot.Log().GamesWon;

  Digest replay;
  replay.Add(WithoutProgramLine(ReadFileBytes(folder / "session.replay")));
  Digest console;
  console.Add(host.ConsoleText());
  Digest dataFile;
  dataFile.Add(ReadFileBytes(folder / "TOLVAR.DAT"));
  session.Digests = {replay.Value(),  dac.Value(),      screen.Value(), snapshots.Value(),
                     console.Value(), dataFile.Value(), waits.Value(),  status};
  return session;
}

struct SessionCase {
  const char* Name;
  std::uint64_t Seed;
  std::uint32_t TimeOfDayMs;
  SessionDigests Expected;
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
  *out << c.Name << " (seed " << c.Seed << ", " << c.TimeOfDayMs << " ms after midnight)";
}

// The digests that the build before the batches, the palette's one call and
// the shorter walks gave.
const SessionCase kSessions[] = {
    {"Seed1Noon",
     1,
     kNoon,
     {0x64b7f6894b0eab33ULL, 0xb683e6c4990585beULL, 0xffb3452ce79ffc04ULL, 0xf14f9b8c086fd971ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xbd81773aeae6ba2aULL, 0}},
    {"Seed1BeforeMidnight",
     1,
     kBeforeMidnight,
     {0xdaff80e2e019643aULL, 0xb683e6c4990585beULL, 0xffb3452ce79ffc04ULL, 0xf14f9b8c086fd971ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x5043fced1dcdd981ULL, 0}},
    {"Seed2Noon",
     2,
     kNoon,
     {0x643818e59dfcca71ULL, 0xc754756d4392018fULL, 0xf01e0076dbbff343ULL, 0xf3959905c7c84673ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xcbcea04271a6410bULL, 0}},
    {"Seed2BeforeMidnight",
     2,
     kBeforeMidnight,
     {0xe3de9296a7534c5aULL, 0xc754756d4392018fULL, 0xf01e0076dbbff343ULL, 0xf3959905c7c84673ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x740e26389b9720f1ULL, 0}},
    {"Seed7Noon",
     7,
     kNoon,
     {0xe7c613f916a012abULL, 0xa910957a22c7c623ULL, 0x6f54b2afd17672fcULL, 0xc96d27b4049416f1ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x2e6a2a704e236b37ULL, 0}},
    {"Seed7BeforeMidnight",
     7,
     kBeforeMidnight,
     {0xfbc73fabcc932dd0ULL, 0xa910957a22c7c623ULL, 0x6f54b2afd17672fcULL, 0xc96d27b4049416f1ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xb9237a3a92ee6a14ULL, 0}},
    {"Seed11Noon",
     11,
     kNoon,
     {0xcc0b9a8f9e347d18ULL, 0x85d7d6d958ac0816ULL, 0x6518bfee2083fc03ULL, 0xc890110d8580e91bULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xb5c8c0b120cf4fcaULL, 0}},
    {"Seed11BeforeMidnight",
     11,
     kBeforeMidnight,
     {0x1f9cf74ddbe3218dULL, 0x85d7d6d958ac0816ULL, 0x6518bfee2083fc03ULL, 0xc890110d8580e91bULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x447634bc08200810ULL, 0}},
    {"Seed42Noon",
     42,
     kNoon,
     {0x69e80f5d0feb14e8ULL, 0x05c3173ee5752193ULL, 0x35fccd80a408aed0ULL, 0x5333fac06ac0133eULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x25e676198b722206ULL, 0}},
    {"Seed42BeforeMidnight",
     42,
     kBeforeMidnight,
     {0x36439cbcdb06ac39ULL, 0x05c3173ee5752193ULL, 0x35fccd80a408aed0ULL, 0x5333fac06ac0133eULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x99e107b6be1dc83bULL, 0}},
    {"Seed99Noon",
     99,
     kNoon,
     {0x2af00d08e922ac38ULL, 0x06eadd75a193fa3dULL, 0x4b8cca844bd68b75ULL, 0x877d9f8bef7fb096ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xb73be494b86de583ULL, 0}},
    {"Seed99BeforeMidnight",
     99,
     kBeforeMidnight,
     {0xf029ffd1a25ce0bfULL, 0x06eadd75a193fa3dULL, 0x4b8cca844bd68b75ULL, 0x877d9f8bef7fb096ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x7696d6e1f2bc6472ULL, 0}},
    {"Seed1234Noon",
     1234,
     kNoon,
     {0x84750b384a137290ULL, 0xbc673948ffa08179ULL, 0xf9c96528a7d81cebULL, 0x82f5330427a97988ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x8b590f0f994ba205ULL, 0}},
    {"Seed1234BeforeMidnight",
     1234,
     kBeforeMidnight,
     {0x857c322eed2b21d7ULL, 0xbc673948ffa08179ULL, 0xf9c96528a7d81cebULL, 0x82f5330427a97988ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xe81c4e498771c48dULL, 0}},
    {"Seed31337Noon",
     31337,
     kNoon,
     {0xc808fb703eeb9a01ULL, 0x864c05da78f1ba8bULL, 0x9e36142333a58501ULL, 0x044ff33ca204c904ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0xddbcc9e04630c74bULL, 0}},
    {"Seed31337BeforeMidnight",
     31337,
     kBeforeMidnight,
     {0xbe4e5247c83256f8ULL, 0x864c05da78f1ba8bULL, 0x9e36142333a58501ULL, 0x044ff33ca204c904ULL, 0xcbf29ce484222325ULL,
      0x7f6dc75f3450af87ULL, 0x74bd75cb5393630fULL, 0}},
};

class WholeSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WholeSessionTest, ShowsAndWritesWhatTheEarlierBuildDidWithInterruptsInBatchesOrOneByOne)
{
  const SessionCase& tested = GetParam();
  const Session batched = PlaySession(tested.Seed, tested.TimeOfDayMs, true);
  EXPECT_EQ(batched.Digests, tested.Expected);
  EXPECT_EQ(batched.Digests.Status, 0);
  EXPECT_EQ(batched.GamesWon, 1);

  const Session oneByOne = PlaySession(tested.Seed, tested.TimeOfDayMs, false);
  EXPECT_EQ(oneByOne.Digests, batched.Digests);
  ASSERT_EQ(oneByOne.Waits.size(), batched.Waits.size());
  for (std::size_t i = 0; i < batched.Waits.size(); ++i) {
    ASSERT_EQ(oneByOne.Waits[i], batched.Waits[i]) << "wait " << i;
  }
  // The session went past midnight on the BIOS clock where it began before it.
  EXPECT_EQ(batched.Waits.back().MidnightPassed, tested.TimeOfDayMs == kBeforeMidnight);
}

INSTANTIATE_TEST_SUITE_P(Sessions, WholeSessionTest, ::testing::ValuesIn(kSessions), CaseName());

}  // namespace
}  // namespace tolvar::testing
