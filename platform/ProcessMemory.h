#pragma once
// The allocator of the whole process. One heap serves every thread: with a
// heap per worker thread, a board's rows laid out on one worker and let go
// on another leave free pages in heaps that no later reload uses, and the
// resident memory grows by a board at the second reload. Its small chunks
// are merged as they are freed, never saved up for one long merge. Made
// first thing at program start, before any thread.

#include <cstddef>

namespace ProcessMemory {

void proc_UseOneHeap();

// The free pages of the heap given back to the system (after a reload has
// let go of an answer and a board's old rows).
void proc_GiveBackFreeMemory();

// Memory of pages of its own, outside the heap: given back to the system when
// it is let go, with no heap lock held and no free pages left behind. For the
// large temporaries of a reload. Null when the system has none.
void* func_MapPages(std::size_t bytes);
void proc_UnmapPages(void* pages, std::size_t bytes);

}  // namespace ProcessMemory
