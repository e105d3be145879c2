/*
 * Opens, reads, writes and closes files of the machine's current directory and turns host failures
 * into DOS errors. A name is first resolved to a directory entry without regard to case; the
 * handle then passes through the Host functions, which consult the machine's fault plan before
 * they touch the file. Failures travel as errno up to the public services, which end the program
 * through FatalIoError. OpenForUpdate must come first, since it sets the handle and the name the
 * others use, and CloseFile syncs only what was marked as written.
 */
#include "machine/dos_files.h"

#include <cerrno>
#include <cstdint>

#include "files/native_files.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace tolvar {

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds only the ASCII letters, whatever the locale; other bytes must match exactly.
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
  // A listing that fails without setting errno is reported as file not found, so a missing entry
  // never yields 0.
  if (!entry) return errno != 0 ? DosErrorFromErrno(errno) : kDosFileNotFound;
  path = directory / *entry;
  return 0;
}

// The host's file operations, each counted and, where a test planned it,
// failed or stopped short.
struct Planned {
  bool Fails = false;
  std::size_t Bytes = 0;  // what a short transfer moves
};

// Counts the operation and decides its fate. The count goes up before the comparison, so
// occurrences start at 1, and it goes up whether or not a fault is planned. As it moves on, a
// planned fault strikes once.
Planned Plan(FileOperation operation, std::size_t wanted = 0)
{
  FileFaultPlan& plan = CurrentMachine().FileFaults;
  const int done = ++plan.Done[static_cast<std::size_t>(operation)];
  if (!plan.Planned || plan.Planned->Operation != operation || plan.Planned->Occurrence != done) return {false, wanted};
  if (plan.Planned->Error != 0) {
    // Callers read errno as after a real failure, so a planned EINTR makes the read and write
    // loops try again.
    errno = plan.Planned->Error;
    return {true, 0};
  }
  // With 512 bytes wanted, ShortBytes of 100 gives 100 and ShortBytes of 1,000 still gives 512.
  // Operations that pass no count look only at Fails, so a short transfer planned for them changes
  // nothing.
  return {false, std::min(wanted, plan.Planned->ShortBytes)};
}

int HostOpen(const std::filesystem::path& path)
{
  if (Plan(FileOperation::Open).Fails) return -1;
  return OpenFileFor(path, FileAccess::Update);
}

std::int64_t HostSeek(int handle, std::uint32_t offset)
{
  if (Plan(FileOperation::Seek).Fails) return -1;
  return SeekFileTo(handle, offset);
}

std::ptrdiff_t HostRead(int handle, void* buffer, std::size_t count)
{
  const Planned planned = Plan(FileOperation::Read, count);
  if (planned.Fails) return -1;
  return ReadFileSome(handle, buffer, planned.Bytes);
}

std::ptrdiff_t HostWrite(int handle, const void* buffer, std::size_t count)
{
  const Planned planned = Plan(FileOperation::Write, count);
  if (planned.Fails) return -1;
  return WriteFileSome(handle, buffer, planned.Bytes);
}

int HostSync(int handle)
{
  if (Plan(FileOperation::Sync).Fails) return -1;
  // The bytes are what must reach the disk (the file keeps its length).
  return SyncFileData(handle);
}

int HostClose(int handle)
{
  if (Plan(FileOperation::Close).Fails) {
    // The descriptor is gone all the same, as after a close that failed.
    const int error = errno;
    CloseFileHandle(handle);
    // The real close may have changed errno; the caller must see the planned error.
    errno = error;
    return -1;
  }
  return CloseFileHandle(handle);
}

}  // namespace

