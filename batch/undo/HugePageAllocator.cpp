#include "batch/undo/HugePageAllocator.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace huge_pages {
namespace {

std::size_t WholeHugePages(std::size_t bytes)
{
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* Allocate(std::size_t bytes)
{
    const std::size_t length = WholeHugePages(bytes);
    // One huge page more than needed, so that an aligned start lies inside; the rest goes back.
    void* mapped =
        ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    platform::AdviseHugePages(reinterpret_cast<void*>(aligned), length);
    return reinterpret_cast<void*>(aligned);
}

void Free(void* memory, std::size_t bytes)
{
    ::munmap(memory, WholeHugePages(bytes));
}

}  // namespace huge_pages
