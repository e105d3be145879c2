// Start-up and shutdown: the checks, the resident data, the machine set up
// for the run, and everything put back and written at the end.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvar {

inline constexpr std::uint32_t kMinimumFreeMemory = 250'000;

inline constexpr std::string_view kNotEnoughMemoryMessage = "Onvoldoende conventioneel geheugen.";
inline constexpr std::string_view kDataFileMissingMessage = "Bestand 'TOLVAR.DAT' niet gevonden.";
inline constexpr std::string_view kDataFileDamagedMessage = "Bestand 'TOLVAR.DAT' is beschadigd.";

void StartUp();
void ShutDown();

}  // namespace tolvar
