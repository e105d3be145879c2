/*
 * Hands out blocks of one fixed arena, taking the first free run that fits, from the lowest offset
 * up. free_ and used_ divide the arena between them by offset: Take moves bytes from the first to
 * the second, and Give moves them back and merges them with free neighbours, so no two free runs
 * touch. AllocBlock and FreeBlock use the current machine's heap and turn a refusal into a fatal
 * stop.
 */
#include "machine/heap.h"

#include <algorithm>

#include "machine/console.h"
#include "machine/machine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer, arena bytes that no caller asked for stay poisoned, so touching them is
// reported.
#define TOLVAR_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define TOLVAR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define TOLVAR_POISON(p, n) static_cast<void>(0)
#define TOLVAR_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace tolvar {

namespace {
std::uint32_t RoundUp(std::uint32_t size)
{
  // A size of 0 counts as 1, so each block has an offset of its own. With granules of 8, 13 bytes
  // become 16.
  const std::uint32_t units = (std::max<std::uint32_t>(size, 1) + kHeapGranuleBytes - 1) / kHeapGranuleBytes;
  return units * kHeapGranuleBytes;
}
}  // namespace

Heap::Heap(std::uint32_t capacity)
    : capacity_(capacity), arena_(std::make_unique<std::uint8_t[]>(std::max<std::uint32_t>(capacity, 1)))
{
  if (capacity_ > 0) free_.emplace(0, capacity_);
  TOLVAR_POISON(arena_.get(), capacity_);
}

// The arena is released after this body and must not go back to the allocator poisoned.
Heap::~Heap() { TOLVAR_UNPOISON(arena_.get(), capacity_); }

std::uint32_t Heap::LargestFree() const
{
  std::uint32_t largest = 0;
  for (const auto& [offset, length] : free_) largest = std::max(largest, length);
  return largest;
}

void* Heap::Take(std::uint16_t size)
{
  const std::uint32_t length = RoundUp(size);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    // The last free block may be shorter than a whole granule: the arena's
    // capacity need not be a multiple of 8.
    if (it->second < length && !(it->second >= size && it->first + it->second == capacity_)) continue;
    const std::uint32_t offset = it->first;
    // Shorter than `length` only at the arena's end: with capacity 20, a request for 3 bytes can
    // take the last 4.
    const std::uint32_t taken = std::min(length, it->second);
    const std::uint32_t rest = it->second - taken;
    free_.erase(it);
    if (rest > 0) free_.emplace(offset + taken, rest);
    used_.emplace(offset, Used{taken, size});
    // Only the requested bytes open up; the rounding behind them stays poisoned.
    TOLVAR_UNPOISON(arena_.get() + offset, size);
    return arena_.get() + offset;
  }
  return nullptr;
}

bool Heap::Give(void* block, std::uint16_t size)
{
  const auto* byte = static_cast<std::uint8_t*>(block);
  if (byte < arena_.get() || byte >= arena_.get() + capacity_) return false;
  const auto offset = static_cast<std::uint32_t>(byte - arena_.get());
  const auto it = used_.find(offset);
  // The size must equal the one requested, not the rounded one. A block already given back has no
  // entry, so it is refused with nothing changed.
  if (it == used_.end() || it->second.Requested != size) return false;
  std::uint32_t start = offset;
  std::uint32_t length = it->second.Length;
  used_.erase(it);
  TOLVAR_POISON(arena_.get() + start, length);
  // Merge with the free neighbours on both sides.
  auto next = free_.lower_bound(start);
  if (next != free_.end() && next->first == start + length) {
    length += next->second;
    next = free_.erase(next);
  }
  // `next` is now the first free run above the block, so the one before it is the only possible
  // lower neighbour. Giving back 16..24 between free 0..16 and 24..40 leaves one run, 0..40.
  if (next != free_.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second == start) {
      start = previous->first;
      length += previous->second;
      free_.erase(previous);
    }
  }
  free_.emplace(start, length);
  return true;
}

std::uint32_t Heap::BytesInUse() const
{
  std::uint32_t bytes = 0;
  for (const auto& [offset, used] : used_) bytes += used.Requested;
  return bytes;
}

std::uint32_t LargestFreeBlock() { return CurrentMachine().Memory.LargestFree(); }

void* AllocBlock(std::uint16_t size, SourcePlace site)
{
  void* block = CurrentMachine().Memory.Take(size);
  if (block == nullptr) FatalIoError(kHeapOverflowError, site);
  return block;
}

void FreeBlock(void* block, std::uint16_t size, SourcePlace site)
{
  if (!CurrentMachine().Memory.Give(block, size)) FatalIoError(kInvalidPointerError, site);
}

}  // namespace tolvar
