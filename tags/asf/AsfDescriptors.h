#pragma once
// The Extended Content Description Object: a 16-bit count, then descriptors of a named value
// each (name length, UTF-16LE name with its NUL, value type, value length, value).

#include "core/text/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tags::asf {

enum ValueType : std::uint16_t { kUnicode = 0, kByteArray = 1, kBool = 2, kDword = 3, kQword = 4, kWord = 5 };

struct Descriptor {
    std::string_view stored;  // the whole descriptor, for carrying it over byte for byte
    Text name;
    std::uint16_t type = 0;
    std::string_view value;
};

struct DescriptorList {
    std::vector<Descriptor> items;
    // True when exactly the announced descriptors fill the object.
    bool complete = false;
};

// `body` is the object after its 24-byte head; the walk ends at a descriptor that reaches past it.
DescriptorList ParseDescriptors(std::string_view body);

// One descriptor; nothing when the name or the value is longer than a 16-bit length can state.
std::optional<std::string> BuildDescriptor(std::string_view utf16Name, ValueType type,
                                           std::string_view value);

// The whole object; nothing for more descriptors than a 16-bit count can state.
std::optional<std::string> BuildExtendedContentDescription(const std::vector<std::string>& descriptors);

}  // namespace tags::asf
