// The I/O ports of the machine: the program's IN and OUT instructions.
// Writes can be recorded, so that tests read what went to the hardware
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

void PortOut(std::uint16_t port, std::uint8_t value);
std::uint8_t PortIn(std::uint16_t port);

}  // namespace tolvar
