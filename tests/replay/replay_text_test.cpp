// The replay's text: what the writer puts down for each kind of line, that
// the parser reads back the same replay, that every wait's lines are on
// disk as soon as the wait ends, and what the machine reports of its waits.
#include <gtest/gtest.h>

#include <vector>

#include "keys/key_names.h"
#include "machine/machine.h"
#include "replay/replay_parser.h"
#include "replay/replay_text.h"
#include "replay/replay_writer.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "tolvar_version.h"

namespace tolvar::testing {
namespace {

ReplayHeader SomeHeader(std::optional<std::uint64_t> seed)
{
  ReplayHeader header;
  header.ProgramVersion = kTolvarVersion;
  header.Seed = seed;
  header.HeapBytes = 300'000;
  header.StartTimeOfDayMs = 86'399'999;
  header.Artwork = "crc32:0badf00d";
  for (std::size_t i = 0; i < header.Table.size(); ++i) header.Table[i] = static_cast<std::uint8_t>(i * 7);
  return header;
}

const HandedInput kKeyS{HandedInput::Kind::Key, {115, 31}};
const HandedInput kUp{HandedInput::Kind::Key, {0, 72}};
const HandedInput kQuit{HandedInput::Kind::Quit, {}};

TEST(ReplayText, TheWriterPutsDownEachWaitAsItEndsAndTheParserReadsTheSameBack)
{
  TempDir dir;
  const std::filesystem::path path = dir / "a.replay";
  const ReplayHeader header = SomeHeader(18'446'744'073'709'551'615ull);
  std::string error;
  ReplayWriter writer;
  ASSERT_TRUE(writer.Open(path, header, error)) << error;
  const std::string headerText = ReadFileBytes(path);
  std::string expected = "tolvar-replay 1\nprogram ";
  expected += kTolvarVersion;
  expected += "\nseed 18446744073709551615\nheap 300000\ntime-of-day 86399999\nartwork crc32:0badf00d";
  EXPECT_EQ(headerText.substr(0, headerText.find("\ntable ")), expected);

  // Each wait is on disk when it ends, before the writer is closed: a
  // crash keeps it.
  const std::vector<HandedInput> two = {kKeyS, kUp};
  writer.WaitEnded(12, 1'000'000'000, two);
  const std::string keys = "key 12 1000000000 115 31\nkey 12 1000000000 0 72\n";
  EXPECT_EQ(ReadFileBytes(path).substr(headerText.size()), keys);
  writer.WaitEnded(13, 1'000'000'001, {});
  const std::vector<HandedInput> quit = {kQuit};
  writer.WaitEnded(20, 9'223'372'036'854'775'806, quit);
  EXPECT_EQ(ReadFileBytes(path).substr(headerText.size() + keys.size()),
            "wake 13 1000000001\nquit 20 9223372036854775806\n");
  ReplayTable endTable{};
  endTable[0] = 0xab;
  writer.End(20, 9'223'372'036'854'775'806, 255, endTable);
  EXPECT_EQ(writer.Error(), "");
  EXPECT_TRUE(ReadFileBytes(path).ends_with("\nend 20 9223372036854775806 255 ab" + std::string(558, '0') + "\n"));

  Replay replay;
  ReplayError bad;
  ASSERT_TRUE(ReadReplayFile(path, replay, bad)) << bad.Line << ": " << bad.Message;
  EXPECT_EQ(replay.Header.Seed, header.Seed);
  EXPECT_EQ(replay.Header.HeapBytes, header.HeapBytes);
  EXPECT_EQ(replay.Header.StartTimeOfDayMs, header.StartTimeOfDayMs);
  EXPECT_EQ(replay.Header.Artwork, header.Artwork);
  EXPECT_EQ(replay.Header.Table, header.Table);
  ASSERT_EQ(replay.Events.size(), 4u);
  EXPECT_EQ(replay.Events[0].What, ReplayEvent::Kind::Key);
  EXPECT_EQ(replay.Events[0].Key, kKeyS.Key);
  EXPECT_EQ(replay.Events[1].Key, kUp.Key);
  EXPECT_EQ(replay.Events[1].Poll, 12u);
  EXPECT_EQ(replay.Events[1].At, 1'000'000'000);
  EXPECT_EQ(replay.Events[1].Line, 9);
  EXPECT_EQ(replay.Events[2].What, ReplayEvent::Kind::Wake);
  EXPECT_EQ(replay.Events[2].At, 1'000'000'001);
  EXPECT_EQ(replay.Events[3].What, ReplayEvent::Kind::Quit);
  EXPECT_EQ(replay.End.Poll, 20u);
  EXPECT_EQ(replay.End.Status, 255);
  EXPECT_EQ(replay.End.Table, endTable);
}

TEST(ReplayText, AnEndWhoseTableCouldNotBeReadIsWrittenAsNoneAndDoesNotPlay)
{
  TempDir dir;
  const std::filesystem::path path = dir / "a.replay";
  std::string error;
  ReplayWriter writer;
  ASSERT_TRUE(writer.Open(path, SomeHeader(1), error)) << error;
  writer.End(3, 1'000, 0, std::nullopt);
  EXPECT_EQ(writer.Error(), "");
  EXPECT_TRUE(ReadFileBytes(path).ends_with("\nend 3 1000 0 none\n"));
  // Where it ends cannot be checked, so it is refused before it plays.
  Replay replay;
  ReplayError bad;
  EXPECT_FALSE(ReadReplayFile(path, replay, bad));
  EXPECT_EQ(bad.Line, 8);
  EXPECT_EQ(bad.Message,
            "the end line has no table ('none': the recording's data file could not be read when it ended), so where "
            "the replay ends cannot be checked: it does not play");
}

TEST(ReplayText, ClockSeedsCommentsBlankLinesAndCarriageReturnsAreRead)
{
  const std::string table(560, '0');
  std::string text = "tolvar-replay 1\r\nprogram ";
  text += kTolvarVersion;
  text += "\r\n# a player's note\n\nseed clock\nheap 589824\ntime-of-day 0\nartwork x\ntable ";
  text += table;
  text += "\nkey 1 0 0 0\n  # another\nend 1 0 0 ";
  text += table;
  Replay replay;
  ReplayError error;
  ASSERT_TRUE(ParseReplay(text, replay, error)) << error.Line << ": " << error.Message;
  EXPECT_FALSE(replay.Header.Seed);
  ASSERT_EQ(replay.Events.size(), 1u);
  EXPECT_EQ(replay.Events[0].Line, 10);
  EXPECT_EQ(replay.End.Line, 12);
  EXPECT_EQ(replay.End.Table, ReplayTable{});
}

// The page gives its CRC-32 in a number of its own: the text must be the
// desktop's, leading zeros and all.
TEST(ReplayText, TheArtworkFingerprintIsItsCrcInEightLowerCaseDigits)
{
  EXPECT_EQ(ArtworkFingerprint(0), "crc32:00000000");
  EXPECT_EQ(ArtworkFingerprint(0x0BADF00Du), "crc32:0badf00d");
  EXPECT_EQ(ArtworkFingerprint(0x557AA82Bu), "crc32:557aa82b");
  EXPECT_EQ(ArtworkFingerprint(0xFFFFFFFFu), "crc32:ffffffff");
}

TEST(ReplayText, AReplayThatCannotBeMadeIsReportedAndLeavesTheWriterQuiet)
{
  std::string error;
  ReplayWriter writer;
  EXPECT_FALSE(writer.Open("/nonexistent-folder/a.replay", SomeHeader(1), error));
  EXPECT_EQ(error, "the replay /nonexistent-folder/a.replay: cannot be written: no folder /nonexistent-folder");
  // Nothing is recorded, and the writer stays quiet afterwards (a full
  // disk: replay_files_test.cpp).
  const std::vector<HandedInput> key = {kKeyS};
  writer.WaitEnded(1, 0, key);
  writer.End(1, 0, 0, std::nullopt);
  EXPECT_EQ(writer.Error(), "");
}

// The machine tells its observer of every wait that brought input or
// ended early, numbered as MachineLink::Polls counts them, at the moment
// the wait ended.
struct WaitSeen {
  std::uint64_t Poll;
  MachineTime End;
  std::vector<HandedInput> Inputs;
};

class WaitLog final : public InputObserver {
 public:
  void WaitEnded(std::uint64_t poll, MachineTime end, std::span<const HandedInput> inputs) override
  {
    seen.push_back({poll, end, {inputs.begin(), inputs.end()}});
  }
  std::vector<WaitSeen> seen;
};

TEST(ReplayText, TheMachineReportsEachWaitWithInputAtItsEndAndNumberedAsItsHostSawIt)
{
  const TempDir dir(TempDir::Name::OneWord);  // named in the script
  WritePatternDataFile(dir / "TOLVAR.DAT");
  WaitLog log;
  std::vector<std::uint64_t> pollsAtKeys;
  RunSetup setup;
  setup.Config.Seed = 1;
  setup.Prepare = [&](HeadlessHost& host, Machine& machine) {
    machine.ObserveInput(&log);
    // Two keys in one wait, then a snapshot that wakes a wait early.
    host.At(MsToNs(1500), [&](MachineLink& link) {
      pollsAtKeys.push_back(link.Polls());
      link.PressKey(KeystrokeForCharacter('c'));
      link.PressKey(KeystrokeForCharacter('x'));
    });
  };
  // (The snapshot's path is the process's, not the machine's folder's.)
  const std::string script = "wait 3000\nsnap " + (dir / "a.png").string() + "\nwait 3000\nkey d\nwait 2000\n";
  const ProgramRun run = RunProgramIn(dir.Path(), script, setup);
  EXPECT_EQ(run.Status, 0);

  ASSERT_GE(log.seen.size(), 3u);
  const WaitSeen& keys = log.seen[0];
  EXPECT_EQ(keys.Poll, pollsAtKeys.at(0));
  EXPECT_EQ(keys.End, MsToNs(1500));
  ASSERT_EQ(keys.Inputs.size(), 2u);
  EXPECT_EQ(keys.Inputs[1].Key, KeystrokeForCharacter('x'));
  const WaitSeen& snap = log.seen[1];
  EXPECT_GT(snap.Poll, keys.Poll);
  EXPECT_EQ(snap.End, MsToNs(3000));
  EXPECT_TRUE(snap.Inputs.empty());
  const WaitSeen& d = log.seen[2];
  EXPECT_EQ(d.End, MsToNs(6000));
  ASSERT_EQ(d.Inputs.size(), 1u);
  EXPECT_EQ(d.Inputs[0].Key, KeystrokeForCharacter('d'));
}

}  // namespace
}  // namespace tolvar::testing
