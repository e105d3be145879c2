// The headless host's timeline: scripted actions, awaits, and the end of a
// run when nothing more will come.
#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "keys/key_names.h"
#include "machine/delay.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/video.h"
#include "support/parsed_script.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

struct Seen {
  std::uint8_t Code;
  MachineTime At;
};
std::vector<Seen> gSeen;

// Reads keys; between the first two, it is busy for a while without
// waiting for a key.
void ReaderProgram()
{
  Machine& machine = CurrentMachine();
  for (int i = 0; i < 3; ++i) {
    const std::uint8_t code = ReadKeyCode();
    gSeen.push_back({code, machine.Now()});
    if (i == 0) DelayMs(5000);
  }
  ReadKeyCode();  // nothing more comes: the host asks to quit here
}

TEST(HeadlessHost, AnAwaitWaitsForTheProgramToWaitForAKey)
{
  gSeen.clear();
  HeadlessHost host(ParsedScript("wait 100\nkey a\nawait\nwait 20\nkey b\nawait\nkey c\n"), {.EchoConsole = false});
  Machine machine(host);
  EXPECT_EQ(machine.Run(ReaderProgram), 0);
  ASSERT_EQ(gSeen.size(), 3u);
  EXPECT_EQ(gSeen[0].Code, 'a');
  EXPECT_EQ(gSeen[0].At, MsToNs(100));
  // The program waited for a key again after its 5 s delay; 20 ms later b.
  EXPECT_EQ(gSeen[1].Code, 'b');
  EXPECT_EQ(gSeen[1].At, MsToNs(5120));
  EXPECT_EQ(gSeen[2].Code, 'c');
  EXPECT_EQ(gSeen[2].At, MsToNs(5120));
  EXPECT_TRUE(machine.QuitWasRequested());
}

void WaitsForOneKey() { ReadKeyCode(); }

void WaitsThenReadsAKey()
{
  DelayMs(10);
  gSeen.push_back({ReadKeyCode(), CurrentMachine().Now()});
}

// A time counted from an await is added to the moment the await was met;
// that sum wrapped round and the key came at once.
TEST(HeadlessHost, AnActionPastTheEndOfTimeAfterAnAwaitNeverComes)
{
  gSeen.clear();
  Script script;
  script.Actions.push_back({.What = ScriptAction::Kind::Await, .At = 0});
  script.Actions.push_back(
      {.What = ScriptAction::Kind::Keys, .At = kForever - 5, .Keys = {KeystrokeForCharacter('a')}});
  HeadlessHost host(std::move(script), {.TimeLimit = kForever, .EchoConsole = false});
  Machine machine(host);
  EXPECT_EQ(machine.Run(WaitsThenReadsAKey), kTimeLimitExitStatus);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(host.Now(), MsToNs(10));
}

TEST(HeadlessHost, TheRunEndsAfterTheScriptsLastWait)
{
  HeadlessHost host(ParsedScript("wait 2500\n"), {.EchoConsole = false});
  Machine machine(host);
  EXPECT_EQ(machine.Run(WaitsForOneKey), 0);
  EXPECT_TRUE(machine.QuitWasRequested());
  EXPECT_EQ(host.Now(), MsToNs(2500));
}

// Shows each key it reads in the screen's first pixel.
void ShowsItsKeys()
{
  for (;;) ScreenMemory()[0] = ReadKeyCode();
}

TEST(HeadlessHost, TheProgramAnswersAKeyBeforeTimeMovesOn)
{
  const TempDir dir(TempDir::Name::OneWord);  // named in the script
  const std::string first = (dir / "first.scr").string();
  const std::string second = (dir / "second.scr").string();
  HeadlessHost host(ParsedScript("key a\nwait 1\nscreen " + first + "\nkey b\nscreen " + second + "\n"),
                    {.EchoConsole = false});
  Machine machine(host);
  EXPECT_EQ(machine.Run(ShowsItsKeys), 0);
  // A snapshot later than the key shows the program's answer; one at the
  // same moment comes before it.
  EXPECT_EQ(ReadFileBytes(dir / "first.scr").at(0), 'a');
  EXPECT_EQ(ReadFileBytes(dir / "second.scr").at(0), 'a');
  EXPECT_EQ(host.Now(), MsToNs(1));
}

// Drops every key, as a pause drops all but P.
void DropsEveryKey()
{
  for (;;) ReadKeyCode();
}

TEST(HeadlessHost, AHookThatTypesAtEveryWaitForAKeyCannotHoldTimeStill)
{
  HeadlessHost host(ParsedScript(""), {.EchoConsole = false});
  // A cap of its own, so that a host without the bound fails here instead
  // of hanging.
  constexpr int kCap = 10 * kMostKeyWaitsAtOneMoment;
  int typed = 0;
  host.OnKeyWait([&](MachineLink& link) {
    if (++typed == kCap) {
      link.RequestQuit();
      return;
    }
    link.PressKey(KeystrokeForCharacter('x'));
  });
  Machine machine(host);
  EXPECT_EQ(machine.Run(DropsEveryKey), kTimeLimitExitStatus);
  EXPECT_LT(typed, kCap);
  EXPECT_EQ(host.Now(), 0);
}

}  // namespace
}  // namespace tolvar::testing
