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
// through FatalIoError, naming the caller's place.
#pragma once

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

}  // namespace tolvar
