// Compiled into every program of the unsanitized builds (through `wv_allocator`).
#include <mimalloc.h>

namespace {

// A battle frame walks thousands of small objects scattered over the heap; on 4 KiB pages most of
// those reads also miss the address-translation cache. mimalloc's arenas on 2 MiB pages (transparent
// huge pages, asked for with madvise, so a system that turns them off just gets ordinary pages) took
// about a fifth off a 500-monster battle frame. Set before main, ahead of nearly all allocations.
[[gnu::constructor(101)]] void UseLargePages() {
  mi_option_enable(mi_option_large_os_pages);
}

}  // namespace
