// Several whole games won by tolvar-run's autopilot, recorded with
// --record and played back with --replay: at a table of moments (in fades,
// in steps, in the name entry, across a change of level) the replay shows
// the very screen memory and colour registers that the session showed
// when it was played, and it leaves the same data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "datafile/layout.h"
#include "game/game_state.h"
#include "machine/palette.h"
#include "players/autopilot.h"
#include "replay/replay_parser.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

constexpr std::uint64_t kSeed = 7;
// Three games, each won by the autopilot and entered into a table of
// zeros under a name; the last name has a letter of code page 437's own.
constexpr const char* kSession =
    "wait 1000\nkey s\nawait\nkey Enter\nawait\ntype Ann\nkey Enter\nawait\nkey x\n"
    "await\nwait 500\nkey s\nawait\nkey Enter\nawait\ntype Bob\nkey Enter\nawait\nkey x\n"
    "await\nwait 500\nkey s\nawait\nkey Enter\nawait\ntype Zoë\nkey Enter\nawait\nkey x\n"
    "await\nkey d\n";
constexpr MachineTime kFadeHalfwayNs = MsToNs(450);

struct Capture {
  std::string Screen;
  std::string Dac;
};

// When things happened in the session, found by watching it in-process.
struct SessionTimes {
  std::vector<MachineTime> GameStarts;  // the S keys
  MachineTime FirstLevelTwo = 0;        // the first wait that saw level 2
  MachineTime SecondLetterOfZoe = 0;
  MachineTime TableAfterZoe = 0;
};

// The session, as tolvar-run recorded it and played it back, and as it
// played in-process with the captures taken at their moments.
struct Sessions {
  std::string RecordedText;
  Replay Recorded;
  std::string DataAfterRecording;
  std::string DataAfterReplay;
  int ReplayStatus = -1;
  std::string ReplayOutput;
  SessionTimes Times;
  std::map<std::string, MachineTime> Moments;
  std::map<std::string, Capture> Played;
  std::map<std::string, Capture> Replayed;
};

