#pragma once

// Memory for large buffers, taken in huge pages where the system offers them. Every fresh
// small page costs a page fault, and on a virtual machine each of those costs several
// microseconds: a buffer of a few MiB in small pages costs milliseconds before it holds a byte,
// in huge pages a small part of that. Only buffers of at least kHugePagesFrom bytes are taken
// this way, as they round up to whole huge pages.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace brenn {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
constexpr std::size_t kHugePagesFrom = std::size_t{1} << 19;

// `bytes` rounded up to whole huge pages, aligned to a huge page and marked for huge pages (a
// hint the system may ignore); null when there is no memory for it.
void* allocate_huge_pages(std::size_t bytes);
void free_huge_pages(void* memory);

// For containers of large buffers: huge pages from kHugePagesFrom bytes on, the usual
// allocation below.
template <class T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <class U>
    explicit HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePagesFrom)
            return static_cast<T*>(::operator new(bytes));
        void* memory = allocate_huge_pages(bytes);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* p, std::size_t n) {
        if (n * sizeof(T) < kHugePagesFrom)
            ::operator delete(p);
        else
            free_huge_pages(p);
    }

    // Elements made without a value are left as they are, not zeroed: a buffer grown to be
    // read or written into is not written twice.
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace brenn
