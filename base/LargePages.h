// Large pages for the memory the conversions allocate. On some virtual
// machines a page fault costs more than converting the bytes on the page
// (where we measured, 13 us for each fresh 4 KB page, against 130 us for a
// whole 2 MB one), and a run over a code base touches a few thousand pages.
// Where the system or the C library offers no such pages, these do nothing.
#pragma once

#include <cstddef>

namespace kestrel {

// Once, before the threads that convert start: heaps grow 4 MB at a step, so
// that their ranges are whole large pages.
void PrepareHeapsForLargePages();

// On a thread that converts, before it allocates anything: the heap the C
// library gave the thread is backed by large pages from here on. False when
// the heap was left as it was.
bool UseLargePagesForThreadHeap();

// `bytes` (a multiple of 2 MB) of fresh, zeroed memory aligned to 2 MB and
// backed by large pages as it is touched; it is never given back. Null where
// the build or the system has no large pages, or the system no memory.
void* ReserveLargePages(size_t bytes);

// Whether this build knows its C library's heaps (none under a sanitizer).
bool LargePagesBuilt();

}  // namespace kestrel
