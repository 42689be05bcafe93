#pragma once
// Large buffers on huge pages: a buffer of many MiB that is about to be written from its start
// takes a page fault every 2 MiB instead of every 4 KiB where the kernel follows the advice (on a
// virtual machine a page's first touch costs more than copying it).

#include <cstddef>

namespace platform {

inline constexpr std::size_t kHugePage = 2 * 1024 * 1024;

// Advises the whole huge pages inside [data, data + size) to be huge pages; a hint only, for
// memory not yet touched (a string's reserve of a large size).
void AdviseHugePages(void* data, std::size_t size);

}  // namespace platform
