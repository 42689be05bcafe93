#pragma once
// One string made of the pieces in order, e.g. Concatenated("f", std::to_string(i), ".txt").
// Written so, not as "f" + std::to_string(i): GCC 12 in an optimised build reports a false
// -Wrestrict inside operator+(const char*, std::string&&) (GCC bug 105329), and so does
// std::string("f") + std::to_string(i); appending to a reserved string is clean.

#include <string>
#include <string_view>

template <typename... Pieces>
std::string Concatenated(const Pieces&... pieces)
{
    std::string joined;
    joined.reserve((std::string_view(pieces).size() + ...));
    (joined.append(std::string_view(pieces)), ...);
    return joined;
}
