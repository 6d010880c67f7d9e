#include "base/LargePages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// glibc on 64-bit Linux only, and never under a sanitizer: the heap layout
// below is glibc's, and a sanitizer's allocator has none of it.
#if defined(__linux__) && defined(__GLIBC__) && UINTPTR_MAX == UINT64_MAX && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define KESTREL_NO_LARGE_PAGES
#endif
#endif
#else
#define KESTREL_NO_LARGE_PAGES
#endif

#ifndef KESTREL_NO_LARGE_PAGES
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace kestrel {

#ifdef KESTREL_NO_LARGE_PAGES

void PrepareHeapsForLargePages() {}
bool UseLargePagesForThreadHeap() { return false; }
bool LargePagesBuilt() { return false; }
void* ReserveLargePages(size_t) { return nullptr; }

#else

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// glibc gives every thread but the first a heap of its own, a range of
// 64 MB aligned to its size that starts with the heap's header. A chunk of
// such a heap has this bit set in the size word before it.
constexpr uintptr_t kThreadHeap = uintptr_t{64} << 20;
constexpr size_t kNotMainArena = 4;
struct THeapHeader {
  void* arena;
  THeapHeader* prev;
  size_t size;  // bytes in use by the heap, from its start
};

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

}  // namespace

void PrepareHeapsForLargePages() { ::mallopt(M_TOP_PAD, static_cast<int>(2 * kLargePage)); }

bool LargePagesBuilt() { return true; }

bool UseLargePagesForThreadHeap() {
  void* probe = std::malloc(1);
  if (probe == nullptr) return false;
  const uintptr_t at = reinterpret_cast<uintptr_t>(probe);
  // The allocator's own word, which no object declares: read as memory.
  const size_t size_word = *reinterpret_cast<const volatile size_t*>(at - sizeof(size_t));
  std::free(probe);
  if ((size_word & kNotMainArena) == 0) return false;  // the first thread's heap
  const uintptr_t start = at & ~(kThreadHeap - 1);
  void* heap = reinterpret_cast<void*>(start);
  // A heap laid out otherwise (another glibc) is left as it is.
  unsigned char resident;
  if (::mincore(heap, 1, &resident) != 0) return false;
  const auto* header = static_cast<const THeapHeader*>(heap);
  if (header->size == 0 || header->size > kThreadHeap || at >= start + header->size) return false;
  // Also where the system has no large pages.
  if (::madvise(heap, kThreadHeap, MADV_HUGEPAGE) != 0) return false;
  // The heap's first pages are in use already, as small pages: they become
  // one large page now, or the first 2 MB would stay small for good.
  ::madvise(heap, kLargePage, MADV_COLLAPSE);
  return true;
}

void* ReserveLargePages(size_t bytes) {
  // Twice the alignment over, then the ends that are not aligned go back.
  const size_t mapped = bytes + kLargePage;
  void* at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (at == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(at);
  const uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) ::munmap(at, aligned - start);
  const uintptr_t tail = aligned + bytes;
  if (start + mapped > tail) ::munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
  void* region = reinterpret_cast<void*>(aligned);
  // Without large pages the memory still serves, page by small page.
  ::madvise(region, bytes, MADV_HUGEPAGE);
  return region;
}

#endif

}  // namespace kestrel
