#pragma once
// The Content Description Object: title, author, copyright, description and rating, each a
// UTF-16LE string with its NUL, after five 16-bit byte lengths.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tags::asf {

enum ContentString { kTitle, kAuthor, kCopyright, kDescription, kRating, kContentStringCount };

struct ContentDescription {
    // The strings as stored (UTF-16LE, NUL included). A string that reaches past the object's
    // end is missing (nothing), and so is every string after it.
    std::array<std::optional<std::string>, kContentStringCount> strings;
};

// `body` is the object after its 24-byte head.
ContentDescription ParseContentDescription(std::string_view body);

// The whole object; nothing when a string is longer than a 16-bit length can state.
std::optional<std::string> BuildContentDescription(
    const std::array<std::string, kContentStringCount>& strings);

}  // namespace tags::asf
