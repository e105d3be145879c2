// The operating system's file services for the data file.
//
// Files live in the machine's current directory (a folder of the host).
// Names are matched without regard to letter case, as DOS matched them:
// the entry whose name equals the wanted one case-blind is used, and when
// several do, the first of them in byte order of their names (so
// "TOLVAR.DAT" is taken before "tolvar.dat"). No other path is opened.
//
// A file without any write permission counts as read-only, like the DOS
// attribute, and cannot be opened for update even by a superuser. Host
// errors become the DOS error numbers of dos_errors.h.
//
// Each of the six services checks its own outcome and stops the program
// through FatalIoError, naming the caller's place. A transfer the host
// stops short is carried on to its end, as POSIX allows; a file that was
// written is synced to the disk before it is closed, as DOS committed a
// file at its close.
//
// For tests, a fault of the host's file system can be planned
// (Machine::FileFaults): the n-th operation of one kind fails with an
// errno, or transfers fewer bytes than asked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "machine/dos_errors.h"
#include "machine/source_place.h"

namespace tolvar {

inline constexpr std::uint8_t kAttributeReadOnly = 0x01;
inline constexpr std::uint8_t kAttributeDirectory = 0x10;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

struct File {
  int Handle = -1;
  bool Written = false;  // since it was opened
  std::string Name;      // the DOS name it was opened by
};

enum class FileOperation : std::uint8_t { Open, Seek, Read, Write, Sync, Close };
inline constexpr int kFileOperations = 6;

// A planned fault: the `Occurrence`-th operation of its kind in the run
// (from 1) fails with `Error`, or, when Error is 0, transfers only
// `ShortBytes` bytes (a read or a write).
struct FileFault {
  FileOperation Operation = FileOperation::Read;
  int Occurrence = 1;
  int Error = 0;
  std::size_t ShortBytes = 0;
};

struct FileFaultPlan {
  std::optional<FileFault> Planned;
  std::array<int, kFileOperations> Done{};  // operations of each kind so far
};

// The entry of `directory` that the DOS name `name` addresses, if any.
std::optional<std::string> FindDirectoryEntry(const std::filesystem::path& directory, std::string_view name);

// The operating system's attribute query: 0 and the attributes, or a DOS
// error number. Opens nothing.
std::uint8_t QueryFileAttributes(std::string_view name, std::uint8_t& attributes);

void OpenForUpdate(File& file, std::string_view name, SourcePlace site = SourcePlace::current());
void SeekTo(File& file, std::uint32_t offset, SourcePlace site = SourcePlace::current());
void ReadExact(File& file, void* buffer, std::uint16_t count, SourcePlace site = SourcePlace::current());
void WriteExact(File& file, const void* buffer, std::uint16_t count, SourcePlace site = SourcePlace::current());
void CloseFile(File& file, SourcePlace site = SourcePlace::current());
std::uint32_t FileLength(File& file, SourcePlace site = SourcePlace::current());
// Whether the file open in `file` is still the one its name addresses (by
// identity: another program may have renamed a new file over it, or
// removed it).
bool StillAtItsName(File& file, SourcePlace site = SourcePlace::current());

}  // namespace tolvar
