#include "base/BlockCache.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kestrel {

namespace {

struct TKeptBlocks {
  char* blocks[TBlockCache::kMaxKept];
  size_t count = 0;
  std::unique_ptr<char[]> text;
  uint64_t text_capacity = 0;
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

std::unique_ptr<char[]> TBlockCache::TakeText(uint64_t size, uint64_t& capacity) {
  if (kept.text && kept.text_capacity >= size) {
    capacity = std::exchange(kept.text_capacity, 0);
    return std::move(kept.text);
  }
  // Room for most modules at once: a block that grew module by module would
  // bring fresh pages, to be faulted in, at every step.
  capacity = std::max<uint64_t>(size, kFirstText);
  return std::unique_ptr<char[]>(new char[capacity]);
}

void TBlockCache::GiveText(std::unique_ptr<char[]> block, uint64_t capacity) {
  if (block && capacity <= kMaxSpareText && capacity > kept.text_capacity) {
    kept.text = std::move(block);
    kept.text_capacity = capacity;
  }
}

}  // namespace kestrel
