// Replays that tolvar-run refuses: malformed files, checked before the
// program starts, and replays that go out of step while it plays. Each is
// one line on standard error naming the replay's line, exit status 2, and
// the data file as it was (its table is not the replay's, so a replay that
// played would show).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "datafile/layout.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// A game steered up into the edge, its end answered, the menu left.
constexpr const char* kSession = "wait 1000\nkey s\nwait 1500\nkey Up\nawait\nkey Enter\nwait 2000\nkey d\n";
constexpr int kFirstKeyLine = 8;
// A message's line: the program's words, a path, and a word of the
// replay's cut to 300 bytes, four times as long where each is escaped.
constexpr std::size_t kLongestMessageBytes = 1600;

using Lines = std::vector<std::string>;

// getline drops each newline and makes no empty item after the last one, so JoinLines gives back
// the same text when it ended in a newline. A case can thus change one line and leave the others
// byte for byte.
Lines SplitLines(const std::string& text)
{
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The last line gets its newline too, so a list cut after five lines is still a text of five whole
// lines.
std::string JoinLines(const Lines& lines)
{
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Splits at any run of whitespace. Word 0 is the line's keyword, so its values count from 1.
std::vector<std::string> Words(const std::string& line)
{
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Puts one space between words, which restores a line split by Words if it had single spaces and
// none at its ends.
std::string Unwords(const std::vector<std::string>& words)
{
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Line `line` (counted from 1) with word `word` replaced.
void SetWord(Lines& lines, int line, std::size_t word, const std::string& value)
{
  std::vector<std::string> words = Words(lines.at(static_cast<std::size_t>(line - 1)));
  words.at(word) = value;
  lines[static_cast<std::size_t>(line - 1)] = Unwords(words);
}

// The result is signed, so a case can take 1 from it without wrapping, even from 0.
long long Number(const Lines& lines, int line, std::size_t word)
{
  return std::stoll(Words(lines.at(static_cast<std::size_t>(line - 1))).at(word));
}

std::string PlainPatternFile() { return PatternDataFile(); }

// The recorded session's data file: the pattern with every score zeroed,
// so its table differs from the plain pattern file's.
std::string RecordedDataFile() { return WithZeroScores(PatternDataFile()); }

// The session is recorded once, at first use, and every case in the process shares the text. The
// check inside is an EXPECT because an ASSERT cannot leave a function that returns a value; a
// failed recording is therefore reported by the first case that asks.
const std::string& RecordedReplay()
{
  static const std::string text = [] {
    TempDir dir;
    WriteFileBytes(dir / "TOLVAR.DAT", RecordedDataFile());
    WriteFileBytes(dir / "session.txt", kSession);
    const RunnerResult result = RunRunner(dir, "--seed 2 --script session.txt --record session.replay");
    EXPECT_EQ(result.Status, 0) << result.Output;
    return ReadFileBytes(dir / "session.replay");
  }();
  return text;
}

// Make gets its own copy of the recorded lines and returns the whole text of the bad file. Line is
// worked out from the untouched recording, so a case that adds or removes lines has to allow for
// the shift itself.
struct BadReplay {
  const char* Name;
  // Makes the bad replay from the recorded one's lines.
  std::function<std::string(Lines)> Make;
  // The line the message names, from the recorded one's lines.
  std::function<int(const Lines&)> Line;
  const char* Says;
  friend void PrintTo(const BadReplay& bad, std::ostream* out) { *out << bad.Name; }
};

// Lines count from 1, so their number is also the position of the end line.
int LastLine(const Lines& lines) { return static_cast<int>(lines.size()); }
// Wraps a fixed line number in the signature that BadReplay::Line has, for cases whose line does
// not depend on the recording's length.
std::function<int(const Lines&)> At(int line)
{
  return [line](const Lines&) { return line; };
}

// Takes the lines by value, so SetWord changes a copy and the caller can still read its own.
std::string WithWord(Lines lines, int line, std::size_t word, const std::string& value)
{
  SetWord(lines, line, word, value);
  return JoinLines(lines);
}

class BadReplayTest : public ::testing::TestWithParam<BadReplay> {};

// One body serves both tables, since a replay refused before the start and one that fails while
// playing must look the same from outside: one message, status 2 and an unchanged folder.
TEST_P(BadReplayTest, IsNamedByItsLineWithStatus2AndChangesNothing)
{
  const BadReplay& bad = GetParam();
  const Lines recorded = SplitLines(RecordedReplay());
  // The cases index the header, the first two keys and the end directly, so a recording that came
  // out too short stops here.
  ASSERT_GT(recorded.size(), 10u);
  const std::string text = bad.Make(recorded);
  // An edit that changed nothing would leave the good replay, and the case would then test
  // something else.
  ASSERT_NE(text, RecordedReplay());

  TempDir dir;
  WriteFileBytes(dir / "TOLVAR.DAT", PlainPatternFile());
  WriteFileBytes(dir / "bad.replay", text);
  const RunnerResult result = RunRunner(dir, "--replay bad.replay");
  EXPECT_EQ(result.Status, 2) << result.Output;
  const std::string where = "tolvar-run: bad.replay:" + std::to_string(bad.Line(recorded)) + ": ";
  EXPECT_TRUE(result.Output.starts_with(where)) << result.Output;
  EXPECT_NE(result.Output.find(bad.Says), std::string::npos) << result.Output;
  EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << result.Output;
  // What the replay holds is shown escaped and cut: nothing of it reaches
  // the terminal as a control, and a long word makes no long line.
  EXPECT_LE(result.Output.size(), kLongestMessageBytes) << result.Output.substr(0, kLongestMessageBytes);
  // The last byte is left out because it is the newline counted above. The cast matters where char
  // is signed: a byte from 0x80 up would otherwise be negative and count as below 0x20.
  EXPECT_TRUE(std::none_of(result.Output.begin(), result.Output.end() - 1, [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  })) << result.Output.substr(0, kLongestMessageBytes);

  EXPECT_TRUE(ReadFileBytes(dir / "TOLVAR.DAT") == PlainPatternFile()) << "the data file changed";
  // Two files went in, the data file and the replay, so a third would be something the refused run
  // left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 2) << "a file was written";
}

const BadReplay kMalformed[] = {
    {"EmptyFile", [](Lines) { return std::string(); }, At(1), "not a Tolvar replay"},
    {"NotAReplay", [](Lines) { return std::string("P6\n320 200\n"); }, At(1), "not a Tolvar replay"},
    {"UnknownFormatVersion", [](Lines l) { return WithWord(l, 1, 1, "2"); }, At(1),
     "replay format version 2 is not known here"},
    {"AnotherProgramVersion", [](Lines l) { return WithWord(l, 2, 1, "0.0.1"); }, At(2), "recorded by tolvar 0.0.1"},
    {"CutShortInTheHeader",
     [](Lines l) {
       l.resize(5);
       return JoinLines(l);
     },
     At(5), "cut short: the header ends before its 'artwork' line"},
    {"CutShortInAKeyLine",
     [](Lines l) {
       l.resize(kFirstKeyLine);
       // For an S key the line ends in " 115 31" and a newline, which is 8 bytes, so WAIT and TIME
       // stay while CODE and SCAN are gone.
       return JoinLines(l).substr(0, JoinLines(l).size() - 8);
     },
     At(kFirstKeyLine), "'key WAIT TIME CODE SCAN' expected"},
    {"CutShortBeforeItsEnd",
     [](Lines l) {
       l.pop_back();
       return JoinLines(l);
     },
     [](const Lines& l) { return LastLine(l) - 1; }, "cut short"},
    {"TimeGoingBackwards",
     [](Lines l) { return WithWord(l, kFirstKeyLine + 1, 2, std::to_string(Number(l, kFirstKeyLine, 2) - 1)); },
     At(kFirstKeyLine + 1), "the time goes backwards"},
    {"WaitsGoingBackwards",
     [](Lines l) { return WithWord(l, kFirstKeyLine + 1, 1, std::to_string(Number(l, kFirstKeyLine, 1) - 1)); },
     At(kFirstKeyLine + 1), "comes after wait"},
    {"OneWaitEndingTwice",
     [](Lines l) { return WithWord(l, kFirstKeyLine + 1, 1, std::to_string(Number(l, kFirstKeyLine, 1))); },
     At(kFirstKeyLine + 1), "already ended"},
    {"WaitNumberZero", [](Lines l) { return WithWord(l, kFirstKeyLine, 1, "0"); }, At(kFirstKeyLine),
     "waits are counted from 1"},
    {"KeyCodeOutOfRange", [](Lines l) { return WithWord(l, kFirstKeyLine, 3, "256"); }, At(kFirstKeyLine),
     "the key's character code '256' is no number from 0 to 255"},
    {"ScanCodeNegative", [](Lines l) { return WithWord(l, kFirstKeyLine, 4, "-1"); }, At(kFirstKeyLine),
     "the key's scan code '-1' is no number"},
    {"TableTooShort", [](Lines l) { return WithWord(l, 7, 1, Words(l[6])[1].substr(2)); }, At(7),
     "the table is 560 hexadecimal digits"},
    {"TableTooLong", [](Lines l) { return WithWord(l, 7, 1, Words(l[6])[1] + "00"); }, At(7),
     "the table is 560 hexadecimal digits"},
    // The first digit overwritten: GCC's -Wstringop-overflow misreads `"g" + std::string&&`.
    {"TableNotHexadecimal",
     [](Lines l) {
       std::string table = Words(l[6])[1];
       // The length stays at 560, so the digit alone is the reason for the refusal.
       table[0] = 'g';
       return WithWord(l, 7, 1, table);
     },
     At(7), "the table is 560 hexadecimal digits"},
    {"EndTableOfTheWrongLength", [](Lines l) { return WithWord(l, LastLine(l), 4, Words(l.back())[4].substr(0, 100)); },
     LastLine, "the table is 560 hexadecimal digits"},
    {"TimeOfDayPastMidnight", [](Lines l) { return WithWord(l, 5, 1, "86400000"); }, At(5),
     "the time of day '86400000' is no number from 0 to 86399999"},
    {"SeedNeitherNumberNorClock", [](Lines l) { return WithWord(l, 3, 1, "random"); }, At(3), "the seed 'random'"},
    {"UnknownLine",
     [](Lines l) {
       l.insert(l.begin() + kFirstKeyLine - 1, "jump 1 2");
       return JoinLines(l);
     },
     At(kFirstKeyLine), "unknown line 'jump'"},
    {"SecondQuit",
     [](Lines l) {
       const std::vector<std::string> end = Words(l.back());
       l.insert(l.end() - 1, {"quit " + end[1] + " " + end[2], "quit " + end[1] + " " + end[2]});
       return JoinLines(l);
     },
     [](const Lines& l) { return LastLine(l) + 1; }, "a second quit"},
    // The end must say which table the program leaves: one that says
    // none could never be checked.
    {"AnEndWithoutATable", [](Lines l) { return WithWord(l, LastLine(l), 4, "none"); }, LastLine,
     "the end line has no table ('none': the recording's data file could not be read when it ended)"},
    {"AWordOfEscapesAndCarriageReturns",
     [](Lines l) {
       // The carriage return has to stay inside the word: the message shows it escaped and joined
       // to what follows, as \x0djump.
       l.insert(l.begin() + kFirstKeyLine - 1, "\x1b]0;owned\x07\x1b[2J\rjump 1 2");
       return JoinLines(l);
     },
     At(kFirstKeyLine), "unknown line '\\x1b]0;owned\\x07\\x1b[2J\\x0djump'"},
    {"AVersionOfTwentyMegabytes", [](Lines l) { return WithWord(l, 2, 1, std::string(20'000'000, 'v')); }, At(2),
     "recorded by tolvar vvvvvvvvvv"},
    {"AMegabyteOfControlsForAKeyCode",
     [](Lines l) { return WithWord(l, kFirstKeyLine, 3, std::string(1'000'000, '\x1b')); }, At(kFirstKeyLine),
     "the key's character code '\\x1b\\x1b"},
    {"LineAfterTheEnd",
     [](Lines l) {
       // A well-formed key line that is wrong only by its place, one past the recorded last line.
       l.push_back(l[kFirstKeyLine - 1]);
       return JoinLines(l);
     },
     [](const Lines& l) { return LastLine(l) + 1; }, "a line after the end line"},
};

// These have the form of a good replay. What is wrong shows only as the program plays, when its
// own waits, deadlines, end time and table are held against the recorded ones.
const BadReplay kOutOfStep[] = {
    {"KeyBeforeItsWaitBegan",
     [](Lines l) { return WithWord(l, kFirstKeyLine, 2, std::to_string(Number(l, kFirstKeyLine, 2) / 2)); },
     At(kFirstKeyLine), "out of step: wait"},
    {"KeyPastItsWaitsDeadline",
     [](Lines l) {
       // Moves the Up key 100,000,000 ns, or 100 ms, later. The new time must stay below that of
       // the line after it, or the file would be refused for time going backwards instead.
       return WithWord(l, kFirstKeyLine + 1, 2, std::to_string(Number(l, kFirstKeyLine + 1, 2) + 100'000'000));
     },
     At(kFirstKeyLine + 1), "but here its deadline is"},
    {"KeyMissing",
     [](Lines l) {
       l.erase(l.begin() + kFirstKeyLine - 1);
       return JoinLines(l);
     },
     At(kFirstKeyLine), "and the replay has none for it"},
    {"ProgramGoesOnPastTheEnd", [](Lines l) { return WithWord(l, LastLine(l), 1, Words(l[l.size() - 2])[1]); },
     LastLine, "the program goes on to wait"},
    {"EndsAtAnotherTime",
     [](Lines l) { return WithWord(l, LastLine(l), 2, std::to_string(Number(l, LastLine(l), 2) + 1)); }, LastLine,
     "out of step: the program ended after"},
    {"EndsWithAnotherTable",
     [](Lines l) {
       std::string table = Words(l.back())[4];
       // Picks a digit that is sure to differ and is still hexadecimal: 0 becomes 1 and any other
       // becomes 0. The table therefore parses, and only the comparison at the end can refuse it.
       table[0] = table[0] == '0' ? '1' : '0';
       return WithWord(l, LastLine(l), 4, table);
     },
     LastLine, "the best-score table left in the data file differs from the recorded one"},
};

// The prefixes Malformed and OutOfStep keep the two sets apart in the tests' names, so either can
// be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Malformed, BadReplayTest, ::testing::ValuesIn(kMalformed), CaseName());
INSTANTIATE_TEST_SUITE_P(OutOfStep, BadReplayTest, ::testing::ValuesIn(kOutOfStep), CaseName());

}  // namespace
}  // namespace tolvar::testing
