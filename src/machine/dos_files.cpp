#include "machine/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "machine/console.h"
#include "machine/machine.h"

namespace tolvar {

namespace {

constexpr mode_t kAnyWritePermission = S_IWUSR | S_IWGRP | S_IWOTH;

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The host path of the DOS name, or the DOS error that says why there is none.
std::uint8_t ResolveName(std::string_view name, std::filesystem::path& path)
{
  const std::filesystem::path& directory = CurrentMachine().Config().CurrentDirectory;
  errno = 0;
  const std::optional<std::string> entry = FindDirectoryEntry(directory, name);
  if (!entry) return errno != 0 ? DosErrorFromErrno(errno) : kDosFileNotFound;
  path = directory / *entry;
  return 0;
}

}  // namespace

std::optional<std::string> FindDirectoryEntry(const std::filesystem::path& directory, std::string_view name)
{
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) return std::nullopt;  // errno tells why
  std::optional<std::string> best;
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (SameNameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  if (!best && errno == 0) errno = ENOENT;
  return best;
}

std::uint8_t QueryFileAttributes(std::string_view name, std::uint8_t& attributes)
{
  std::filesystem::path path;
  if (const std::uint8_t error = ResolveName(name, path); error != 0) return error;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return DosErrorFromErrno(errno);
  attributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((info.st_mode & kAnyWritePermission) == 0) attributes |= kAttributeReadOnly;
  return 0;
}

void OpenForUpdate(File& file, std::string_view name, SourcePlace site)
{
  std::uint8_t attributes = 0;
  if (const std::uint8_t error = QueryFileAttributes(name, attributes); error != 0) {
    FatalIoError(error, site);
  }
  if ((attributes & (kAttributeDirectory | kAttributeReadOnly)) != 0) {
    FatalIoError(kDosAccessDenied, site);
  }
  std::filesystem::path path;
  if (const std::uint8_t error = ResolveName(name, path); error != 0) FatalIoError(error, site);
  const int handle = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (handle < 0) FatalIoError(DosErrorFromErrno(errno), site);
  file.Handle = handle;
  CurrentMachine().OpenHandles.insert(handle);
}

void SeekTo(File& file, std::uint32_t offset, SourcePlace site)
{
  if (lseek(file.Handle, static_cast<off_t>(offset), SEEK_SET) < 0) {
    FatalIoError(DosErrorFromErrno(errno), site);
  }
}

void ReadExact(File& file, void* buffer, std::uint16_t count, SourcePlace site)
{
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = read(file.Handle, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FatalIoError(DosErrorFromErrno(errno), site);
    if (got == 0) FatalIoError(kDiskReadError, site);
    done += static_cast<std::size_t>(got);
  }
}

void WriteExact(File& file, const void* buffer, std::uint16_t count, SourcePlace site)
{
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = write(file.Handle, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) FatalIoError(DosErrorFromErrno(errno), site);
    if (put == 0) FatalIoError(kDiskWriteError, site);
    done += static_cast<std::size_t>(put);
  }
}

void CloseFile(File& file, SourcePlace site)
{
  const int handle = file.Handle;
  file.Handle = -1;
  CurrentMachine().OpenHandles.erase(handle);
  if (close(handle) != 0) FatalIoError(DosErrorFromErrno(errno), site);
}

std::uint32_t FileLength(File& file, SourcePlace site)
{
  struct stat info {};
  if (fstat(file.Handle, &info) != 0) FatalIoError(DosErrorFromErrno(errno), site);
  // A length beyond 32 bits cannot be told; report the largest, which no
  // length test accepts.
  if (info.st_size > static_cast<off_t>(UINT32_MAX)) return UINT32_MAX;
  return static_cast<std::uint32_t>(info.st_size);
}

}  // namespace tolvar
