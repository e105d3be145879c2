// The program's last words as a player meets them: the console text as it
// always was, and below it tolvar's own line that says what to do, on
// standard error and, as standard output is no terminal here, in the
// message box too.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "datafile/layout.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

struct MessageCase {
  const char* Name;
  // Spoils the data file before the start, or, when `AtTheMenu`, while the
  // menu waits; B then reads the best-score picture from the file.
  void (*Spoil)(const std::filesystem::path& dataFile);
  bool AtTheMenu;
  const char* Console;              // the program's text, or the start of it
  std::vector<const char*> Advice;  // what tolvar's line says, in part
  int Status;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.Name; }

void Remove(const std::filesystem::path& file) { std::filesystem::remove(file); }

void OneByteShort(const std::filesystem::path& file) { std::filesystem::resize_file(file, DataFileSize - 1); }

void ReadOnly(const std::filesystem::path& file) { chmod(file.c_str(), 0444); }

void AFolderInItsPlace(const std::filesystem::path& file)
{
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
}

// Before the best-score picture's end.
void CutShort(const std::filesystem::path& file) { std::filesystem::resize_file(file, BestScorePictureOffset + 100); }

const MessageCase kCases[] = {
    {"Missing",
     Remove,
     false,
     "Bestand 'TOLVAR.DAT' niet gevonden.\r\n",
     {"No TOLVAR.DAT in ", "tolvar-data make", "tolvar-play"},
     0},
    {"OneByteShort",
     OneByteShort,
     false,
     "Bestand 'TOLVAR.DAT' is beschadigd.\r\n",
     {"is 869,271 bytes long, against 869,272"},
     0},
    {"ReadOnly",
     ReadOnly,
     false,
     "Runtime error 005 at ",
     {"Runtime error 005 means: TOLVAR.DAT is read-only or a folder"},
     5},
    {"AFolder", AFolderInItsPlace, false, "Runtime error 005 at ", {"TOLVAR.DAT is read-only or a folder"}, 5},
    {"RemovedWhileTheGameRan",
     Remove,
     true,
     "Runtime error 002 at ",
     {"Runtime error 002 means: TOLVAR.DAT was removed while the game ran"},
     2},
    {"CutShortWhileTheGameRan",
     CutShort,
     true,
     "Runtime error 100 at ",
     {"Runtime error 100 means: TOLVAR.DAT is shorter than a Tolvar data file"},
     100},
};

class StartupMessagesTest : public TolvarWindowTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(StartupMessagesTest, ComeWithALineThatSaysWhatToDoOnStandardErrorAndInTheMessageBox)
{
  const MessageCase& c = GetParam();
  if (!c.AtTheMenu) c.Spoil(DataFile());
  StartTolvar("software", true);
  if (c.AtTheMenu) {
    ASSERT_TRUE(AwaitKeyWait());
    c.Spoil(DataFile());
    PressKeys({"b"});
  }
  const std::optional<HostEvent> box = events_->NextOf("message-box", kWindowWait);
  ASSERT_TRUE(box) << "no message box; stderr: " << ErrorOutput();

  // The program's own text, as it always was.
  const std::string console = ConsoleOutput();
  EXPECT_TRUE(console.starts_with(c.Console)) << console;
  EXPECT_TRUE(console.ends_with(".\r\n")) << console;
  EXPECT_EQ(console.find('\n'), console.size() - 1) << "one line: " << console;

  // tolvar's line below it, on standard error...
  const std::string errors = ErrorOutput();
  const std::size_t start = errors.rfind("tolvar: ");
  ASSERT_NE(start, std::string::npos) << errors;
  const std::string advice = errors.substr(start + 8, errors.find('\n', start) - start - 8);
  for (const char* part : c.Advice) EXPECT_NE(advice.find(part), std::string::npos) << advice;
  if (std::string(c.Name) == "Missing") {
    EXPECT_NE(advice.find(std::filesystem::canonical(Folder()).string()), std::string::npos) << advice;
  }
  // ...and in the box, below the console's text.
  EXPECT_EQ(box->Text, console.substr(0, console.size() - 2) + "\n\n" + advice);

  const std::optional<XWindow> window = x_.WaitForWindow("Tolvar");
  ASSERT_TRUE(window);
  EXPECT_TRUE(tolvar_->Running()) << "the box waits for its button";
  x_.Focus(*window);
  EXPECT_EQ(Xdotool(server_.Name(), {"key", "Return"}), 0);
  AwaitEnd(c.Status);
}

INSTANTIATE_TEST_SUITE_P(Messages, StartupMessagesTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

}  // namespace
}  // namespace tolvar::testing
