#include "base/BlockCache.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "base/LargePages.h"

namespace kestrel {

namespace {

struct TKeptBlocks {
  char* blocks[TBlockCache::kMaxKept];
  size_t count = 0;
  std::unique_ptr<char[]> text;
  uint64_t text_capacity = 0;
  ~TKeptBlocks();
};

thread_local TKeptBlocks kept;

// Blocks for every thread, cut from regions of large pages: a project keeps
// the trees of all its modules, tens of MB, and on small pages each fresh
// 4 KB would cost a fault of its own. The blocks a thread cannot keep come
// back here for the next thread that needs one; the regions stay until the
// process ends.
class TBlockPool {
 public:
  static constexpr size_t kRegionSize = size_t{32} << 20;

  char* Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_.empty()) {
      char* block = spare_.back();
      spare_.pop_back();
      return block;
    }
    if (next_ == end_) {
      if (!large_pages_) return nullptr;
      char* region = static_cast<char*>(ReserveLargePages(kRegionSize));
      if (region == nullptr) {
        large_pages_ = false;  // the heap serves from here on
        return nullptr;
      }
      regions_.push_back(region);
      next_ = region;
      end_ = region + kRegionSize;
    }
    char* block = next_;
    next_ += TBlockCache::kBlockSize;
    return block;
  }

  // False when `block` is not the pool's (it came from the heap).
  bool Give(char* block) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const char* region : regions_) {
      if (block >= region && block < region + kRegionSize) {
        spare_.push_back(block);
        return true;
      }
    }
    return false;
  }

 private:
  std::mutex mutex_;
  bool large_pages_ = LargePagesBuilt();
  std::vector<char*> regions_;
  std::vector<char*> spare_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

TBlockPool& Pool() {
  // Never destroyed: threads may give blocks back as the process ends.
  static TBlockPool* const pool = new TBlockPool;
  return *pool;
}

TKeptBlocks::~TKeptBlocks() {
  while (count > 0) {
    char* block = blocks[--count];
    if (!Pool().Give(block)) ::operator delete(block);
  }
}

}  // namespace

char* TBlockCache::Take() {
  if (kept.count > 0) return kept.blocks[--kept.count];
  if (char* block = Pool().Take()) return block;
  return static_cast<char*>(::operator new(kBlockSize));
}

void TBlockCache::Give(char* block) {
  if (block == nullptr) return;
  if (kept.count < kMaxKept) {
    kept.blocks[kept.count++] = block;
  } else if (!Pool().Give(block)) {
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
