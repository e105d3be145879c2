// Writes page_protocol.js at build time: the numbers that the page's
// JavaScript shares with the web host (src/host/web/page_bridge.h) and
// the data file's layout (src/datafile/layout.h), taken from their own
// definitions, so that the two cannot differ. Run by node, with the real
// file system (NODERAWFS).
//
//   page_protocol OUTPUT
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "common/kept_sessions.h"
#include "datafile/layout.h"
#include "datafile/records.h"
#include "host/common/replay_viewer.h"
#include "host/web/page_bridge.h"
#include "replay/replay_parser.h"

namespace {

using namespace tolvar;

// One property of a JavaScript object. The name is written without quotes, so it must be a valid
// identifier there.
struct Named {
  const char* Name;
  long long Value;
};

// Builds a frozen object literal from the entries in the order given: one entry "bytes" of 4 gives
// Object.freeze({ bytes: 4 }).
std::string Object(std::initializer_list<Named> entries)
{
  std::string text = "Object.freeze({";
  // A space before the first entry and a comma before each later one, so that no comma trails.
  const char* separator = " ";
  for (const Named& entry : entries) {
    text += separator;
    text += entry.Name;
    text += ": ";
    text += std::to_string(entry.Value);
    separator = ", ";
  }
  return text + " })";
}

// An enum class does not convert to a number by itself; these three casts let its values stand in
// a Named entry.
long long Kind(PageEventKind kind) { return static_cast<long long>(kind); }
long long Command(ViewerCommand::Kind kind) { return static_cast<long long>(kind); }
long long Phase(ReplayPhase phase) { return static_cast<long long>(phase); }

// Builds a frozen array in the order of kReplaySpeeds, so a position in it means the same speed on
// both sides: speeds 1 and 2 would give Object.freeze([1, 2]).
std::string Speeds()
{
  std::string text = "Object.freeze([";
  const char* separator = "";
  for (const int speed : kReplaySpeeds) {
    text += separator;
    text += std::to_string(speed);
    separator = ", ";
  }
  return text + "])";
}

// Puts the whole script together as one string. Object.freeze does not reach into nested objects,
// so each group is frozen on its own as well as the outer one. The property names are what the
// page's script reads: renaming one here breaks its readers there, while a changed value carries
// over with the next build.
std::string Protocol()
{
  std::string text =
      "// The numbers of the page's calls into the program, made at build time\n"
      "// from src/host/web/page_bridge.h and src/datafile/layout.h\n"
      "// (web/page_protocol.cpp).\n"
      "'use strict';\n\n"
      "var TolvarProtocol = Object.freeze({\n";
  text += "  // Where tolvar_page_take_event writes an event's fields, in bytes.\n";
  // The page reads an event straight out of the program's memory, so it needs byte offsets. sizeof
  // and offsetof count the padding the compiler puts in, and follow when a field is moved or
  // resized.
  text += "  event: " +
          Object({{"bytes", sizeof(PageEvent)},
                  {"kind", offsetof(PageEvent, Kind)},
                  {"modifiers", offsetof(PageEvent, Modifiers)},
                  {"repeat", offsetof(PageEvent, Repeat)},
                  {"code", offsetof(PageEvent, Code)},
                  {"text", offsetof(PageEvent, Text)},
                  {"textBytes", kPageEventTextBytes},
                  {"pad", offsetof(PageEvent, Pad)},
                  {"control", offsetof(PageEvent, Control)},
                  {"value", offsetof(PageEvent, Value)}}) +
          ",\n";
  text += "  kind: " +
          Object({{"keyDown", Kind(PageEventKind::KeyDown)},
                  {"keyUp", Kind(PageEventKind::KeyUp)},
                  {"text", Kind(PageEventKind::Text)},
                  {"focusLost", Kind(PageEventKind::FocusLost)},
                  {"resize", Kind(PageEventKind::Resize)},
                  {"quit", Kind(PageEventKind::Quit)},
                  {"restart", Kind(PageEventKind::Restart)},
                  {"hidden", Kind(PageEventKind::Hidden)},
                  {"shown", Kind(PageEventKind::Shown)},
                  {"gamepadButton", Kind(PageEventKind::GamepadButton)},
                  {"gamepadAxis", Kind(PageEventKind::GamepadAxis)},
                  {"gamepadGone", Kind(PageEventKind::GamepadGone)},
                  {"focused", Kind(PageEventKind::Focused)},
                  {"settings", Kind(PageEventKind::Settings)},
                  {"replayChosen", Kind(PageEventKind::ReplayChosen)},
                  {"replayCommand", Kind(PageEventKind::ReplayCommand)}}) +
          ",\n";
  text += "  // A replay's viewer (host/common/replay_viewer.h): the commands of its\n";
  text += "  // buttons (replayCommand's control), its phases and its speeds.\n";
  text += "  viewerCommand: " +
          Object({{"togglePause", Command(ViewerCommand::Kind::TogglePause)},
                  {"step", Command(ViewerCommand::Kind::Step)},
                  {"faster", Command(ViewerCommand::Kind::Faster)},
                  {"slower", Command(ViewerCommand::Kind::Slower)},
                  {"setSpeed", Command(ViewerCommand::Kind::SetSpeed)},
                  {"toggleSkip", Command(ViewerCommand::Kind::ToggleSkip)},
                  {"stop", Command(ViewerCommand::Kind::Stop)}}) +
          ",\n";
  text += "  replayPhase: " +
          Object({{"playing", Phase(ReplayPhase::Playing)},
                  {"paused", Phase(ReplayPhase::Paused)},
                  {"stepping", Phase(ReplayPhase::Stepping)},
                  {"ended", Phase(ReplayPhase::Ended)},
                  {"outOfStep", Phase(ReplayPhase::OutOfStep)}}) +
          ",\n";
  text += "  replaySpeeds: " + Speeds() + ",\n";
  text += "  // The sessions the page keeps as the desktop keeps them\n";
  text += "  // (apps/common/kept_sessions.h): the newest this many of those in\n";
  text += "  // which no score entered the table, their replays named so.\n";
  // The extension is the one value written as a string. It goes between single quotes unescaped,
  // so it must hold neither a quote nor a backslash.
  text += "  keptSessions: Object.freeze({ others: " + std::to_string(kKeptOtherSessions) + ", extension: '" +
          std::string(kReplayFileExtension) + "' }),\n";
  text += "  // The longest file a replay may be, as every program reads one.\n";
  text += "  replayBytes: " + std::to_string(kLargestReplayBytes) + ",\n";
  text += "  // The room for a kept setting's key and value (tolvar_page_setting).\n";
  text += "  setting: " + Object({{"bytes", kPageSettingBytes}}) + ",\n";
  text +=
      "  // The data file's length, and where its best-score table lies in it\n"
      "  // (the page carries a kept table into its own file of either language),\n"
      "  // its entries and where an entry's score lies (the page places the\n"
      "  // scores a closed tab left).\n";
  // scoreAt counts from the start of an entry, not of the file. Counting entries from 0, the score
  // of entry 2 lies at bestScoresOffset + 2 × bestScoreEntryBytes + scoreAt.
  text += "  dataFile: " +
          Object({{"bytes", DataFileSize},
                  {"bestScoresOffset", BestScoreTableOffset},
                  {"bestScoresBytes", kBestScoreTableBytes},
                  {"bestScoreEntries", kBestScoreEntries},
                  {"bestScoreEntryBytes", kBestScoreEntryBytes},
                  {"scoreAt", offsetof(BestScoreEntry, Score)}}) +
          ",\n";
  text += "  modifier: " +
          Object({{"shift", kPageShift},
                  {"ctrl", kPageCtrl},
                  {"alt", kPageAlt},
                  {"capsLock", kPageCapsLock},
                  {"numLock", kPageNumLock}}) +
          ",\n";
  text += "  flag: " + Object({{"graphics", kPageGraphics}, {"visible", kPageVisible}}) + ",\n";
  text += "  focusPause: " +
          Object({{"stoodStill", kPageStoodStill}, {"focusBack", kPageFocusBack}, {"wentOn", kPageWentOn}}) + ",\n";
  text += "});\n";
  return text;
}

}  // namespace

// Returns 2 for a wrong call, 1 when the file could not be written and 0 on success, so a build
// step can stop on anything but 0.
int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_protocol OUTPUT\n");
    return 2;
  }
  // Written beside and then renamed: the build never sees half a file.
  const std::string output = argv[1];
  // Beside the output and not in a temporary folder, because a rename works only within one file
  // system.
  const std::string part = output + ".part";
  const std::string text = Protocol();
  std::FILE* file = std::fopen(part.c_str(), "wb");
  // A null file stops the test before fwrite is reached. A short write, as on a full disk, counts
  // as a failure.
  const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closed even when the write failed. The result matters too: buffered bytes may reach the disk
  // only now, so an error can first show here.
  const bool closed = file != nullptr && std::fclose(file) == 0;
  // The rename is tried only after a complete write and a good close; on any failure before it the
  // previous output stays as it was.
  if (!written || !closed || std::rename(part.c_str(), output.c_str()) != 0) {
    std::perror(output.c_str());
    // Takes away the partial file so that a failed run leaves nothing behind; when it was never
    // made, this fails harmlessly and the result is ignored.
    std::remove(part.c_str());
    return 1;
  }
  return 0;
}