std::optional<std::string> FindDirectoryEntry(const std::filesystem::path& directory, std::string_view name)
{
  errno = 0;
  const std::optional<std::vector<std::string>> names = FolderEntryNames(directory);
  if (!names) return std::nullopt;  // errno tells why
  std::optional<std::string> best;
  for (const std::string& candidate : *names) {
    // Keeping the smallest match over the whole listing makes the choice independent of the order
    // in which the names arrive.
    if (SameNameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  // Lets ResolveName tell a name without a match from a folder that could not be listed for
  // another reason.
  if (!best) errno = ENOENT;
  return best;
}

std::uint8_t QueryFileAttributes(std::string_view name, std::uint8_t& attributes)
{
  std::filesystem::path path;
  if (const std::uint8_t error = ResolveName(name, path); error != 0) return error;
  PathFacts facts;
  if (const int error = FactsOfPath(path, facts); error != 0) return DosErrorFromErrno(error);
  attributes = facts.Kind == PathKind::Folder ? kAttributeDirectory : kAttributeArchive;
  if (facts.ReadOnly) attributes |= kAttributeReadOnly;
  return 0;
}

void OpenForUpdate(File& file, std::string_view name, SourcePlace site)
{
  std::uint8_t attributes = 0;
  if (const std::uint8_t error = QueryFileAttributes(name, attributes); error != 0) {
    FatalIoError(error, site);
  }
  // Tested before HostOpen, so a refused folder or read-only file does not count as an Open in the
  // fault plan.
  if ((attributes & (kAttributeDirectory | kAttributeReadOnly)) != 0) {
    FatalIoError(kDosAccessDenied, site);
  }
  std::filesystem::path path;
  // The name is looked up a second time, so an entry removed since the attribute query still stops
  // with a DOS error.
  if (const std::uint8_t error = ResolveName(name, path); error != 0) FatalIoError(error, site);
  const int handle = HostOpen(path);
  if (handle < 0) FatalIoError(DosErrorFromErrno(errno), site);
  file.Handle = handle;
  file.Written = false;
  // StillAtItsName looks this name up again later.
  file.Name = name;
  CurrentMachine().OpenHandles.insert(handle);
}

void SeekTo(File& file, std::uint32_t offset, SourcePlace site)
{
  if (HostSeek(file.Handle, offset) < 0) {
    FatalIoError(DosErrorFromErrno(errno), site);
  }
}

void ReadExact(File& file, void* buffer, std::uint16_t count, SourcePlace site)
{
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  // Each pass asks for what is still missing: if the first of 512 bytes' reads moves 100, the next
  // asks for 412. A retry after EINTR leaves `done` as it was but counts as one more Read in the
  // fault plan.
  while (done < count) {
    const std::ptrdiff_t got = HostRead(file.Handle, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FatalIoError(DosErrorFromErrno(errno), site);
    // Nothing read means the file ended before `count` bytes; going on would loop forever.
    if (got == 0) FatalIoError(kDiskReadError, site);
    done += static_cast<std::size_t>(got);
  }
}

void WriteExact(File& file, const void* buffer, std::uint16_t count, SourcePlace site)
{
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // Set before the attempt, so bytes moved ahead of a later failure are still synced at the
    // close. A count of 0 never gets here and leaves the flag alone.
    file.Written = true;
    const std::ptrdiff_t put = HostWrite(file.Handle, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) FatalIoError(DosErrorFromErrno(errno), site);
    if (put == 0) FatalIoError(kDiskWriteError, site);
    done += static_cast<std::size_t>(put);
  }
}

void CloseFile(File& file, SourcePlace site)
{
  const int handle = file.Handle;
  // What was written is on the disk before the program can end with
  // success; a sync that fails is a failed close.
  if (file.Written) {
    // Cleared before the sync, so that closing the same File again after a failed sync does not
    // repeat it.
    file.Written = false;
    if (HostSync(handle) != 0) FatalIoError(DosErrorFromErrno(errno), site);
  }
  file.Handle = -1;
  // Forgotten before the close, so OpenHandles does not keep the number even when the close
  // reports an error.
  CurrentMachine().OpenHandles.erase(handle);
  if (HostClose(handle) != 0) FatalIoError(DosErrorFromErrno(errno), site);
}

std::uint32_t FileLength(File& file, SourcePlace site)
{
  PathFacts facts;
  if (const int error = FactsOfOpenFile(file.Handle, facts); error != 0) FatalIoError(DosErrorFromErrno(error), site);
  // A length beyond 32 bits cannot be told; report the largest, which no
  // length test accepts.
  if (facts.Length > UINT32_MAX) return UINT32_MAX;
  return static_cast<std::uint32_t>(facts.Length);
}

// LockFile relies on this to notice a replaced file: false makes it close the file and open the
// name again. A name that is gone also gives false, while other failures stop the program.
bool StillAtItsName(File& file, SourcePlace site)
{
  FileIdentity open;
  if (const int error = IdentityOfOpenFile(file.Handle, open); error != 0) FatalIoError(DosErrorFromErrno(error), site);
  std::filesystem::path path;
  if (const std::uint8_t error = ResolveName(file.Name, path); error != 0) {
    if (error == kDosFileNotFound) return false;
    FatalIoError(error, site);
  }
  FileIdentity named;
  if (const int error = IdentityOfPath(path, named); error != 0) {
    // The entry can vanish between the lookup above and this query; that too counts as gone.
    if (error == ENOENT) return false;
    FatalIoError(DosErrorFromErrno(error), site);
  }
  return open == named;
}

}  // namespace tolvar
