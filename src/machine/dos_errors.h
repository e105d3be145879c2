// The DOS error numbers that the program reports in "Runtime error NNN",
// and how the host's errors become them:
//   2 file not found, 3 path not found, 4 too many open files,
//   5 access denied (also read-only files and folders), 6 invalid handle,
//   29 write fault, 33 lock violation (a file's lock that cannot be had),
//   100 short read, 101 short write or disk full,
//   150 write-protected disk (read-only file system), 162 general failure.
#pragma once

#include <cstdint>

namespace tolvar {

inline constexpr std::uint8_t kDosFileNotFound = 2;
inline constexpr std::uint8_t kDosPathNotFound = 3;
inline constexpr std::uint8_t kDosTooManyOpenFiles = 4;
inline constexpr std::uint8_t kDosAccessDenied = 5;
inline constexpr std::uint8_t kDosInvalidHandle = 6;
inline constexpr std::uint8_t kDosWriteFault = 29;
inline constexpr std::uint8_t kDosLockViolation = 33;
inline constexpr std::uint8_t kDiskReadError = 100;
inline constexpr std::uint8_t kDiskWriteError = 101;
inline constexpr std::uint8_t kDiskWriteProtected = 150;
inline constexpr std::uint8_t kDiskGeneralFailure = 162;

// The DOS number for an errno value; one the table does not know becomes
// `otherwise` (a file's general failure; a device's write fault).
std::uint8_t DosErrorFromErrno(int error, std::uint8_t otherwise = kDiskGeneralFailure);

}  // namespace tolvar
