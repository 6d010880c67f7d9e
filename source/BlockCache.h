// Memory blocks of one size for the buffers every module needs anew (its
// tree's node arena, its writer's buffer). Each thread keeps the blocks its
// modules gave back, so a run does not ask the allocator for them again per
// module: large requests make the allocator sort its free lists each time.
#pragma once

#include <cstddef>

namespace kestrel {

class TBlockCache {
 public:
  static constexpr size_t kBlockSize = 32 * 1024;
  // Blocks a thread keeps at most (2 MB); more are given back to the heap.
  static constexpr size_t kMaxKept = 64;

  // A block of kBlockSize bytes, contents undefined.
  static char* Take();
  // Returns a block from Take (of any thread) to this thread's cache.
  static void Give(char* block);
};

}  // namespace kestrel
