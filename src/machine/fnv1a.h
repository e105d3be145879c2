// FNV-1a of 32 bits: a small hash of bytes that is the same on every
// build and machine, for a runtime error's code address and the page's log
// of the pictures it showed.
#pragma once

#include <cstdint>
#include <span>

namespace tolvar {

constexpr std::uint32_t Fnv1a32(std::span<const std::uint8_t> bytes)
{
  std::uint32_t hash = 2166136261u;
  for (const std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace tolvar
