// Files written whole, on real files in a temporary folder: what is
// written where, what each refusal says, and that a failure leaves every
// file, link and folder as it was, with nothing beside them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "files/native_files.h"
#include "files/shown_text.h"
#include "files/whole_file.h"
#include "support/case_name.h"
#include "support/said_in_a_child.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

namespace fs = std::filesystem;

// Where a case's write runs: in this process, or in a child that is held
// back the way the case needs (a user who may not write the folder; a
// limit on a file's size, so the disk "fills" in the middle of a write).
enum class Writer { ThisProcess, AnotherUser, FileSizeLimit };

// The user that AnotherUser runs as when the tests run as root, who may
// write everywhere: nobody.
constexpr uid_t kNobody = 65534;
constexpr rlim_t kFileSizeLimitBytes = 4096;

struct WriteCase {
  const char* Name;
  // Prepares the folder, which already holds victim.txt ("kept\n"); false
  // when this system cannot make what the case needs.
  std::function<bool(const fs::path& folder)> Prepare;
  const char* Target;  // in the folder
  // The bytes: "new\n", or as many as the size says.
  std::size_t Size;
  Writer By;
  // For a good write, the file in the folder that must hold the new bytes;
  // for a refused one, nullptr.
  const char* WrittenAt;
  // For a refused one, the whole message, with "@" for the folder.
  const char* Message;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.Name; }

std::string Bytes(std::size_t size)
{
  if (size == 0) return "new\n";
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Everything in the folder: each name with what it is (a file and its
// bytes, a link and its text, a folder, a FIFO).
std::map<std::string, std::string> Everything(const fs::path& folder)
{
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      found[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      found[name] = "folder";
    } else if (fs::is_regular_file(status)) {
      found[name] = "file: " + ReadFileBytes(entry.path());
    } else {
      found[name] = "something else";
    }
  }
  return found;
}

// The two forms of a file written beside and renamed: whole, or started
// in its place and written on (a replay as it is recorded). Each gives the
// message of the write, or an empty one.
using WriteForm = std::string (*)(const fs::path& target, const std::string& bytes);

std::string WriteWhole(const fs::path& target, const std::string& bytes) { return WriteWholeFile(target, bytes); }

// The first half in place, the rest written on after it.
std::string WriteInPlace(const fs::path& target, const std::string& bytes)
{
  const std::size_t half = bytes.size() / 2;
  std::string error;
  const int fd = StartFileInPlace(target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), half), error);
  if (fd < 0) return error;
  for (std::size_t done = half; done < bytes.size();) {
    const std::ptrdiff_t put = WriteFileSome(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) {
      CloseFileHandle(fd);
      return "the rest was not written";
    }
    done += static_cast<std::size_t>(put);
  }
  return CloseFileHandle(fd) == 0 ? "" : "not closed";
}

// The write in a child of this process held back as `by` says; its
// message through a pipe.
std::string WriteInChild(const fs::path& target, const std::string& bytes, Writer by, WriteForm form)
{
  return SaidInAChild(
      [by] {
        if (by == Writer::AnotherUser && geteuid() == 0) return setgid(kNobody) == 0 && setuid(kNobody) == 0;
        return by != Writer::FileSizeLimit || LimitFileSizes(kFileSizeLimitBytes);
      },
      [&] { return form(target, bytes); });
}

bool Nothing(const fs::path&) { return true; }

bool Link(const fs::path& to, const fs::path& at)
{
  fs::create_symlink(to, at);
  return true;
}

// A folder (and a file in it) that only root could write to: when the
// tests run as root, everything in the folder is nobody's, who writes.
bool ReadOnlyFolder(const fs::path& folder)
{
  fs::create_directory(folder / "ro");
  WriteFileBytes(folder / "ro" / "file.txt", "old\n");
  if (geteuid() == 0) {
    if (chmod(folder.parent_path().c_str(), 0755) != 0) return false;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) lchown(entry.path().c_str(), kNobody, kNobody);
    if (chown(folder.c_str(), kNobody, kNobody) != 0) return false;
  }
  return chmod((folder / "ro").c_str(), 0555) == 0;
}

