#pragma once
// An allocator for the large arrays of an undo record that a run fills from the first element to
// the last: an array of 2 MiB or more gets memory of its own, aligned to 2 MiB and advised to
// huge pages, so that its first writes take a few page faults instead of one every 4 KiB (on a
// virtual machine a page's first touch costs more than a row's own work). Smaller arrays come
// from the heap as with std::allocator.

#include "platform/HugePages.h"

#include <cstddef>
#include <memory>

namespace huge_pages {

using platform::kHugePage;

// Memory for `bytes` (at least kHugePage) on whole huge pages; throws std::bad_alloc.
void* Allocate(std::size_t bytes);
void Free(void* memory, std::size_t bytes);

}  // namespace huge_pages

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) < huge_pages::kHugePage)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(huge_pages::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < huge_pages::kHugePage)
            std::allocator<T>().deallocate(p, n);
        else
            huge_pages::Free(p, n * sizeof(T));
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};
