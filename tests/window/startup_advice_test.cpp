// The line tolvar adds below the program's last words: for each start-up
// message, and for every runtime error the machine can report.
#include <gtest/gtest.h>

#include <string>

#include "frame/startup.h"
#include "machine/dos_errors.h"
#include "machine/heap.h"
#include "tolvar/startup_advice.h"

namespace tolvar::testing {
namespace {

// A message as the console shows it, with its line end.
std::string ConsoleLine(std::string_view message)
{
  std::string line(message);
  line.append("\r\n");
  return line;
}

// A finished run reduced to what the advice depends on. The two folders differ, so a message that
// mixes them up fails; DataFileLength is left for the tests that need it.
RunOutcome Outcome(std::string_view console)
{
  RunOutcome outcome;
  outcome.Console = console;
  outcome.Folder = "/home/ann/games";
  outcome.PlayFolder = "/home/ann/.local/share/tolvar";
  return outcome;
}

TEST(StartupAdvice, AMissingFileSaysWhereItWasLookedForAndHowToMakeOne)
{
  const std::string console = ConsoleLine(kDataFileMissingMessage);
  EXPECT_EQ(AdviceFor(Outcome(console)),
            "No TOLVAR.DAT in /home/ann/games. Make one there with `tolvar-data make`, or start tolvar-play, which "
            "keeps one in /home/ann/.local/share/tolvar.");
}

// Three states of the length: one byte short, zero, and not known. The numbers are grouped by
// thousands in the text, so 869271 must read 869,271.
TEST(StartupAdvice, ADamagedFileIsMeasuredAgainstTheRightLength)
{
  const std::string console = ConsoleLine(kDataFileDamagedMessage);
  RunOutcome outcome = Outcome(console);
  outcome.DataFileLength = 869'271;
  EXPECT_EQ(AdviceFor(outcome),
            "TOLVAR.DAT in /home/ann/games is 869,271 bytes long, against 869,272 for a Tolvar data file "
            "(`tolvar-data check TOLVAR.DAT` tells more).");
  // Zero is a measured length and must be told as such; it may not be treated like a length that
  // is missing.
  outcome.DataFileLength = 0;
  EXPECT_NE(AdviceFor(outcome).find("is 0 bytes long, against 869,272"), std::string::npos);
  // Gone by the time it is measured.
  outcome.DataFileLength.reset();
  // With no length to quote, the sentence says only what the file is not, and leaves out the hint
  // about `tolvar-data check`.
  EXPECT_EQ(AdviceFor(outcome), "TOLVAR.DAT in /home/ann/games is not 869,272 bytes long.");
}

TEST(StartupAdvice, TooLittleMemoryIsTolvarsOwnFault)
{
  const std::string console = ConsoleLine(kNotEnoughMemoryMessage);
  EXPECT_NE(AdviceFor(Outcome(console)).find("please report it"), std::string::npos);
}

TEST(StartupAdvice, ANormalEndAndABreakNeedNone)
{
  EXPECT_EQ(AdviceFor(Outcome("")), "");
  // A break leaves text on the console too, so advice may not be given merely because the console
  // is not empty.
  EXPECT_EQ(AdviceFor(Outcome("^C\r\n")), "");
}

struct MeaningCase {
  const char* Name;
  int Code;
  const char* Meaning;  // the words the line must hold
};

void PrintTo(const MeaningCase& c, std::ostream* out) { *out << c.Name; }

// Each row pairs a code with a phrase, not the whole line, so the rest of the sentence can be
// reworded freely.
const MeaningCase kMeanings[] = {
    {"FileNotFound", kDosFileNotFound, "TOLVAR.DAT was removed while the game ran"},
    {"PathNotFound", kDosPathNotFound, "the way to TOLVAR.DAT was lost"},
    {"TooManyOpenFiles", kDosTooManyOpenFiles, "too many files open"},
    {"AccessDenied", kDosAccessDenied, "TOLVAR.DAT is read-only or a folder"},
    {"InvalidHandle", kDosInvalidHandle, "please report it"},
    {"WriteFault", kDosWriteFault, "the console could not be written"},
    {"ShortRead", kDiskReadError, "TOLVAR.DAT is shorter than a Tolvar data file"},
    {"ShortWrite", kDiskWriteError, "the disk is full"},
    {"WriteProtected", kDiskWriteProtected, "read-only file system"},
    {"GeneralFailure", kDiskGeneralFailure, "input/output error"},
    {"HeapOverflow", kHeapOverflowError, "ran out of memory"},
    {"InvalidPointer", kInvalidPointerError, "memory it never took"},
};

class RuntimeErrorAdviceTest : public ::testing::TestWithParam<MeaningCase> {};

// Feeds in the report as the console shows it and expects the number back in the same form: code 5
// is printed as 005 in both. The address is the same for all rows.
TEST_P(RuntimeErrorAdviceTest, SaysWhatTheNumberMeansForTheDataFile)
{
  const MeaningCase& c = GetParam();
  char report[64];
  std::snprintf(report, sizeof report, "Runtime error %03d at 4B1E:0063.\r\n", c.Code);
  const std::string advice = AdviceFor(Outcome(report));
  char start[40];
  std::snprintf(start, sizeof start, "Runtime error %03d means: ", c.Code);
  EXPECT_TRUE(advice.starts_with(start)) << advice;
  EXPECT_NE(advice.find(c.Meaning), std::string::npos) << advice;
  // The advice is shown below the console's text as a single line, so it may not contain a line
  // break.
  EXPECT_EQ(advice.find('\n'), std::string::npos) << "one line: " << advice;
}

INSTANTIATE_TEST_SUITE_P(EveryCode, RuntimeErrorAdviceTest, ::testing::ValuesIn(kMeanings),
                         [](const ::testing::TestParamInfo<MeaningCase>& testCase) {
                           return std::string(testCase.param.Name);
                         });

// Sweeps 0 to 199, including numbers that name no system error, through both ways of calling
// DosErrorFromErrno. Whatever code comes out must have a meaning, so a code added to that mapping
// needs one in RuntimeErrorMeaning as well.
TEST(RuntimeErrorAdvice, EveryCodeASystemErrorCanBecomeHasAMeaning)
{
  for (int error = 0; error < 200; ++error) {
    SCOPED_TRACE("errno " + std::to_string(error));
    EXPECT_NE(RuntimeErrorMeaning(DosErrorFromErrno(error)), "");
    EXPECT_NE(RuntimeErrorMeaning(DosErrorFromErrno(error, kDosWriteFault)), "");
  }
}

// A well-formed report with a number outside the table still gets an answer instead of an empty
// string, and the number keeps its leading zero.
TEST(RuntimeErrorAdvice, ACodeTheMachineNeverReportsIsSaidToBeNone)
{
  EXPECT_EQ(AdviceFor(Outcome("Runtime error 042 at 4B1E:0063.\r\n")),
            "Runtime error 042 is none the machine reports: please report it.");
}

}  // namespace
}  // namespace tolvar::testing
