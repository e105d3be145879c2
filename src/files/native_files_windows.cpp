// Windows' side of native_files.h: the C library's wide-character calls,
// which take the path as the system keeps it (UTF-16), in binary mode and
// not inherited.
#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <map>
#include <memory>
#include <random>

#include "files/native_files.h"
#include "files/session_mutex_windows.h"

namespace tolvar {

namespace {

constexpr int kTemporaryFolderAttempts = 100;
constexpr int kTemporaryLetters = 6;

// The few system errors these calls meet, as the C library names them.
int ErrorNumberOf(DWORD error)
{
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    default: return EIO;
  }
}

int IdentityOfHandle(HANDLE file, FileIdentity& identity)
{
  BY_HANDLE_FILE_INFORMATION facts{};
  if (GetFileInformationByHandle(file, &facts) == 0) return ErrorNumberOf(GetLastError());
  identity = {facts.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(facts.nFileIndexHigh) << 32) | facts.nFileIndexLow};
  return 0;
}

void Describe(const struct _stat64& info, PathFacts& facts)
{
  facts.Kind = (info.st_mode & _S_IFMT) == _S_IFREG   ? PathKind::File
               : (info.st_mode & _S_IFMT) == _S_IFDIR ? PathKind::Folder
                                                      : PathKind::Other;
  facts.ReadOnly = (info.st_mode & _S_IWRITE) == 0;
  facts.Length = static_cast<std::uint64_t>(info.st_size);
}

// The C library counts a transfer in an int.
unsigned int Clamped(std::size_t count) { return count > INT_MAX ? INT_MAX : static_cast<unsigned int>(count); }

}  // namespace

int OpenFileFor(const std::filesystem::path& path, FileAccess access)
{
  const int flags = access == FileAccess::Reading  ? _O_RDONLY
                    : access == FileAccess::Update ? _O_RDWR
                                                   : _O_WRONLY | _O_APPEND | _O_CREAT;
  return _wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

std::int64_t SeekFileTo(int handle, std::uint64_t offset)
{
  return _lseeki64(handle, static_cast<__int64>(offset), SEEK_SET);
}

std::ptrdiff_t ReadFileSome(int handle, void* buffer, std::size_t count)
{
  return _read(handle, buffer, Clamped(count));
}

std::ptrdiff_t WriteFileSome(int handle, const void* buffer, std::size_t count)
{
  return _write(handle, buffer, Clamped(count));
}

int SyncFileData(int handle) { return _commit(handle); }

int CloseFileHandle(int handle) { return _close(handle); }

void* TakeSessionMutex(const std::wstring& name)
{
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) {
    errno = ErrorNumberOf(GetLastError());
    return nullptr;
  }
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    errno = EACCES;
    return nullptr;
  }
  return mutex;
}

void GiveSessionMutex(void* mutex)
{
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

std::wstring FileLockMutexName(const FileIdentity& identity)
{
  wchar_t name[80];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\tolvar-file-lock:%llx-%llx",
                static_cast<unsigned long long>(identity.Device), static_cast<unsigned long long>(identity.Number));
  return name;
}

namespace {

// The session mutexes of the files this program has locked, by handle.
std::map<int, void*>& HeldFileMutexes()
{
  static std::map<int, void*> held;
  return held;
}

}  // namespace

int LockWholeFile(int handle, bool take)
{
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  // All of every length the file may have: the lock stands for the file.
  OVERLAPPED from{};
  if (!take) {
    const BOOL done = UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &from);
    if (const auto held = HeldFileMutexes().find(handle); held != HeldFileMutexes().end()) {
      GiveSessionMutex(held->second);
      HeldFileMutexes().erase(held);
    }
    return done != 0 ? 0 : EACCES;
  }
  // The file's mutex first: a program that replaces the file holds that
  // alone, since Windows renames nothing over a file that is open.
  FileIdentity identity;
  if (const int error = IdentityOfHandle(file, identity); error != 0) return error;
  void* const mutex = TakeSessionMutex(FileLockMutexName(identity));
  if (mutex == nullptr) return errno;
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &from) == 0) {
    GiveSessionMutex(mutex);
    return EACCES;
  }
  HeldFileMutexes()[handle] = mutex;
  return 0;
}

// A folder cannot be locked as a file can: a mutex of the session named
// after the folder stands for it, so every program of ours that locks the
// folder waits for the one that holds it.
FolderLock::FolderLock(const std::filesystem::path& folder)
{
  constexpr std::size_t kMostNameLetters = 200;  // of the 260 a name may have
  std::error_code error;
  std::wstring place = std::filesystem::absolute(folder, error).lexically_normal().wstring();
  if (error) place = folder.wstring();
  for (wchar_t& letter : place) letter = letter == L'\\' ? L'/' : static_cast<wchar_t>(towlower(letter));
  if (place.size() > kMostNameLetters) place.erase(0, place.size() - kMostNameLetters);
  void* const mutex = TakeSessionMutex(L"Local\\tolvar-folder-lock:" + place);
  if (mutex == nullptr) {
    error_ = errno;
    return;
  }
  held_ = reinterpret_cast<std::intptr_t>(mutex);
}