const WriteCase kCases[] = {
    {"ANewFile", Nothing, "new.txt", 0, Writer::ThisProcess, "new.txt", ""},
    {"AnExistingFile",
     [](auto& f) {
       WriteFileBytes(f / "old.txt", "old\n");
       return true;
     },
     "old.txt", 0, Writer::ThisProcess, "old.txt", ""},
    {"ThreeMegabytesWhole", Nothing, "large.bin", 3'000'000, Writer::ThisProcess, "large.bin", ""},
    {"AnEmptyFile",
     [](auto& f) {
       WriteFileBytes(f / "empty.txt", "");
       return true;
     },
     "empty.txt", 0, Writer::ThisProcess, "empty.txt", ""},
    {"AFolderInTheWay", [](auto& f) { return fs::create_directory(f / "dir"); }, "dir", 0, Writer::ThisProcess, nullptr,
     "@/dir: is a folder, not a file"},
    {"AMissingFolder", Nothing, "no/such/file.txt", 0, Writer::ThisProcess, nullptr,
     "@/no/such/file.txt: cannot be written: no folder @/no/such"},
    {"AFileWhereTheFolderShouldBe", Nothing, "victim.txt/file.txt", 0, Writer::ThisProcess, nullptr,
     "@/victim.txt/file.txt: cannot be written: no folder @/victim.txt"},
    {"AFifo", [](auto& f) { return mkfifo((f / "fifo").c_str(), 0644) == 0; }, "fifo", 0, Writer::ThisProcess, nullptr,
     "@/fifo: is not a regular file"},
    // The user's own link (a dotfile manager's): the file it names is
    // replaced and the link stays.
    {"AnOwnLink", [](auto& f) { return Link("victim.txt", f / "link"); }, "link", 0, Writer::ThisProcess, "victim.txt",
     ""},
    {"AChainOfOwnLinksIntoAnotherFolder",
     [](auto& f) {
       fs::create_directory(f / "dotfiles");
       WriteFileBytes(f / "dotfiles" / "real.conf", "old\n");
       return Link("dotfiles/real.conf", f / "second") && Link(f / "second", f / "first");
     },
     "first", 0, Writer::ThisProcess, "dotfiles/real.conf", ""},
    {"ADanglingLink", [](auto& f) { return Link("gone/settings.conf", f / "dangling"); }, "dangling", 0,
     Writer::ThisProcess, nullptr,
     "@/dangling: cannot be written: it is a link to '@/gone/settings.conf', which does not exist"},
    {"ALoopOfLinks", [](auto& f) { return Link("b", f / "a") && Link("a", f / "b"); }, "a", 0, Writer::ThisProcess,
     nullptr, "@/a: cannot be written: its links lead on and on (a loop of links)"},
    {"ALinkToAFolder", [](auto& f) { return fs::create_directory(f / "dir") && Link("dir", f / "dirlink"); }, "dirlink",
     0, Writer::ThisProcess, nullptr, "@/dirlink: is a link to a folder, not a file"},
    // Planted by somebody else: never followed, so the victim stays.
    {"AnotherUsersLink",
     [](auto& f) { return Link("victim.txt", f / "theirs") && lchown((f / "theirs").c_str(), kNobody, kNobody) == 0; },
     "theirs", 0, Writer::ThisProcess, nullptr,
     "@/theirs: cannot be written: '@/theirs' is a link that another user made, which is not followed"},
    // The first names for the temporary already taken, one by a link to
    // the victim: both are left alone and the next name is used.
    {"PlantedTemporaries",
     [](auto& f) {
       WriteFileBytes(TemporaryNameBeside(f / "target.txt", 1), "planted\n");
       return Link(f / "victim.txt", TemporaryNameBeside(f / "target.txt", 0));
     },
     "target.txt", 0, Writer::ThisProcess, "target.txt", ""},
    {"AReadOnlyFolder", ReadOnlyFolder, "ro/file.txt", 0, Writer::AnotherUser, nullptr,
     "@/ro/file.txt: cannot be written: Permission denied"},
    {"ADiskThatFillsMidWrite",
     [](auto& f) {
       WriteFileBytes(f / "old.bin", "old\n");
       return true;
     },
     "old.bin", 3 * kFileSizeLimitBytes, Writer::FileSizeLimit, nullptr,
     "@/old.bin: cannot be written: File too large"},
};

void CheckWrite(const WriteCase& c, WriteForm form)
{
  const TempDir dir;
  const fs::path folder = dir / "in a folder";
  fs::create_directory(folder);
  WriteFileBytes(folder / "victim.txt", "kept\n");
  if (!c.Prepare(folder)) GTEST_SKIP() << "this system cannot make what the case needs";
  std::map<std::string, std::string> expected = Everything(folder);
  const std::string bytes = Bytes(c.Size);

  const fs::path target = folder / c.Target;
  const std::string message =
      c.By == Writer::ThisProcess ? form(target, bytes) : WriteInChild(target, bytes, c.By, form);

  if (c.WrittenAt != nullptr) {
    EXPECT_EQ(message, "");
    expected[c.WrittenAt] = "file: " + bytes;
  } else {
    std::string wanted = c.Message;
    for (std::size_t at; (at = wanted.find('@')) != std::string::npos;) wanted.replace(at, 1, folder.string());
    EXPECT_EQ(message, wanted);
  }
  // The new bytes in their place, every other thing as it was (links still
  // links), and no temporary left beside them.
  EXPECT_EQ(Everything(folder), expected);
}

class WholeFileTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WholeFileTest, WritesWhereItShouldOrSaysWhyAndLeavesEverythingElseAsItWas)
{
  CheckWrite(GetParam(), WriteWhole);
}

INSTANTIATE_TEST_SUITE_P(Writes, WholeFileTest, ::testing::ValuesIn(kCases), CaseName());

