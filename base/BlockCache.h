// Memory blocks for the buffers every module needs anew: its tree's node
// arena and its writer's buffer (blocks of one size), and its text (one block
// of any size). Each thread keeps the blocks its modules gave back, so a run
// does not ask the allocator for them again per module: large requests make
// the allocator sort its free lists, and fresh memory costs new pages.
// Blocks come from regions of large pages where the system has them, and
// the blocks a thread cannot keep go to all threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kestrel {

class TBlockCache {
 public:
  static constexpr size_t kBlockSize = 16 * 1024;
  // Blocks of kBlockSize a thread keeps at most (2 MB); more go to all threads.
  static constexpr size_t kMaxKept = 64;
  // A text block larger than this goes back to the heap: one huge module
  // must not pin its memory for the rest of the run.
  static constexpr uint64_t kMaxSpareText = 4u << 20;
  // The least a text block holds.
  static constexpr uint64_t kFirstText = 256u << 10;

  // A block of kBlockSize bytes, contents undefined.
  static char* Take();
  // Returns a block from Take (of any thread) to this thread's cache.
  static void Give(char* block);

  // A block of at least `size` bytes for a module's text: the thread's spare
  // when it is large enough, else a new one. `capacity` gets its size.
  static std::unique_ptr<char[]> TakeText(uint64_t size, uint64_t& capacity);
  // Keeps `block` (of `capacity` bytes) as the thread's spare when it is
  // larger than the one kept; otherwise it is freed.
  static void GiveText(std::unique_ptr<char[]> block, uint64_t capacity);
};

}  // namespace kestrel