FolderLock::~FolderLock()
{
  if (held_ != -1) GiveSessionMutex(reinterpret_cast<void*>(held_));
}

std::FILE* OpenFileStream(const std::filesystem::path& path, const char* mode)
{
  // "N": not inherited. The mode is ASCII, so widening it byte by byte is
  // exact.
  std::wstring wide(mode, mode + std::char_traits<char>::length(mode));
  wide += L'N';
  return _wfopen(path.c_str(), wide.c_str());
}

int FactsOfPath(const std::filesystem::path& path, PathFacts& facts)
{
  struct _stat64 info {};
  if (_wstat64(path.c_str(), &info) != 0) return errno;
  Describe(info, facts);
  return 0;
}

int FactsOfOpenFile(int handle, PathFacts& facts)
{
  struct _stat64 info {};
  if (_fstat64(handle, &info) != 0) return errno;
  Describe(info, facts);
  return 0;
}

int IdentityOfOpenFile(int handle, FileIdentity& identity)
{
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  return IdentityOfHandle(file, identity);
}

int IdentityOfPath(const std::filesystem::path& path, FileIdentity& identity)
{
  // No access asked, only the file's facts; a folder opens too.
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorNumberOf(GetLastError());
  const int error = IdentityOfHandle(file, identity);
  CloseHandle(file);
  return error;
}

std::optional<std::vector<std::string>> FolderEntryNames(const std::filesystem::path& folder)
{
  const std::unique_ptr<_WDIR, int (*)(_WDIR*)> dir(_wopendir(folder.c_str()), _wclosedir);
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  errno = 0;
  while (const _wdirent* entry = _wreaddir(dir.get())) {
    const std::wstring_view name = entry->d_name;
    if (name != L"." && name != L"..") names.push_back(Utf8OfPath(std::filesystem::path(name)));
  }
  if (errno != 0) return std::nullopt;
  return names;
}

std::optional<std::filesystem::path> MakeTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix)
{
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < kTemporaryFolderAttempts; ++attempt) {
    std::string name(prefix);
    for (int i = 0; i < kTemporaryLetters; ++i) name += kLetters[letter(pick)];
    const std::filesystem::path folder = parent / PathFromUtf8(name);
    // The user's own temporary folder is theirs alone; a folder made there
    // inherits that.
    if (_wmkdir(folder.c_str()) == 0) return folder;
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

std::optional<std::filesystem::path> SystemTemporaryFolder(std::string& problem)
{
  // GetTempPathW: TMP, TEMP or the user's profile, always absolute.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) {
    problem = "no temporary folder (TMP, TEMP): " + error.message();
    return std::nullopt;
  }
  if (!folder.is_absolute()) {
    problem = "the temporary folder (TMP, TEMP) is a relative path: it must name a folder from a drive's root";
    return std::nullopt;
  }
  return folder;
}

// Windows keeps its folders' names in its journal; the C library cannot
// open a folder to flush it.
int SyncFolder(const std::filesystem::path& /*folder*/) { return 0; }

long ProcessNumber() { return static_cast<long>(_getpid()); }

void UseUtf8Arguments(int& argc, char**& argv)
{
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return;
  // Kept for the whole run, as the C library keeps its own.
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  texts.clear();
  for (int i = 0; i < count; ++i) texts.push_back(Utf8OfPath(std::filesystem::path(wide[i])));
  LocalFree(wide);
  pointers.clear();
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  argc = count;
  argv = pointers.data();
}

void UseParentConsole()
{
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output != nullptr && output != INVALID_HANDLE_VALUE) return;  // redirected, or a console already
  if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
  // The prompt went on when the program started: output starts on a line
  // of its own.
  if (std::freopen("CONOUT$", "w", stdout) != nullptr) std::fputc('\n', stdout);
  std::freopen("CONOUT$", "w", stderr);
}

std::optional<std::filesystem::path> SystemUserFolder(UserFolderKind kind)
{
  const KNOWNFOLDERID& id = kind == UserFolderKind::Settings ? FOLDERID_RoamingAppData
                            : kind == UserFolderKind::Data   ? FOLDERID_LocalAppData
                                                             : FOLDERID_Pictures;
  wchar_t* found = nullptr;
  std::optional<std::filesystem::path> folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found) == S_OK) folder = std::filesystem::path(found);
  CoTaskMemFree(found);
  return folder;
}

void UseBinaryStandardStreams()
{
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::tm LocalTimeOf(std::time_t seconds)
{
  std::tm local{};
  localtime_s(&local, &seconds);
  return local;
}

}  // namespace tolvar
