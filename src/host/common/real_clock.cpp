/*
 * Reads the system clock once, so that the seconds and the milliseconds belong to the same moment.
 */
#include "host/common/real_clock.h"

#include <ctime>

#include "files/native_files.h"

namespace tolvar {

std::uint32_t LocalTimeOfDayMs()
{
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const std::tm local = LocalTimeOf(seconds);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // 01:02:03.004 gives 3723004.
  return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms);
}

}  // namespace tolvar
