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
// errors become the DOS error numbers the program reports:
//   2 file not found, 3 path not found, 4 too many open files,
//   5 access denied (also read-only and directories), 6 invalid handle,
//   100 short read, 101 short write or disk full,
//   150 write-protected disk (read-only file system), 162 general failure.
//
// Each of the six services checks its own outcome and stops the program
// through FatalIoError, naming the caller's place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace tolvar {

inline constexpr std::uint8_t kDosFileNotFound = 2;
inline constexpr std::uint8_t kDosPathNotFound = 3;
inline constexpr std::uint8_t kDosTooManyOpenFiles = 4;
inline constexpr std::uint8_t kDosAccessDenied = 5;
inline constexpr std::uint8_t kDosInvalidHandle = 6;
inline constexpr std::uint8_t kDiskReadError = 100;
inline constexpr std::uint8_t kDiskWriteError = 101;
inline constexpr std::uint8_t kDiskWriteProtected = 150;
inline constexpr std::uint8_t kDiskGeneralFailure = 162;

inline constexpr std::uint8_t kAttributeReadOnly = 0x01;
inline constexpr std::uint8_t kAttributeDirectory = 0x10;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

struct File {
  int Handle = -1;
};

std::uint8_t DosErrorFromErrno(int error);

// The entry of `directory` that the DOS name `name` addresses, if any.
std::optional<std::string> FindDirectoryEntry(const std::filesystem::path& directory,
                                              std::string_view name);

// The operating system's attribute query: 0 and the attributes, or a DOS
// error number. Opens nothing.
std::uint8_t QueryFileAttributes(std::string_view name, std::uint8_t& attributes);

void OpenForUpdate(File& file, std::string_view name,
                   std::source_location site = std::source_location::current());
void SeekTo(File& file, std::uint32_t offset,
            std::source_location site = std::source_location::current());
void ReadExact(File& file, void* buffer, std::uint16_t count,
               std::source_location site = std::source_location::current());
void WriteExact(File& file, const void* buffer, std::uint16_t count,
                std::source_location site = std::source_location::current());
void CloseFile(File& file, std::source_location site = std::source_location::current());
std::uint32_t FileLength(File& file, std::source_location site = std::source_location::current());

}  // namespace tolvar