// Started in its place, the same rules: every refusal says the same, and
// nothing is left behind.
class InPlaceFileTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(InPlaceFileTest, WritesWhereItShouldOrSaysWhyAndLeavesEverythingElseAsItWas)
{
  CheckWrite(GetParam(), WriteInPlace);
}

INSTANTIATE_TEST_SUITE_P(Writes, InPlaceFileTest, ::testing::ValuesIn(kCases), CaseName());

TEST(InPlaceFile, IsInItsPlaceFromItsFirstBytesAndReplacesAFileOfOtherNamesWhole)
{
  const TempDir dir;
  WriteFileBytes(dir / "victim.txt", "kept\n");
  // A second name of the victim (a hard link), where the file goes.
  fs::create_hard_link(dir / "victim.txt", dir / "target.txt");
  std::string error;
  const std::string first = "first\n";
  const int fd = StartFileInPlace(dir / "target.txt",
                                  std::span(reinterpret_cast<const std::uint8_t*>(first.data()), first.size()), error);
  ASSERT_GE(fd, 0) << error;
  // There already, before the rest: a program killed now leaves this.
  EXPECT_EQ(ReadFileBytes(dir / "target.txt"), "first\n");
  EXPECT_EQ(ReadFileBytes(dir / "victim.txt"), "kept\n");
  ASSERT_EQ(WriteFileSome(fd, "more\n", 5), 5);
  EXPECT_EQ(ReadFileBytes(dir / "target.txt"), "first\nmore\n");
  EXPECT_EQ(CloseFileHandle(fd), 0);
  EXPECT_EQ(Everything(dir.Path()), (std::map<std::string, std::string>{{"target.txt", "file: first\nmore\n"},
                                                                        {"victim.txt", "file: kept\n"}}));
}

mode_t ModeOf(const fs::path& file)
{
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

TEST(WholeFileModes, AReplacedFileKeepsItsPermissionsAndANewOneTakesTheUmasks)
{
  const TempDir folder;
  for (const mode_t mode : {0600u, 0640u, 0444u, 0755u}) {
    const fs::path file = folder / ("mode-" + std::to_string(mode));
    WriteFileBytes(file, "old\n");
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    EXPECT_EQ(WriteWholeFile(file, "new\n"), "");
    EXPECT_EQ(ModeOf(file), mode);
    EXPECT_EQ(ReadFileBytes(file), "new\n");
  }
  // Through a link, the file it names keeps its own.
  WriteFileBytes(folder / "private.conf", "old\n");
  ASSERT_EQ(chmod((folder / "private.conf").c_str(), 0600), 0);
  fs::create_symlink("private.conf", folder / "linked.conf");
  EXPECT_EQ(WriteWholeFile(folder / "linked.conf", "new\n"), "");
  EXPECT_EQ(ModeOf(folder / "private.conf"), 0600u);

  for (const mode_t mask : {022u, 077u, 027u}) {
    const mode_t before = umask(mask);
    const fs::path file = folder / ("new-under-" + std::to_string(mask));
    EXPECT_EQ(WriteWholeFile(file, "new\n"), "");
    umask(before);
    EXPECT_EQ(ModeOf(file), 0666u & ~mask);
  }
}

TEST(WholeFileMessages, APathOfControlCharactersIsShownEscaped)
{
  const TempDir folder;
  const std::string message = WriteWholeFile(folder / "no\x1b[2Jsuch" / "file\r.txt", "new\n");
  EXPECT_EQ(message, (folder / "no\\x1b[2Jsuch" / "file\\x0d.txt").string() + ": cannot be written: no folder " +
                         (folder / "no\\x1b[2Jsuch").string());
}

struct ShownCase {
  const char* Name;
  std::string Text;
  std::size_t Most;
  const char* Shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.Name; }

const ShownCase kShownCases[] = {
    {"PlainText", "tolvar.conf", 300, "tolvar.conf"},
    {"UnicodeKept", "Zo\xc3\xab \xe2\x80\x94 \xf0\x9f\x90\x8d", 300, "Zo\xc3\xab \xe2\x80\x94 \xf0\x9f\x90\x8d"},
    {"AnEscapeSequence", "a\x1b]0;owned\x07z", 300, "a\\x1b]0;owned\\x07z"},
    {"NewlinesTabsAndDelete", "a\nb\tc\x7f", 300, "a\\x0ab\\x09c\\x7f"},
    {"TheC1Controls",
     "a\xc2\x9b"
     "31mz\xc2\xa0",
     300, "a\\xc2\\x9b31mz\xc2\xa0"},
    {"CutAfterTheMost", "abcdefghij", 4, "abcd..."},
    {"CutBeforeACharacterItWouldSplit", "ab\xe2\x80\x94", 3, "ab..."},
    {"ExactlyTheMost", "abcd", 4, "abcd"},
};

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, EscapesControlsAndCuts)
{
  const ShownCase& c = GetParam();
  EXPECT_EQ(ShownText(c.Text, c.Most), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownTextTest, ::testing::ValuesIn(kShownCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
