// The host system's calls on files and folders, the same on POSIX systems
// and on Windows (native_files_windows.cpp), so that the code above needs
// no system's headers: files opened in binary mode and inherited by no
// program started from here, 64-bit offsets, folder listings and paths in
// UTF-8. Each fails as the system's call does: -1 (or nothing) with errno
// set to say why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// A path from UTF-8 text (a command line's, a script's) and its UTF-8
// text. Windows' standard library reads a narrow string in the system's
// code page, so text that is not ASCII goes through these.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8OfPath(const std::filesystem::path& path);

enum class FileAccess {
  Reading,    // never waiting for a writer (a FIFO) to open
  Update,     // reading and writing a file that exists
  Appending,  // writing at the end of a file, made when missing
};

// A handle of the system's C library, or -1.
int OpenFileFor(const std::filesystem::path& path, FileAccess access);
std::int64_t SeekFileTo(int handle, std::uint64_t offset);
std::ptrdiff_t ReadFileSome(int handle, void* buffer, std::size_t count);
std::ptrdiff_t WriteFileSome(int handle, const void* buffer, std::size_t count);
// The bytes written reach the disk (the length need not).
int SyncFileData(int handle);
int CloseFileHandle(int handle);
// Takes (waiting while another program holds it) or gives back the
// advisory lock of a whole open file: 0, or the error number. The lock
// is the file's, not the handle's, so that closing another handle of the
// same file keeps it (POSIX's record locks would be dropped).
int LockWholeFile(int handle, bool take);

// The advisory lock of a folder, held for as long as the object lives
// (taken waiting while another program holds it). It stays while files in
// the folder are replaced, which a lock on one of them would not.
// Error() is 0, or the error number.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  int Error() const { return error_; }

 private:
  std::intptr_t held_ = -1;
  int error_ = 0;
};

// What tells one file from another: its device and its number there
// (Windows: the volume and the file's index), whatever names it has.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Number = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// 0, or the error number. The path's is that of the file it names now,
// through links; a file renamed over it since the handle was opened is
// another file.
int IdentityOfOpenFile(int handle, FileIdentity& identity);
int IdentityOfPath(const std::filesystem::path& path, FileIdentity& identity);

// A C stream on a path ("rb", "wb", "r+b"): binary, never inherited.
std::FILE* OpenFileStream(const std::filesystem::path& path, const char* mode);

enum class PathKind { File, Folder, Other };
struct PathFacts {
  PathKind Kind = PathKind::Other;
  bool ReadOnly = false;  // nobody may write it
  std::uint64_t Length = 0;
};
// 0, or the error number.
int FactsOfPath(const std::filesystem::path& path, PathFacts& facts);
int FactsOfOpenFile(int handle, PathFacts& facts);

// The names in a folder, in UTF-8, without "." and "..".
std::optional<std::vector<std::string>> FolderEntryNames(const std::filesystem::path& folder);

// A new folder in `parent`, named `prefix` and six characters more, that
// only this user may enter; nothing when none could be made.
std::optional<std::filesystem::path> MakeTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix);

// The system's folder for temporary files (POSIX: TMPDIR, else /tmp), as
// an absolute path to a folder that exists; nothing, with what is wrong in
// `problem` (one line), when it names none: missing, not a folder, or a
// relative path, which would put the files in whatever the current folder
// is.
std::optional<std::filesystem::path> SystemTemporaryFolder(std::string& problem);

// The folder's list of names reaches the disk, so that a rename or a new
// file in it lasts: 0, or the error number (where the system cannot sync
// a folder, 0).
int SyncFolder(const std::filesystem::path& folder);

// The number of this process, for names unique to it.
long ProcessNumber();

// For a console program's main: its arguments in UTF-8 (Windows hands
// them over in the system's code page, which cannot hold every name), and
// standard output and error as bytes (Windows would write "\n" as
// "\r\n"). Elsewhere both are as they were.
void UseUtf8Arguments(int& argc, char**& argv);
void UseBinaryStandardStreams();
// For a program without a console of its own (the Windows game): when it
// has no standard output, the console of the program that started it (a
// command prompt), if any, takes its output and errors.
void UseParentConsole();

// The folders a system keeps for each user, where it has one way to find
// them (Windows: its known folders); nothing elsewhere, where the XDG
// variables say.
enum class UserFolderKind {
  Settings,  // roaming: it follows the user to another computer
  Data,      // this computer's: the installed game's data file and replays
  Pictures,
};
std::optional<std::filesystem::path> SystemUserFolder(UserFolderKind kind);

// The calendar time of `seconds` in the user's time zone.
std::tm LocalTimeOf(std::time_t seconds);

}  // namespace tolvar
