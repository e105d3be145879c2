// Windows' side of whole_file.h. The new file is made with _O_EXCL, which
// never opens what is already there (a link included); it is written,
// committed to the disk and moved over the target in one step
// (MoveFileExW replaces it, the C library's rename would refuse). Windows
// keeps no owner's permission bits to carry over, and a link in the
// target's place is refused, not followed: only an administrator or a
// developer's machine makes links there.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "files/native_files.h"
#include "files/new_file_in_place.h"
#include "files/shown_text.h"
#include "files/whole_file.h"

namespace tolvar {

namespace fs = std::filesystem;

namespace {

constexpr int kTemporaryAttempts = 100;
constexpr std::size_t kTemporaryStemBytes = 200;

std::string Failed(const fs::path& target, const std::string& reason) { return ShownPath(target) + ": " + reason; }

std::string CannotWrite(const fs::path& target, const std::string& why)
{
  return Failed(target, "cannot be written: " + why);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The system's error of a failed move as the C library would name it.
int ErrorNumberOf(DWORD error)
{
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    default: return EIO;
  }
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t want = std::min<std::size_t>(bytes.size() - done, INT_MAX);
    const int put = _write(fd, bytes.data() + done, static_cast<unsigned int>(want));
    if (put < 0) return errno;
    if (put == 0) return ENOSPC;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

}  // namespace

fs::path TemporaryNameBeside(const fs::path& target, int attempt)
{
  std::string stem = Utf8OfPath(target.filename()).substr(0, kTemporaryStemBytes);
  std::string name = ".";
  name += stem;
  name += '.';
  name += std::to_string(ProcessNumber());
  name += '-';
  name += std::to_string(attempt);
  name += ".part";
  return FolderOf(target) / PathFromUtf8(name);
}

// The new file with `bytes`, moved over the target; with `kept`, the
// target opened again for what follows (a file being moved cannot be open).
std::string PutNewFileInPlace(const fs::path& target, std::span<const std::uint8_t> bytes, int* kept)
{
  if (target.empty() || !target.has_filename()) return CannotWrite(target, "no file name");
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  if (fs::is_symlink(status)) return CannotWrite(target, "it is a link, which is not followed here");
  if (fs::is_directory(status)) return Failed(target, "is a folder, not a file");
  if (fs::exists(status) && !fs::is_regular_file(status)) return Failed(target, "is not a regular file");
  const fs::path folder = FolderOf(target);
  if (!fs::is_directory(folder, error)) return CannotWrite(target, "no folder " + ShownPath(folder));

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temporary = TemporaryNameBeside(target, attempt);
    fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) return CannotWrite(target, std::strerror(errno));
  }
  if (fd < 0) return CannotWrite(target, std::strerror(EEXIST));
  int failure = WriteAll(fd, bytes);
  if (failure == 0 && _commit(fd) != 0) failure = errno;
  if (_close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 &&
      MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    failure = ErrorNumberOf(GetLastError());
  }
  if (failure != 0) {
    _wunlink(temporary.c_str());
    return CannotWrite(target, std::strerror(failure));
  }
  if (kept != nullptr) {
    *kept = _wopen(target.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY | _O_NOINHERIT);
    if (*kept < 0) return CannotWrite(target, std::strerror(errno));
  }
  return "";
}

}  // namespace tolvar