// Moments named by what they show.
std::map<std::string, MachineTime> MomentsOf(const SessionTimes& t)
{
  const MachineTime s1 = t.GameStarts.at(0);
  const MachineTime s2 = t.GameStarts.at(1);
  return {
      {"MenuFadingIn", kFadeHalfwayNs},
      {"MenuShown", s1 - MsToNs(10)},
      {"MenuFadingOut", s1 + kFadeHalfwayNs},
      {"GameFadingIn", s1 + MsToNs(910) + kFadeHalfwayNs},
      {"GameStepping", s1 + MsToNs(5000)},
      {"GameSteppingOn", s1 + MsToNs(5131)},
      {"LevelOneSteps", t.FirstLevelTwo - MsToNs(2000)},
      {"LevelChangeFadingOut", t.FirstLevelTwo + kFadeHalfwayNs},
      {"LevelChangeFadingIn", t.FirstLevelTwo + MsToNs(910) + kFadeHalfwayNs},
      {"LevelTwoSteps", t.FirstLevelTwo + MsToNs(4000)},
      {"SecondGameStepping", s2 + MsToNs(60'000)},
      {"NameEntryAfterOneLetter", t.SecondLetterOfZoe},
      {"TableWithTheThirdName", t.TableAfterZoe},
  };
}

ReplayTable TableOf(const std::string& dataFile)
{
  static_assert(kReplayTableBytes == kBestScoreTableBytes);
  const std::string bytes = BestScoreBytesOf(dataFile);
  ReplayTable table{};
  std::copy(bytes.begin(), bytes.end(), table.begin());
  return table;
}

// The session in-process, with the autopilot, watched; with `moments`
// each captured at its time.
SessionTimes PlayInProcess(const Replay& recorded, const std::map<std::string, MachineTime>& moments,
                           std::map<std::string, Capture>& captures)
{
  TempDir dir;
  WriteFileBytes(dir / "TOLVAR.DAT", WithZeroScores(PatternDataFile()));
  SessionTimes times;
  Autopilot pilot;
  RunSetup setup;
  setup.Config = SessionConfig(recorded.Header);
  setup.Prepare = [&](HeadlessHost& host, Machine& machine) {
    host.OnEveryWait([&](MachineLink& link, WaitReason reason) {
      pilot.OnWait(link, reason);
      if (times.FirstLevelTwo == 0 && GameState.Level == 2) times.FirstLevelTwo = machine.Now();
    });
    for (const auto& moment : moments) {
      host.At(moment.second, [&captures, name = moment.first, &machine](MachineLink&) {
        const DisplayFrame frame = machine.Display();
        captures[name] = {std::string(frame.Screen.begin(), frame.Screen.end()),
                          std::string(frame.Dac.begin(), frame.Dac.end())};
      });
    }
  };
  const ProgramRun run = RunProgramIn(dir.Path(), kSession, setup);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(BestScoreBytesOf(ReadFileBytes(dir / "TOLVAR.DAT")),
            std::string(recorded.End.Table->begin(), recorded.End.Table->end()))
      << "the in-process session is not the one tolvar-run recorded";
  return times;
}

const Sessions& TheSessions()
{
  static const Sessions sessions = [] {
    Sessions s;
    TempDir dir;
    WriteFileBytes(dir / "TOLVAR.DAT", WithZeroScores(PatternDataFile()));
    WriteFileBytes(dir / "session.txt", kSession);
    const RunnerResult recording = RunRunner(
        dir, {"--seed", std::to_string(kSeed), "--autopilot", "--script", "session.txt", "--record", "game.replay"});
    EXPECT_EQ(recording.Status, 0) << recording.Output;
    EXPECT_NE(recording.Output.find("3 games started, 3 won"), std::string::npos) << recording.Output;
    s.RecordedText = ReadFileBytes(dir / "game.replay");
    s.DataAfterRecording = ReadFileBytes(dir / "TOLVAR.DAT");
    ReplayError error;
    EXPECT_TRUE(ParseReplay(s.RecordedText, s.Recorded, error)) << error.Line << ": " << error.Message;
    if (!s.Recorded.End.Table) return s;

    for (const ReplayEvent& event : s.Recorded.Events) {
      if (event.What != ReplayEvent::Kind::Key) continue;
      if (event.Key.Code == 's') s.Times.GameStarts.push_back(event.At);
      // ë, the second letter of the third name, then the x after it.
      if (event.Key.Code == 137) s.Times.SecondLetterOfZoe = event.At;
      if (event.Key.Code == 'x') s.Times.TableAfterZoe = event.At;
    }
    std::map<std::string, Capture> none;
    s.Times.FirstLevelTwo = PlayInProcess(s.Recorded, {}, none).FirstLevelTwo;
    s.Moments = MomentsOf(s.Times);
    PlayInProcess(s.Recorded, s.Moments, s.Played);

    // The replay on a data file of another table: it plays on a copy with
    // its own, and the player's file stays as it was.
    TempDir replayDir;
    WriteFileBytes(replayDir / "TOLVAR.DAT", PatternDataFile());
    WriteFileBytes(replayDir / "game.replay", s.RecordedText);
    std::vector<std::pair<MachineTime, std::string>> inOrder;
    for (const auto& [name, at] : s.Moments) inOrder.emplace_back(at, name);
    std::sort(inOrder.begin(), inOrder.end());
    std::string script;
    MachineTime now = 0;
    for (const auto& [at, name] : inOrder) {
      const MachineTime step = at - now;
      script += "wait " + std::to_string(step / kNsPerMs) + "." +
                [&] {
                  std::string fraction = std::to_string(step % kNsPerMs);
                  return std::string(6 - fraction.size(), '0') + fraction;
                }() +
                "\nscreen " + name + ".scr\ndac " + name + ".dac\n";
      now = at;
    }
    WriteFileBytes(replayDir / "look.txt", script);
    const RunnerResult replay = RunRunner(replayDir, "--replay game.replay --script look.txt");
    s.ReplayStatus = replay.Status;
    s.ReplayOutput = replay.Output;
    s.DataAfterReplay = ReadFileBytes(replayDir / "TOLVAR.DAT");
    for (const auto& [name, at] : s.Moments) {
      s.Replayed[name] = {ReadFileBytes(replayDir / (name + ".scr")), ReadFileBytes(replayDir / (name + ".dac"))};
    }
    return s;
  }();
  return sessions;
}

TEST(AutopilotReplay, ThePlaybackEndsAsTheSessionDidAndLeavesThePlayersDataFileAsItWas)
{
  const Sessions& s = TheSessions();
  EXPECT_EQ(s.ReplayStatus, 0) << s.ReplayOutput;
  EXPECT_EQ(s.ReplayOutput, "");
  EXPECT_GT(s.Recorded.End.At, 3 * 1000 * kNsPerSecond) << "three whole games";
  // Status 0: it ended with the recorded table, on its copy.
  EXPECT_TRUE(s.DataAfterReplay == PatternDataFile()) << "the player's data file changed";
  ASSERT_TRUE(s.Recorded.End.Table);
  EXPECT_EQ(*s.Recorded.End.Table, TableOf(s.DataAfterRecording));
  EXPECT_NE(*s.Recorded.End.Table, s.Recorded.Header.Table) << "the games' scores entered the table";
  // D ended it, not a quit request.
  for (const ReplayEvent& event : s.Recorded.Events) EXPECT_NE(event.What, ReplayEvent::Kind::Quit) << event.Line;
}

struct Moment {
  const char* Name;
  // For a moment in a fade: a moment at which the colours are settled,
  // which it differs from (and from black).
  const char* SettledAt;
  friend void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.Name; }
};

class AutopilotReplayMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(AutopilotReplayMoment, ShowsTheScreenAndColoursTheSessionShowed)
{
  const Sessions& s = TheSessions();
  const std::string name = GetParam().Name;
  ASSERT_TRUE(s.Played.contains(name) && s.Replayed.contains(name)) << name;
  const Capture& played = s.Played.at(name);
  const Capture& replayed = s.Replayed.at(name);
  ASSERT_EQ(played.Screen.size(), kScreenBytes);
  ASSERT_EQ(played.Dac.size(), kPaletteBytes);
  EXPECT_TRUE(replayed.Screen == played.Screen) << "screen memory differs at " << s.Moments.at(name) << " ns";
  EXPECT_TRUE(replayed.Dac == played.Dac) << "colour registers differ at " << s.Moments.at(name) << " ns";

  if (const char* settled = GetParam().SettledAt) {
    EXPECT_NE(played.Dac, std::string(kPaletteBytes, '\0')) << "black, not in a fade";
    EXPECT_NE(played.Dac, s.Played.at(settled).Dac) << "settled, not in a fade";
  }
}

const Moment kMoments[] = {
    {"MenuFadingIn", "MenuShown"},
    {"MenuShown", nullptr},
    {"MenuFadingOut", "MenuShown"},
    {"GameFadingIn", "GameStepping"},
    {"GameStepping", nullptr},
    {"GameSteppingOn", nullptr},
    {"LevelOneSteps", nullptr},
    {"LevelChangeFadingOut", "LevelOneSteps"},
    {"LevelChangeFadingIn", "LevelTwoSteps"},
    {"LevelTwoSteps", nullptr},
    {"SecondGameStepping", nullptr},
    {"NameEntryAfterOneLetter", nullptr},
    {"TableWithTheThirdName", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Moments, AutopilotReplayMoment, ::testing::ValuesIn(kMoments), CaseName());

}  // namespace
}  // namespace tolvar::testing
