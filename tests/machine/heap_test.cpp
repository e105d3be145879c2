/*
 * Checks the arena allocator through Heap itself, then the runtime errors that AllocBlock and
 * FreeBlock end in. The HeapArena cases build a Heap of a chosen capacity and watch its free and
 * used figures as blocks are taken and given back. The HeapStopTest cases run on a fixture
 * machine, where a refused request throws ProgramEnded after a report on the console.
 */
#include <gtest/gtest.h>

#include "machine/heap.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

TEST(HeapArena, LargestFreeBlockIsTheCapacityAtFirst)
{
  for (const std::uint32_t capacity : {0u, 1u, 249'999u, 250'000u, kDefaultHeapBytes}) {
    Heap heap(capacity);
    EXPECT_EQ(heap.LargestFree(), capacity);
  }
}

TEST(HeapArena, BlocksFillTheArenaAndFreeNeighboursMerge)
{
  Heap heap(250'000);
  void* a = heap.Take(64'000);
  void* b = heap.Take(64'000);
  void* c = heap.Take(64'000);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(heap.LargestFree(), 250'000u - 192'000u);
  // The three blocks leave 58'000 bytes, so this request cannot be met and must leave the arena as
  // it was.
  EXPECT_EQ(heap.Take(60'000), nullptr);
  EXPECT_TRUE(heap.Give(b, 64'000));
  // The hole left by b is now larger than the 58'000 at the end; a and c still stand on both sides
  // of it, so nothing merges.
  EXPECT_EQ(heap.LargestFree(), 64'000u);
  EXPECT_TRUE(heap.Give(a, 64'000));
  EXPECT_EQ(heap.LargestFree(), 128'000u);  // a and b merged
  EXPECT_TRUE(heap.Give(c, 64'000));
  EXPECT_EQ(heap.LargestFree(), 250'000u);  // all one block again
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

TEST(HeapArena, SmallBlocksAreAlignedAndDistinct)
{
  Heap heap(4096);
  std::vector<void*> blocks;
  for (int i = 0; i < 100; ++i) {
    void* block = heap.Take(16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
    blocks.push_back(block);
  }
  // adjacent_find sees only neighbours, so equal addresses must first be sorted together.
  std::sort(blocks.begin(), blocks.end());
  EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end());
  EXPECT_EQ(heap.BytesInUse(), 1600u);
}

TEST(HeapArena, GivingBackWhatWasNotTakenIsRefused)
{
  Heap heap(1000);
  void* block = heap.Take(100);
  int outside = 0;
  EXPECT_FALSE(heap.Give(&outside, 100));
  // Inside the arena and ending where the block ends, but not a block's start.
  EXPECT_FALSE(heap.Give(static_cast<std::uint8_t*>(block) + 8, 92));
  EXPECT_FALSE(heap.Give(block, 99));  // not the size it was taken with
  EXPECT_TRUE(heap.Give(block, 100));
  EXPECT_FALSE(heap.Give(block, 100));  // twice
}

class HeapStopTest : public MachineTest {
 protected:
  HeapStopTest() : MachineTest(MachineConfig{.HeapBytes = 1000}) {}
};

TEST_F(HeapStopTest, AnUnmetRequestIsRuntimeError203)
{
  // At most 100 of the 1000 bytes are left for the next request.
  AllocBlock(900);
  try {
    AllocBlock(200);
    FAIL();
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 203);
  }
  EXPECT_TRUE(Host().ConsoleText().starts_with("Runtime error 203 at ")) << Host().ConsoleText();
}

TEST_F(HeapStopTest, AForeignBlockIsRuntimeError204)
{
  int outside = 0;
  try {
    FreeBlock(&outside, 4);
    FAIL();
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 204);
  }
  EXPECT_TRUE(Host().ConsoleText().starts_with("Runtime error 204 at ")) << Host().ConsoleText();
}

}  // namespace
}  // namespace tolvar::testing
