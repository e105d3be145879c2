#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "files/new_file_in_place.h"
#include "files/shown_text.h"

namespace tolvar {

namespace fs = std::filesystem;

namespace {

// As many links in a row as the system itself follows before it gives up
// with ELOOP.
constexpr int kMostLinks = 40;
// Names tried for the new file before giving up: each one found taken was
// made by somebody else (a crashed run of ours with the same number, or a
// name planted), and is left alone.
constexpr int kTemporaryAttempts = 100;
// The target's name in its temporary's, so that the temporary's stays
// within the system's 255 bytes.
constexpr std::size_t kTemporaryStemBytes = 200;
// Read and write for all, less what the umask takes: a new file's usual
// permissions.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// Where the bytes go: the file that the target is, or names through links.
struct Destination {
  fs::path File;
  std::optional<struct stat> Existing;  // none for a new file
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor()
  {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Hands the descriptor over, open.
  int Release()
  {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes it now: the system's error number, or 0.
  int Close()
  {
    const int result = close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string Failed(const fs::path& target, const std::string& reason) { return ShownPath(target) + ": " + reason; }

std::string CannotWrite(const fs::path& target, const std::string& why)
{
  return Failed(target, "cannot be written: " + why);
}

std::string SystemReason(int error) { return std::strerror(error); }

// Built piece by piece: GCC's -Wrestrict misreads a literal added to a
// temporary string at -O3.
std::string Around(const char* before, const fs::path& path, const char* after)
{
  std::string text = before;
  text += '\'';
  text += ShownPath(path);
  text += '\'';
  text += after;
  return text;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Follows the target through links of the user's own to the file they
// name. An empty string, or why nothing is to be written.
std::string FindDestination(const fs::path& target, Destination& destination)
{
  fs::path at = target;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0) {
      const int error = errno;
      // A missing folder is told when the folder is opened.
      if (error != ENOENT && error != ENOTDIR) return CannotWrite(target, SystemReason(error));
      if (links > 0) return CannotWrite(target, Around("it is a link to ", at, ", which does not exist"));
      destination = {at, std::nullopt};
      return "";
    }
    if (S_ISLNK(info.st_mode)) {
      if (info.st_uid != geteuid()) {
        return CannotWrite(target, Around("", at, " is a link that another user made, which is not followed"));
      }
      std::error_code error;
      const fs::path named = fs::read_symlink(at, error);
      if (error) return CannotWrite(target, error.message());
      at = named.is_absolute() ? named : FolderOf(at) / named;
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      return Failed(target, links == 0 ? "is a folder, not a file" : "is a link to a folder, not a file");
    }
    if (!S_ISREG(info.st_mode)) return Failed(target, "is not a regular file");
    destination = {at, info};
    return "";
  }
  return CannotWrite(target, "its links lead on and on (a loop of links)");
}

// The whole of `bytes`, however many writes it takes.
int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return ENOSPC;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// A new file in the folder open as `folder`, made by this call: its name,
// and its descriptor in `fd`; the system's error number when none could
// be made.
int CreateTemporary(int folder, const fs::path& target, fs::path& name, int& fd)
{
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    name = TemporaryNameBeside(target, attempt).filename();
    // Never through a link, never an existing file.
    fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The permissions, and the owner where the system lets us, of the file
// being replaced.
int KeepAttributes(int fd, const struct stat& old)
{
  if (fchmod(fd, old.st_mode & kPermissionBits) != 0) return errno;
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) == 0) {
    // A change of owner takes away the set-user and set-group bits.
    if (fchmod(fd, old.st_mode & kPermissionBits) != 0) return errno;
  }
  return 0;
}

}  // namespace

fs::path TemporaryNameBeside(const fs::path& target, int attempt)
{
  std::string stem = target.filename().string().substr(0, kTemporaryStemBytes);
  std::string name = ".";
  name += stem;
  name += '.';
  name += std::to_string(getpid());
  name += '-';
  name += std::to_string(attempt);
  name += ".part";
  return FolderOf(target) / name;
}

// The new file with `bytes`, renamed over the target. With `kept`, the new
// file's descriptor is handed over there, open for what follows; without,
// it is closed.
std::string PutNewFileInPlace(const fs::path& target, std::span<const std::uint8_t> bytes, int* kept)
{
  if (target.empty() || !target.has_filename()) return CannotWrite(target, "no file name");
  Destination destination;
  if (std::string refused = FindDestination(target, destination); !refused.empty()) return refused;
  const fs::path folderPath = FolderOf(destination.File);
  FileDescriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return CannotWrite(target, "no folder " + ShownPath(folderPath));
    return CannotWrite(target, SystemReason(error));
  }
  fs::path temporary;
  int fd = -1;
  if (const int error = CreateTemporary(folder.Get(), destination.File, temporary, fd); error != 0) {
    return CannotWrite(target, SystemReason(error));
  }
  FileDescriptor file(fd);
  int error = destination.Existing ? KeepAttributes(file.Get(), *destination.Existing) : 0;
  if (error == 0) error = WriteAll(file.Get(), bytes);
  if (error == 0 && fsync(file.Get()) != 0) error = errno;
  if (kept == nullptr) {
    if (const int closed = file.Close(); error == 0) error = closed;
  }
  const fs::path name = destination.File.filename();
  if (error == 0 && renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlinkat(folder.Get(), temporary.c_str(), 0);
    return CannotWrite(target, SystemReason(error));
  }
  // The new file is in its place whatever this says: some file systems
  // cannot sync a folder, and there is nothing to undo.
  fsync(folder.Get());
  if (kept != nullptr) *kept = file.Release();
  return "";
}

}  // namespace tolvar
