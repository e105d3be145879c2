/*
 * Turns the last line a run left on its console into a sentence of advice for the player.
 * AdviceFor compares that line with the known startup messages, then tries to read it as a runtime
 * error and looks its code up in a table; any other line gives no advice. PlayFolder and
 * PlayLauncher choose by the same system folder, so the place and the program named for it belong
 * together. AdviceFor does not call them but takes both from the RunOutcome.
 */
#include "tolvar/startup_advice.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "common/command_line.h"
#include "datafile/layout.h"
#include "files/native_files.h"
#include "frame/startup.h"
#include "machine/dos_errors.h"
#include "machine/heap.h"

namespace tolvar {

namespace {

constexpr std::string_view kRuntimeErrorPrefix = "Runtime error ";
constexpr std::size_t kCodeDigits = 3;

// Meaning is a fragment without a full stop, because AdviceFor puts it after "means: " and adds
// the stop itself.
struct CodeMeaning {
  int Code;
  std::string_view Meaning;
};

// Every code the machine reports for a file or console operation, and the
// heap's two.
constexpr std::array<CodeMeaning, 12> kMeanings = {{
    {kDosFileNotFound, "TOLVAR.DAT was removed while the game ran"},
    {kDosPathNotFound, "the way to TOLVAR.DAT was lost while the game ran (a folder on it removed or replaced)"},
    {kDosTooManyOpenFiles, "the system has too many files open; close some programs and start again"},
    {kDosAccessDenied, "TOLVAR.DAT is read-only or a folder; make it a writable file (chmod u+w TOLVAR.DAT)"},
    {kDosInvalidHandle, "the game lost its handle of TOLVAR.DAT (a fault of tolvar: please report it)"},
    {kDosWriteFault, "the console could not be written (standard output was closed or is full)"},
    {kDiskReadError,
     "TOLVAR.DAT is shorter than a Tolvar data file (869,272 bytes): it was cut short while the game ran"},
    {kDiskWriteError, "the disk is full: TOLVAR.DAT could not be written"},
    {kDiskWriteProtected, "TOLVAR.DAT lies on a read-only file system"},
    {kDiskGeneralFailure, "the system could not read or write TOLVAR.DAT (an input/output error of its disk)"},
    {kHeapOverflowError, "the virtual PC ran out of memory (a fault of tolvar: please report it)"},
    {kInvalidPointerError, "the game gave back memory it never took (a fault of tolvar: please report it)"},
}};

// The console's last line, without its line end.
std::string_view LastLine(std::string_view console)
{
  while (!console.empty() && (console.back() == '\n' || console.back() == '\r')) console.remove_suffix(1);
  // Trailing line ends are gone by now, so "a\r\nb\r\n" gives "b". A console with a single line is
  // returned whole.
  const std::size_t start = console.find_last_of("\r\n");
  return start == std::string_view::npos ? console : console.substr(start + 1);
}

// Reads at most three characters after the prefix, and all of them must belong to the number:
// "Runtime error 005 at" gives 5, while "Runtime error 5 at" gives none, because "5 a" is not a
// number throughout.
std::optional<int> RuntimeErrorCode(std::string_view line)
{
  if (!line.starts_with(kRuntimeErrorPrefix)) return std::nullopt;
  const std::string_view digits = line.substr(kRuntimeErrorPrefix.size(), kCodeDigits);
  int code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  // The first test catches a line that stops right after the prefix, the second a number followed
  // by other characters within the three.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return code;
}

// Pads to the three digits the console uses, so 5 becomes "005". The comparison comes before the
// subtraction because the sizes are unsigned and would wrap for a longer number.
std::string CodeText(int code)
{
  std::string text = std::to_string(code);
  return std::string(kCodeDigits > text.size() ? kCodeDigits - text.size() : 0, '0') + text;
}

}  // namespace

std::string_view RuntimeErrorMeaning(int code)
{
  for (const CodeMeaning& meaning : kMeanings) {
    if (meaning.Code == code) return meaning.Meaning;
  }
  // Empty is the sign for an unknown code, and AdviceFor words that case differently.
  return "";
}

std::filesystem::path PlayFolder()
{
  if (const std::optional<std::filesystem::path> data = SystemUserFolder(UserFolderKind::Data)) return *data / "Tolvar";
  // A relative XDG_DATA_HOME is passed over, and the folder is then built from HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    return std::filesystem::path(data) / "tolvar";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "~") / ".local" / "share" / "tolvar";
}

std::string PlayLauncher()
{
  return SystemUserFolder(UserFolderKind::Data) ? "Tolvar from the Start menu" : "tolvar-play";
}

std::string AdviceFor(const RunOutcome& outcome)
{
  const std::string_view line = LastLine(outcome.Console);
  const std::string folder = outcome.Folder.string();
  // The whole line must equal the message; one that merely contains it gets no advice here.
  if (line == kDataFileMissingMessage) {
    return "No TOLVAR.DAT in " + folder + ". Make one there with `tolvar-data make`, or start " + outcome.PlayLauncher +
           ", which keeps one in " + outcome.PlayFolder.string() + ".";
  }
  if (line == kDataFileDamagedMessage) {
    const std::string size = WithThousands(DataFileSize);
    // Without a known length there is nothing to compare, so only the expected size is named.
    if (!outcome.DataFileLength) return "TOLVAR.DAT in " + folder + " is not " + size + " bytes long.";
    return "TOLVAR.DAT in " + folder + " is " + WithThousands(*outcome.DataFileLength) + " bytes long, against " +
           size + " for a Tolvar data file (`tolvar-data check TOLVAR.DAT` tells more).";
  }
  if (line == kNotEnoughMemoryMessage) {
    return "The virtual PC's memory is too small for the game (a fault of tolvar: please report it).";
  }
  if (const std::optional<int> code = RuntimeErrorCode(line)) {
    const std::string_view meaning = RuntimeErrorMeaning(*code);
    if (meaning.empty()) return "Runtime error " + CodeText(*code) + " is none the machine reports: please report it.";
    return "Runtime error " + CodeText(*code) + " means: " + std::string(meaning) + ".";
  }
  return "";
}

}  // namespace tolvar
