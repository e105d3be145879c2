/*
 * Turns replay text into a Replay, or into an error with a line number and a message. One pass
 * reads the fixed header, then the input lines, then the end line, checking waits and times
 * against the line before. The first fault throws and is caught in ParseReplay, so the caller's
 * replay changes only on full success. Reading from a file first checks the kind and size of what
 * was opened, then hands its text to the same parser.
 */
#include "replay/replay_parser.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "files/native_files.h"
#include "files/shown_text.h"
#include "replay/replay_text.h"
#include "replay/words.h"
#include "tolvar_version.h"

namespace tolvar {

namespace {

constexpr std::uint32_t kMsPerDay = 24 * 60 * 60 * 1000;
constexpr std::uint64_t kLargestByte = 255;

// Thrown from any depth of the reader and caught in ParseReplay; it does not leave this file.
struct Failure {
  int Line;
  std::string Message;
};

// The whole word must be a decimal number: "12x" stops before its end, "-1" and an empty word do
// not start one, and a value beyond 64 bits sets the error. All of these give nullopt, as does a
// value above max.
std::optional<std::uint64_t> Unsigned(std::string_view word, std::uint64_t max)
{
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || value > max) return std::nullopt;
  return value;
}

// Good for one Read. It keeps views into the text, which must outlive it, and fills the replay as
// it goes, so after a Failure that replay is half filled.
class Reader {
 public:
  Reader(std::string_view text, Replay& replay) : text_(text), replay_(replay) {}

  void Read()
  {
    ReadHeader();
    bool ended = false;
    while (NextLine()) {
      // Only blank lines and comments may follow the end line, since NextLine skips those before
      // this test.
      if (ended) Fail("a line after the end line (line " + std::to_string(replay_.End.Line) + ")");
      const std::string_view what = words_[0];
      if (what == "key") {
        ReadKey();
      } else if (what == "quit") {
        ReadQuit();
      } else if (what == "wake") {
        ReadWake();
      } else if (what == "end") {
        ReadEnd();
        ended = true;
      } else {
        Fail("unknown line '" + ShownText(what) + "' (key, quit, wake or end expected)");
      }
    }
    if (!ended) {
      throw Failure{line_, "cut short: the replay stops after this line, without its end line"};
    }
  }

