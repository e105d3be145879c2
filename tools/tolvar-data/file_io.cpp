/*
 * Reads regular files through a descriptor and guards the replacing of files, reporting failures
 * as ToolError. Reading opens the file first and then asks the open descriptor for its kind and
 * length, so both belong to the file that is really read. The commands that write call
 * RefuseToOverwrite unless forced, then take the lock, and hold it until WriteFileAtomically
 * returns.
 */
#include "tolvar-data/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "common/command_line.h"
#include "datafile/layout.h"
#include "files/native_files.h"
#include "files/whole_file.h"
#include "tolvar-data/tool_error.h"

namespace tolvar::datatool {

namespace fs = std::filesystem;

namespace {

// Closes the file on every way out, also when a ToolError is thrown; -1 means there is nothing to
// close. A copy would close the same handle twice, so pass it by reference.
struct Descriptor {
  int Fd = -1;
  ~Descriptor()
  {
    if (Fd >= 0) CloseFileHandle(Fd);
  }
};

void RefuseOtherKinds(const fs::path& file, const PathFacts& facts)
{
  if (facts.Kind == PathKind::Folder) throw ToolError(file, "is a folder, not a file");
  if (facts.Kind != PathKind::File) throw ToolError(file, "is not a regular file");
}

// Opened without blocking (a FIFO would wait for a writer) and refused
// unless it is a regular file; its length in `length`.
void OpenRegularFile(const fs::path& file, Descriptor& opened, std::uintmax_t& length)
{
  opened.Fd = OpenFileFor(file, FileAccess::Reading);
  if (opened.Fd < 0) {
    // Saved at once, because the call that looks up the path may change errno.
    const int error = errno;
    // Windows opens no folder as a file: say what it is.
    if (PathFacts facts; FactsOfPath(file, facts) == 0) RefuseOtherKinds(file, facts);
    throw ToolError(file, error == ENOENT ? "no such file" : "cannot be read");
  }
  PathFacts facts;
  // Asked of the open file, not of the path, which could name another file by now.
  if (FactsOfOpenFile(opened.Fd, facts) != 0) throw ToolError(file, "cannot be read");
  RefuseOtherKinds(file, facts);
  length = facts.Length;
}

// Until the end of the file or `most` bytes, whichever comes first.
std::vector<std::uint8_t> ReadUpTo(const fs::path& file, int fd, std::uintmax_t most)
{
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  while (bytes.size() < most) {
    // The last request is cut to what is still allowed. With a limit of 869,273 bytes, 13 full
    // reads give 851,968 and the next one asks for 17,305.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, most - bytes.size()));
    const std::ptrdiff_t got = ReadFileSome(fd, buffer, want);
    // An interrupted read has delivered nothing, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ToolError(file, "read error");
    // Only 0 means the end of the file; a read shorter than asked for goes round again.
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

}  // namespace

void RequireRegularFile(const fs::path& file)
{
  PathFacts facts;
  if (const int error = FactsOfPath(file, facts); error != 0) {
    throw ToolError(file, error == ENOENT ? "no such file" : "cannot be read");
  }
  RefuseOtherKinds(file, facts);
}

std::vector<std::uint8_t> ReadWholeFile(const fs::path& file)
{
  Descriptor opened;
  std::uintmax_t length = 0;
  OpenRegularFile(file, opened, length);
  return ReadUpTo(file, opened.Fd, UINTMAX_MAX);
}

std::vector<std::uint8_t> ReadFileOfLength(const fs::path& file, std::uintmax_t expected, std::uintmax_t& length)
{
  Descriptor opened;
  OpenRegularFile(file, opened, length);
  // Nothing is read here and the result is empty, so callers must judge by `length` and not by the
  // bytes.
  if (length > expected) return {};
  // One byte more tells a file that grew since it was measured.
  std::vector<std::uint8_t> bytes = ReadUpTo(file, opened.Fd, expected + 1);
  // The count really read replaces the measured one: a file that grew gives expected + 1, one that
  // shrank gives less, and both fail a comparison with `expected`.
  length = bytes.size();
  return bytes;
}

std::vector<std::uint8_t> ReadDataFileBytes(const fs::path& file)
{
  std::uintmax_t length = 0;
  std::vector<std::uint8_t> bytes = ReadFileOfLength(file, DataFileSize, length);
  if (length != DataFileSize) {
    throw ToolError(
        file, WithThousands(length) + " bytes long; a data file is exactly " + WithThousands(DataFileSize) + " bytes");
  }
  return bytes;
}

namespace {

std::string Lower(std::string s)
{
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char above 127 may be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void RefuseToOverwrite(const fs::path& file)
{
  constexpr const char* kAdvice = "already exists (it may hold a player's best scores); give --force to replace it";
  std::error_code error;
  // The folder's own spelling first, where the system too ignores case.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string wanted = Lower(file.filename().string());
  // A folder that cannot be opened gives no entries and no exception; the check after the loop
  // still looks for the exact name.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (Lower(entry.path().filename().string()) == wanted) throw ToolError(entry.path(), kAdvice);
  }
  // The link itself is looked at, not its target, so a link that leads nowhere counts as existing
  // too.
  if (fs::exists(fs::symlink_status(file, error))) throw ToolError(file, kAdvice);
}

std::unique_ptr<HeldFileLock> LockForReplacing(const fs::path& file)
{
  auto lock = std::make_unique<HeldFileLock>(file);
  if (!lock->Failure().empty()) throw ToolError(lock->Failure());
  return lock;
}

void WriteFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes)
{
  if (std::string failure = WriteWholeFile(file, bytes); !failure.empty()) throw ToolError(failure);
}

}  // namespace tolvar::datatool
