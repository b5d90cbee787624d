#include "common/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace brenn {

void* allocate_huge_pages(std::size_t bytes) {
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* memory = std::aligned_alloc(kHugePageBytes, rounded);
#ifdef MADV_HUGEPAGE
    // Only a hint: in small pages the memory is as good, its first use slower.
    if (memory != nullptr)
        ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return memory;
}

void free_huge_pages(void* memory) {
    std::free(memory);
}

}  // namespace brenn