 private:
  // The next line that is not blank or a comment, split into words.
  bool NextLine()
  {
    while (at_ < text_.size()) {
      std::size_t end = text_.find('\n', at_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(at_, end - at_);
      // Steps over the newline. When the last line has none, this lands one past the size and the
      // loop test ends the reading.
      at_ = end + 1;
      // Counted before blank lines and comments are skipped, so messages give the line's real
      // place in the text.
      ++line_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      words_ = Words(line);
      if (words_.empty() || (line_ > 1 && words_[0].starts_with('#'))) continue;
      return true;
    }
    return false;
  }

  [[noreturn]] void Fail(const std::string& message) const { throw Failure{line_, message}; }

  // The next header line, which must be `name` and `count` values.
  void ExpectHeaderLine(std::string_view name, std::size_t count, std::string_view form)
  {
    // Header lines have one fixed order, and extra words are refused too: "seed 5 6" has three
    // words where a count of 1 allows two.
    if (!NextLine()) throw Failure{line_, "cut short: the header ends before its '" + std::string(name) + "' line"};
    if (words_[0] != name || words_.size() != count + 1) {
      // Appended piece by piece: GCC's -Wrestrict misreads `"'" + std::string&&`.
      std::string message = "'";
      message += form;
      message += "' expected here, found '";
      message += ShownText(words_[0]);
      message += "...'";
      Fail(message);
    }
  }

  // Callers check the number of words first; the index is not checked here. The max they pass also
  // keeps their narrowing casts from losing anything.
  std::uint64_t Number(std::size_t word, std::uint64_t max, std::string_view what) const
  {
    const std::optional<std::uint64_t> value = Unsigned(words_[word], max);
    if (!value) {
      Fail(std::string(what) + " '" + ShownText(words_[word]) + "' is no number from 0 to " + std::to_string(max));
    }
    return *value;
  }

  ReplayTable Table(std::size_t word) const
  {
    const std::string_view hex = words_[word];
    const std::optional<ReplayTable> table = TableFromHex(hex);
    if (!table) {
      Fail("the table is " + std::to_string(2 * kReplayTableBytes) + " hexadecimal digits (its " +
           std::to_string(kReplayTableBytes) + " bytes), not " + std::to_string(hex.size()) + " characters like these");
    }
    return *table;
  }

  void ReadHeader()
  {
    // A blank first line fails as well: NextLine then stops at a later line. The line number is
    // put back to 1 so that the error points at the start.
    if (!NextLine() || line_ != 1 || words_[0] != kReplayMagic || words_.size() != 2) {
      line_ = 1;
      Fail("not a Tolvar replay: its first line is not 'tolvar-replay VERSION'");
    }
    const std::optional<std::uint64_t> version = Unsigned(words_[1], std::numeric_limits<int>::max());
    if (!version || *version != kReplayFormatVersion) {
      Fail("replay format version " + ShownText(words_[1]) + " is not known here: this tolvar plays version " +
           std::to_string(kReplayFormatVersion));
    }
    ReplayHeader& header = replay_.Header;

    ExpectHeaderLine("program", 1, "program VERSION");
    header.ProgramVersion = words_[1];
    // Tested before the rest of the header, so a replay from another version is reported as that
    // and not as some later mismatch.
    if (header.ProgramVersion != kTolvarVersion) {
      Fail("recorded by tolvar " + ShownText(header.ProgramVersion) + ", and this is tolvar " + kTolvarVersion +
           ": a replay plays in step only on the version that recorded it");
    }
    ExpectHeaderLine("seed", 1, "seed N|clock");
    // With the clock word the seed stays empty, and the session then seeds from the time of day in
    // the header.
    if (words_[1] != kSeedFromClock) header.Seed = Number(1, std::numeric_limits<std::uint64_t>::max(), "the seed");
    ExpectHeaderLine("heap", 1, "heap BYTES");
    header.HeapBytes = static_cast<std::uint32_t>(Number(1, std::numeric_limits<std::uint32_t>::max(), "the heap"));
    ExpectHeaderLine("time-of-day", 1, "time-of-day MS");
    header.StartTimeOfDayMs = static_cast<std::uint32_t>(Number(1, kMsPerDay - 1, "the time of day"));
    ExpectHeaderLine("artwork", 1, "artwork FINGERPRINT");
    header.Artwork = words_[1];
    ExpectHeaderLine("table", 1, "table HEX");
    header.Table = Table(1);
  }

  // The wait and the time of an input line, checked against the lines
  // before it: waits and times never go back, and one wait ends once.
  void ReadWaitEnd(ReplayEvent& event)
  {
    // The caller must have set the event's kind already, because the wake test below reads it.
    // Words 1 and 2 are the wait and the time on key, quit and wake lines alike.
    event.Poll = Number(1, std::numeric_limits<std::uint64_t>::max(), "the wait");
    if (event.Poll == 0) Fail("waits are counted from 1");
    event.At = static_cast<MachineTime>(Number(2, kForever - 1, "the time"));
    event.Line = line_;
    if (!replay_.Events.empty()) {
      // Comparing with the last event is enough, as that one passed the same tests. After wait 7
      // at 900, another key at wait 7 and 900 is accepted, and so is wait 8 at 900; wait 7 at 950
      // is not.
      const ReplayEvent& last = replay_.Events.back();
      if (event.Poll < last.Poll) {
        Fail("wait " + std::to_string(event.Poll) + " comes after wait " + std::to_string(last.Poll) + " (line " +
             std::to_string(last.Line) + ")");
      }
      if (event.At < last.At) {
        Fail("the time goes backwards: " + std::to_string(event.At) + " ns after " + std::to_string(last.At) +
             " ns (line " + std::to_string(last.Line) + ")");
      }
      if (event.Poll == last.Poll && event.At != last.At) {
        Fail("wait " + std::to_string(event.Poll) + " already ended at " + std::to_string(last.At) + " ns (line " +
             std::to_string(last.Line) + ")");
      }
      // A wake means that the wait ended with no input, so it can share its wait with no other
      // event, not even a second wake.
      const bool wakeShared = event.What == ReplayEvent::Kind::Wake || last.What == ReplayEvent::Kind::Wake;
      if (event.Poll == last.Poll && wakeShared) {
        Fail("wait " + std::to_string(event.Poll) + " is woken with nothing and with input (line " +
             std::to_string(last.Line) + ")");
      }
    }
    replay_.Events.push_back(event);
  }

  void ReadKey()
  {
    if (words_.size() != 5) Fail("'key WAIT TIME CODE SCAN' expected");
    ReplayEvent event;
    event.What = ReplayEvent::Kind::Key;
    event.Key.Code = static_cast<std::uint8_t>(Number(3, kLargestByte, "the key's character code"));
    event.Key.Scan = static_cast<std::uint8_t>(Number(4, kLargestByte, "the key's scan code"));
    ReadWaitEnd(event);
  }

  void ReadQuit()
  {
    if (words_.size() != 3) Fail("'quit WAIT TIME' expected");
    // Zero stands for no quit so far, which works because lines are counted from 1.
    if (quitLine_ != 0) Fail("a second quit (the first is on line " + std::to_string(quitLine_) + ")");
    quitLine_ = line_;
    ReplayEvent event;
    event.What = ReplayEvent::Kind::Quit;
    ReadWaitEnd(event);
  }

  void ReadWake()
  {
    if (words_.size() != 3) Fail("'wake WAIT TIME' expected");
    ReplayEvent event;
    event.What = ReplayEvent::Kind::Wake;
    ReadWaitEnd(event);
  }

  void ReadEnd()
  {
    if (words_.size() != 5) Fail("'end WAITS TIME STATUS TABLE' expected");
    ReplayEnd& end = replay_.End;
    // Zero waits are allowed here, unlike on input lines, but only a replay without events passes
    // the comparison below with it.
    end.Poll = Number(1, std::numeric_limits<std::uint64_t>::max(), "the number of waits");
    end.At = static_cast<MachineTime>(Number(2, kForever - 1, "the time"));
    end.Status = static_cast<int>(Number(3, kLargestByte, "the exit status"));
    // A replay that plays ends as recorded, its table included.
    if (words_[4] == kNoTable) {
      Fail(
          "the end line has no table ('none': the recording's data file could not be read when it ended), so "
          "where the replay ends cannot be checked: it does not play");
    }
    end.Table = Table(4);
    end.Line = line_;
    if (!replay_.Events.empty()) {
      const ReplayEvent& last = replay_.Events.back();
      // Equal is fine: the program may end after the very wait that the last input ended, and at
      // the same time.
      if (end.Poll < last.Poll) {
        Fail("the program ends after " + std::to_string(end.Poll) + " waits, before wait " + std::to_string(last.Poll) +
             " (line " + std::to_string(last.Line) + ")");
      }
      if (end.At < last.At) {
        Fail("the time goes backwards: " + std::to_string(end.At) + " ns after " + std::to_string(last.At) +
             " ns (line " + std::to_string(last.Line) + ")");
      }
    }
  }

  std::string_view text_;
  Replay& replay_;
  std::size_t at_ = 0;
  int line_ = 0;
  // Views into text_, replaced by each NextLine; what must last longer is copied into the replay.
  std::vector<std::string_view> words_;
  int quitLine_ = 0;
};

}  // namespace

bool ParseReplay(std::string_view text, Replay& replay, ReplayError& error)
{
  // Read into a local, so a failure leaves the caller's replay as it was.
  Replay read;
  try {
    Reader(text, read).Read();
  } catch (const Failure& failure) {
    error = {failure.Line, failure.Message};
    return false;
  }
  replay = std::move(read);
  return true;
}

bool ReadReplayFile(const std::filesystem::path& path, Replay& replay, ReplayError& error)
{
  // (Windows opens no folder at all.)
  if (PathFacts named; FactsOfPath(path, named) == 0 && named.Kind == PathKind::Folder) {
    error = {0, "is a folder, not a replay"};
    return false;
  }
  // Without waiting for a writer, as a FIFO would have it.
  const int file = OpenFileFor(path, FileAccess::Reading);
  if (file < 0) {
    error = {0, std::string("cannot read the replay: ") + std::strerror(errno)};
    return false;
  }
  std::string text;
  // Asked again of the open file: the path may name something else by now than it did at the first
  // look.
  PathFacts facts;
  if (const int failure = FactsOfOpenFile(file, facts); failure != 0) {
    error = {0, std::string("cannot read the replay: ") + std::strerror(failure)};
  } else if (facts.Kind == PathKind::Folder) {
    error = {0, "is a folder, not a replay"};
  } else if (facts.Kind != PathKind::File) {
    // A FIFO would wait for a writer, a device may never end.
    error = {0, "is not a regular file (a FIFO or a device), so no replay"};
  } else if (facts.Length > kLargestReplayBytes) {
    error = {0, "is " + std::to_string(facts.Length) + " bytes long, more than the " +
                    std::to_string(kLargestReplayBytes) + " a replay may be"};
  } else {
    // A byte more than the most tells a file that grew since.
    text.resize(static_cast<std::size_t>(kLargestReplayBytes) + 1);
    std::size_t got = 0;
    // A read may return less than was asked for, so this goes on until the end of the file or a
    // full buffer. A read interrupted by a signal is simply tried again.
    while (got < text.size()) {
      const std::ptrdiff_t read = ReadFileSome(file, text.data() + got, text.size() - got);
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) {
        error = {0, std::string("cannot read the replay: ") + std::strerror(errno)};
        break;
      }
      if (read == 0) break;
      got += static_cast<std::size_t>(read);
    }
    // Cuts off the unused rest of the buffer, which would otherwise reach the parser as zero
    // bytes.
    text.resize(got);
    // Only a file longer than the limit can fill the extra byte. An earlier read error keeps its
    // own message.
    if (error.Message.empty() && got > kLargestReplayBytes) {
      error = {0, "grew past the " + std::to_string(kLargestReplayBytes) + " bytes a replay may be while it was read"};
    }
  }
  // The branches above record an error and carry on to here instead of returning, so the handle is
  // closed after a failure too.
  CloseFileHandle(file);
  if (!error.Message.empty()) return false;
  return ParseReplay(text, replay, error);
}

}  // namespace tolvar
