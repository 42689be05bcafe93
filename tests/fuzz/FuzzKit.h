#pragma once
// What every fuzz target shares: outside bytes made into a file the readers can open, a scratch
// file for the writers, and a quiet message host so that a reader's complaints do not flood the
// fuzzer's output.

#include "core/text/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Installs the quiet host once; every target calls it first.
void Prepare();

// The bytes as the content of a file in memory (a memfd), named by a path the readers open like
// any other ("/proc/self/fd/N"). The same file is reused by each call.
const std::string& AsMemoryFile(std::string_view bytes);

// The bytes as a regular file in a scratch folder of this process (on /dev/shm where there is
// one), with the given extension: a writer rewrites it through a new file beside it and a rename.
// Each call replaces the file.
const std::string& AsScratchFile(std::string_view bytes, std::string_view extension);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at the first occurrence of the separator: (before, after); no separator gives
// (all, "").
std::pair<std::string_view, std::string_view> SplitAt(std::string_view bytes, std::string_view separator);

}  // namespace fuzz
