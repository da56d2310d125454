#include "platform/ProcessMemory.h"

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ProcessMemory {

void proc_UseOneHeap() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  // No fast bins: their small free chunks wait unmerged until the heap's
  // next large allocation, by any thread, merges them all at once under the
  // heap's one lock. After a board of 50,000 orders is let go on a worker
  // that held the main thread's next paint 200 ms.
  mallopt(M_MXFAST, 0);
#endif
}

void proc_GiveBackFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void* func_MapPages(std::size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void proc_UnmapPages(void* pages, std::size_t bytes) {
  if (pages) munmap(pages, bytes);
}

}  // namespace ProcessMemory
