// The heap: a bounded arena that hands out blocks, as a DOS program's heap
// did from the memory left after it was loaded.
//
// Blocks are taken first-fit in units of 8 bytes and given back with the
// size they were taken with; free neighbours merge. A request that cannot be
// met stops the program with runtime error 203, a block the heap did not
// hand out (or a wrong size) with 204. Under AddressSanitizer the free parts
// of the arena are poisoned, so a use after FreeBlock is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "machine/source_place.h"

namespace tolvar {

// What a DOS program of the era typically found free: 576 KiB.
inline constexpr std::uint32_t kDefaultHeapBytes = 589'824;
inline constexpr std::uint32_t kHeapGranuleBytes = 8;
inline constexpr std::uint8_t kHeapOverflowError = 203;
inline constexpr std::uint8_t kInvalidPointerError = 204;

class Heap {
 public:
  explicit Heap(std::uint32_t capacity);
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  std::uint32_t Capacity() const { return capacity_; }
  std::uint32_t LargestFree() const;
  // nullptr when no free block is large enough.
  void* Take(std::uint16_t size);
  // false when the block was not handed out with this size.
  bool Give(void* block, std::uint16_t size);

  std::size_t BlocksInUse() const { return used_.size(); }
  std::uint32_t BytesInUse() const;  // as requested, before rounding

 private:
  std::uint32_t capacity_;
  std::unique_ptr<std::uint8_t[]> arena_;
  std::map<std::uint32_t, std::uint32_t> free_;  // offset -> length
  struct Used {
    std::uint32_t Length;
    std::uint16_t Requested;
  };
  std::map<std::uint32_t, Used> used_;
};

std::uint32_t LargestFreeBlock();
void* AllocBlock(std::uint16_t size, SourcePlace site = SourcePlace::current());
void FreeBlock(void* block, std::uint16_t size, SourcePlace site = SourcePlace::current());

}  // namespace tolvar
