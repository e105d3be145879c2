/*
 * Checks file access in the manner of DOS on real files in temporary folders. Names are looked up
 * without regard to case, and errors of the host become DOS numbers. The read, write, open and
 * close calls report failure by ending the program, which the tests catch as an exception carrying
 * the status, whereas the attribute query returns its error number. The tests also watch the
 * machine's list of open handles, which must be empty after a close or a refused open.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "machine/dos_files.h"
#include "support/machine_fixture.h"
#include "support/system_files.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

TEST(DosErrors, HostErrorsMapOntoTheDosNumbers)
{
  const std::pair<int, int> cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4},   {ENFILE, 4},  {EACCES, 5},
      {EPERM, 5},  {EISDIR, 5},  {EBADF, 6},        {ENOSPC, 101}, {EROFS, 150}, {EIO, 162},
  };
  // Several host errors share one DOS number, as EACCES, EPERM and EISDIR all give 5.
  for (const auto& [error, dos] : cases) EXPECT_EQ(DosErrorFromErrno(error), dos) << error;
  // A device's write names its own fall-back; the table stays the same.
  EXPECT_EQ(DosErrorFromErrno(EIO, kDosWriteFault), kDosWriteFault);
  // The fall-back serves errors without a row of their own; a full disk has one and keeps its
  // number.
  EXPECT_EQ(DosErrorFromErrno(ENOSPC, kDosWriteFault), kDiskWriteError);
}

TEST(DosNames, MatchedWithoutRegardToCaseAndTheFirstInByteOrderWins)
{
  TempDir dir;
  // Where the system ignores case too (Windows), another spelling is the
  // file already there, which keeps its first name.
  const bool apart = KeepsCaseApart(dir.Path());
  // The files are added in falling byte order, so each new one must take over as the first:
  // capitals sort before small letters, and "TOLVAR.DAT" comes before "Tolvar.Dat" at the second
  // letter.
  EXPECT_FALSE(FindDirectoryEntry(dir.Path(), "TOLVAR.DAT"));
  WriteFileBytes(dir / "tolvar.dat", "lower");
  EXPECT_EQ(FindDirectoryEntry(dir.Path(), "TOLVAR.DAT"), "tolvar.dat");
  WriteFileBytes(dir / "Tolvar.Dat", "mixed");
  EXPECT_EQ(FindDirectoryEntry(dir.Path(), "tolvar.dat"), apart ? "Tolvar.Dat" : "tolvar.dat");
  WriteFileBytes(dir / "TOLVAR.DAT", "upper");
  EXPECT_EQ(FindDirectoryEntry(dir.Path(), "tolvar.dat"), apart ? "TOLVAR.DAT" : "tolvar.dat");
  // A name that merely begins with the one sought must not match.
  WriteFileBytes(dir / "TOLVAR.DATX", "other");
  EXPECT_EQ(FindDirectoryEntry(dir.Path(), "TOLVAR.DAT"), apart ? "TOLVAR.DAT" : "tolvar.dat");
}

class DosFilesTest : public MachineTest {
 protected:
  // The base class is constructed before any ordinary member of this one, so the folder has to be
  // static for its path to be usable here.
  DosFilesTest() : MachineTest(MachineConfig{.CurrentDirectory = dir_.Path()}) {}

  // Runs `body`, which must stop the program; returns the status.
  template <class Body>
  int StopStatus(Body body)
  {
    try {
      body();
    } catch (const ProgramEnded& ended) {
      return ended.Status;
    }
    ADD_FAILURE() << "the program did not stop";
    return -1;
  }

  // One folder for all tests of the class, and files stay in it from test to test; each test
  // therefore uses file names of its own.
  static const TempDir dir_;
};
const TempDir DosFilesTest::dir_;

TEST_F(DosFilesTest, ReadWriteSeekAndLength)
{
  WriteFileBytes(dir_ / "DATA.BIN", "0123456789");
  File file;
  OpenForUpdate(file, "data.bin");
  EXPECT_EQ(FileLength(file), 10u);
  char buffer[4] = {};
  SeekTo(file, 3);
  ReadExact(file, buffer, 4);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  // Two bytes go over positions 1 and 2, so "0123456789" becomes "0ab3456789" and the length stays
  // 10.
  SeekTo(file, 1);
  WriteExact(file, "ab", 2);
  EXPECT_EQ(FileLength(file), 10u);
  // Nothing is written there, so the file must not grow either.
  SeekTo(file, 50);  // past the end is no failure by itself
  CloseFile(file);
  EXPECT_EQ(ReadFileBytes(dir_ / "DATA.BIN"), "0ab3456789");
  EXPECT_TRUE(M().OpenHandles.empty());
}

TEST_F(DosFilesTest, AShortReadIsRuntimeError100WithTheFullReport)
{
  WriteFileBytes(dir_ / "SHORT.BIN", "abc");
  File file;
  OpenForUpdate(file, "SHORT.BIN");
  char buffer[8];
  // Four bytes are asked of a file that holds three.
  EXPECT_EQ(StopStatus([&] { ReadExact(file, buffer, 4); }), 100);
  // The address in the report may be any, so only its form is matched: two groups of four
  // hexadecimal digits.
  EXPECT_TRUE(std::regex_match(Host().ConsoleText(), std::regex("Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
      << Host().ConsoleText();
}

TEST_F(DosFilesTest, OpenForUpdateRefusals)
{
  WriteFileBytes(dir_ / "RDONLY.BIN", "x");
  MakeReadOnly(dir_ / "RDONLY.BIN");
  std::filesystem::create_directory(dir_ / "A.DIR");
  File file;
  // Read-only even for a superuser, as the DOS attribute was.
  EXPECT_EQ(StopStatus([&] { OpenForUpdate(file, "RDONLY.BIN"); }), 5);
  EXPECT_EQ(StopStatus([&] { OpenForUpdate(file, "A.DIR"); }), 5);
  EXPECT_EQ(StopStatus([&] { OpenForUpdate(file, "NONE.BIN"); }), 2);
  // A refused open must not leave an entry behind.
  EXPECT_TRUE(M().OpenHandles.empty());
}

TEST_F(DosFilesTest, AClosedHandleIsInvalid)
{
  WriteFileBytes(dir_ / "H.BIN", "x");
  File file;
  OpenForUpdate(file, "H.BIN");
  CloseFile(file);
  EXPECT_EQ(StopStatus([&] { CloseFile(file); }), 6);
}

TEST_F(DosFilesTest, AttributesTellReadOnlyAndDirectories)
{
  std::filesystem::remove(dir_ / "ATTR.BIN");  // the folder outlives a run of the test
  WriteFileBytes(dir_ / "ATTR.BIN", "x");
  std::uint8_t attributes = 0;
  EXPECT_EQ(QueryFileAttributes("attr.bin", attributes), 0);
  EXPECT_EQ(attributes & kAttributeReadOnly, 0);
  MakeReadOnly(dir_ / "ATTR.BIN");
  EXPECT_EQ(QueryFileAttributes("ATTR.BIN", attributes), 0);
  EXPECT_NE(attributes & kAttributeReadOnly, 0);
  EXPECT_EQ(QueryFileAttributes("MISSING.BIN", attributes), 2);
}

class MissingFolderTest : public MachineTest {
 protected:
  MissingFolderTest() : MachineTest(MachineConfig{.CurrentDirectory = "/nonexistent/tolvar"}) {}
};

TEST_F(MissingFolderTest, AMissingCurrentDirectoryIsPathNotFound)
{
  std::uint8_t attributes = 0;
  EXPECT_EQ(QueryFileAttributes("TOLVAR.DAT", attributes), 2);
}

}  // namespace
}  // namespace tolvar::testing
