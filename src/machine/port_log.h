// The record of port writes that tests ask for: what went to the hardware
// rather than what the code meant to send.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/machine_time.h"

namespace tolvar {

struct PortWrite {
  MachineTime Time;
  std::uint16_t Port;
  std::uint8_t Value;
  friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

struct PortLog {
  bool Recording = false;
  std::vector<PortWrite> Writes;
};

}  // namespace tolvar
