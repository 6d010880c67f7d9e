/*
 * Keeps freed blocks per thread in a fixed array: Take pops the newest or allocates, Give stores
 * one or frees it when full, and the thread's exit frees those left.
 */
#include "source/BlockCache.h"

#include <new>

namespace kestrel {

namespace {

struct TKeptBlocks {
  char* blocks[TBlockCache::kMaxKept];
  size_t count = 0;
  // Runs when the thread ends, freeing the blocks still kept.
  ~TKeptBlocks() {
    while (count > 0) ::operator delete(blocks[--count]);
  }
};

thread_local TKeptBlocks kept;

}  // namespace

char* TBlockCache::Take() {
  if (kept.count > 0) return kept.blocks[--kept.count];
  return static_cast<char*>(::operator new(kBlockSize));
}

void TBlockCache::Give(char* block) {
  if (block == nullptr) return;
  if (kept.count < kMaxKept) {
    kept.blocks[kept.count++] = block;
  } else {
    ::operator delete(block);
  }
}

}  // namespace kestrel
