/*
 * Carries out the portable file interface with POSIX calls, mostly one call to a function. Handles
 * are plain descriptors, opened close-on-exec so that no started program inherits them. Results
 * come in two styles: the open, seek, read, write, sync and close wrappers return the system's
 * value and leave errno to the caller, while the lock, facts, identity and folder sync functions
 * return the error number itself, 0 for success. FolderLock builds on LockWholeFile, and both
 * facts functions share Describe. Some functions do nothing here because only Windows needs them.
 */
#include "files/native_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "files/shown_text.h"

namespace tolvar {

namespace {

constexpr mode_t kAnyWritePermission = S_IWUSR | S_IWGRP | S_IWOTH;
// Read and write for all, less what the umask takes.
constexpr mode_t kNewFileMode = 0666;

// ReadOnly comes from the permission bits alone: mode 0444 sets it, 0644 does not, even for a user
// whom 0644 gives no right to write.
void Describe(const struct stat& info, PathFacts& facts)
{
  facts.Kind = S_ISREG(info.st_mode) ? PathKind::File : S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
  facts.ReadOnly = (info.st_mode & kAnyWritePermission) == 0;
  facts.Length = static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

int OpenFileFor(const std::filesystem::path& path, FileAccess access)
{
  const int flags = access == FileAccess::Reading  ? O_RDONLY | O_NONBLOCK
                    : access == FileAccess::Update ? O_RDWR
                                                   : O_WRONLY | O_APPEND | O_CREAT;
  // The mode counts only when O_CREAT makes the file: with a umask of 022, 0666 becomes 0644.
  // O_NOCTTY keeps a terminal opened by path from becoming the controlling one.
  return open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, kNewFileMode);
}

std::int64_t SeekFileTo(int handle, std::uint64_t offset)
{
  return lseek(handle, static_cast<off_t>(offset), SEEK_SET);
}

// One call may move fewer bytes than asked, as may WriteFileSome, so a caller that needs them all
// must repeat it; 0 means the end of the file.
std::ptrdiff_t ReadFileSome(int handle, void* buffer, std::size_t count) { return read(handle, buffer, count); }

std::ptrdiff_t WriteFileSome(int handle, const void* buffer, std::size_t count) { return write(handle, buffer, count); }

int SyncFileData(int handle)
{
  // In the browser this is a no-op; the page keeps a file when it is
  // closed.
  return fdatasync(handle);
}

int CloseFileHandle(int handle) { return close(handle); }

int LockWholeFile(int handle, bool take)
{
  // flock, not fcntl's record locks: those of a process are all dropped
  // when it closes any descriptor of the file.
  while (flock(handle, take ? LOCK_EX : LOCK_UN) != 0) {
    // A signal can interrupt the wait for the lock; that is no failure, so the call is made again.
    if (errno != EINTR) return errno;
  }
  return 0;
}

FolderLock::FolderLock(const std::filesystem::path& folder)
{
  // O_DIRECTORY makes the open fail when the path names something other than a folder.
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    error_ = errno;
    return;
  }
  error_ = LockWholeFile(handle, true);
  if (error_ != 0) {
    // The error is already stored, so nothing close does to errno can replace it. With held_ still
    // -1, the destructor closes nothing.
    close(handle);
    return;
  }
  held_ = handle;
}

FolderLock::~FolderLock()
{
  // Closing the folder's only handle gives the lock back.
  if (held_ >= 0) close(static_cast<int>(held_));
}

std::FILE* OpenFileStream(const std::filesystem::path& path, const char* mode)
{
  // The letter e asks fopen for close-on-exec: "rb" becomes "rbe".
  std::string withCloseOnExec = mode;
  withCloseOnExec += 'e';
  return std::fopen(path.c_str(), withCloseOnExec.c_str());
}

int FactsOfPath(const std::filesystem::path& path, PathFacts& facts)
{
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno;
  Describe(info, facts);
  return 0;
}

int FactsOfOpenFile(int handle, PathFacts& facts)
{
  struct stat info {};
  if (fstat(handle, &info) != 0) return errno;
  Describe(info, facts);
  return 0;
}

int IdentityOfOpenFile(int handle, FileIdentity& identity)
{
  struct stat info {};
  if (fstat(handle, &info) != 0) return errno;
  // Both numbers are needed, as inode numbers repeat across devices. An inode number can be reused
  // once its file is gone, so a comparison is reliable only while one side is still open.
  identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return 0;
}

int IdentityOfPath(const std::filesystem::path& path, FileIdentity& identity)
{
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno;
  identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return 0;
}

std::optional<std::vector<std::string>> FolderEntryNames(const std::filesystem::path& folder)
{
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
  // them apart. After an error the partial list is dropped.
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  if (errno != 0) return std::nullopt;
  return names;
}

std::optional<std::filesystem::path> MakeTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix)
{
  // mkdtemp writes the chosen characters over the six X's in this string, so afterwards it holds
  // the real folder's path.
  std::string pattern = (parent / prefix).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return std::filesystem::path(pattern);
}

std::optional<std::filesystem::path> SystemTemporaryFolder(std::string& problem)
{
  const char* variable = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset and gives /tmp.
  const bool named = variable != nullptr && *variable != '\0';
  const std::filesystem::path folder = named ? variable : "/tmp";
  // Built piece by piece: GCC's -Wrestrict misreads a literal added to a
  // temporary string at -O3.
  std::string what = named ? "TMPDIR names '" : "the temporary folder '";
  what += ShownPath(folder);
  what += '\'';
  // Tested before stat, which would resolve a relative path against the current folder and might
  // well find one there.
  if (!folder.is_absolute()) {
    problem = what + ", a relative path: it must name a folder from the root, such as /tmp";
    return std::nullopt;
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    problem = what + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISDIR(info.st_mode)) {
    problem = what + ", which is not a folder";
    return std::nullopt;
  }
  return folder;
}

int SyncFolder(const std::filesystem::path& folder)
{
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Some file systems cannot sync a folder; what they keep is theirs.
  const int synced = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  // The result is worked out before this close, which could change errno.
  close(fd);
  return synced;
}

long ProcessNumber() { return static_cast<long>(getpid()); }

void UseUtf8Arguments(int& /*argc*/, char**& /*argv*/) {}

std::optional<std::filesystem::path> SystemUserFolder(UserFolderKind /*kind*/) { return std::nullopt; }

void UseBinaryStandardStreams() {}

void UseParentConsole() {}

std::tm LocalTimeOf(std::time_t seconds)
{
  std::tm local{};
  // Fills the caller's own structure, where localtime would use one shared by the whole process.
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace tolvar
