// Reading a data file, and writing files so that a failure leaves nothing
// half-written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "files/held_file_lock.h"

namespace tolvar::datatool {

// A regular file's bytes; a ToolError for anything else (a folder, a FIFO,
// a device such as /dev/zero, which would never end).
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file);
// The bytes of a regular file that should be `expected` bytes long, read no
// further than one byte past that; its length in `length` (from the file
// system when it is longer).
std::vector<std::uint8_t> ReadFileOfLength(const std::filesystem::path& file, std::uintmax_t expected,
                                           std::uintmax_t& length);
// The file's bytes; a ToolError unless it is exactly DataFileSize long.
std::vector<std::uint8_t> ReadDataFileBytes(const std::filesystem::path& file);
// A ToolError unless `file` is a regular file (or a link to one).
void RequireRegularFile(const std::filesystem::path& file);

// A ToolError when `file`, or a name in its folder that differs from it
// only in letter case, already exists: the game would find that one.
void RefuseToOverwrite(const std::filesystem::path& file);

// The lock of the data file at `file`, if there is one, held while the
// pointer lives (files/held_file_lock.h): a game that ends meanwhile waits
// to write its table until the new file is in place, and then writes it
// there. A ToolError when a file is there and cannot be locked.
[[nodiscard]] std::unique_ptr<HeldFileLock> LockForReplacing(const std::filesystem::path& file);

// Writes the file whole (files/whole_file.h); a ToolError that says why not.
void WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace tolvar::datatool
