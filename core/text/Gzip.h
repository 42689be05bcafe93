#pragma once
// Decompressing gzip data (HTTP bodies, .gz pages) through zlib.

#include <cstddef>
#include <string>
#include <string_view>

// Output above this size is refused: a small compressed body can expand without bound.
inline constexpr std::size_t kGzipOutputLimit = std::size_t{256} << 20;

// True when the data begin with the gzip signature 1F 8B.
bool IsGzipData(std::string_view data);

// The decompressed bytes of one or more concatenated gzip members. A truncated or damaged stream
// gives what came out before the damage; output beyond `outputLimit` gives empty bytes, as does
// data that is not gzip at all. `whole`, when given, tells whether the last member ended where its
// own end and checksums say (bytes after it that start no member are ignored).
std::string GzipDecompress(std::string_view data, std::size_t outputLimit = kGzipOutputLimit,
                           bool* whole = nullptr);
