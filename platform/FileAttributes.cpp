#include "platform/FileAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <charconv>

namespace platform {

namespace {

constexpr const char* kDosAttribName = "user.DOSATTRIB";
// The bits a DOS attribute word may carry into our columns.
constexpr uint32_t kStoredBits = kAttributeHidden | kAttributeSystem | kAttributeArchive;

uint32_t LittleEndian(std::string_view bytes, size_t at, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::optional<uint32_t> ParseDosAttrib(std::string_view value)
{
    // The text form: "0x" and hexadecimal digits, ended by NUL or the end of the value.
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        uint32_t word = 0;
        const char* first = value.data() + 2;
        const auto [end, error] = std::from_chars(first, value.data() + value.size(), word, 16);
        if (error == std::errc() && end != first)
            return word;
        return std::nullopt;
    }
    // The binary form after an empty text: version, its union switch, then the info record
    // (version 1: attrib first; versions 3 to 5: valid flags, then attrib).
    const size_t textEnd = value.find('\0');
    if (textEnd == std::string_view::npos)
        return std::nullopt;
    // NDR aligns each field to its size, counted from the start of the value.
    size_t at = (textEnd + 2) & ~size_t{1};
    if (value.size() < at + 4)
        return std::nullopt;
    const uint32_t version = LittleEndian(value, at, 2);
    at = (at + 4 + 3) & ~size_t{3};
    if (version == 1 || version == 2) {
        if (value.size() < at + 4)
            return std::nullopt;
        return LittleEndian(value, at, 4);
    }
    if (version >= 3 && version <= 5) {
        if (value.size() < at + 8)
            return std::nullopt;
        return LittleEndian(value, at + 4, 4);
    }
    return std::nullopt;
}

int ReadFileAttributes(const std::string& path, uint32_t mode, std::string_view name)
{
    int bits = 0;
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        bits |= kAttributeReadOnly;
    if (S_ISDIR(mode))
        bits |= kAttributeDirectory;
    if (!name.empty() && name[0] == '.')
        bits |= kAttributeHidden;
    char buffer[256];
    const ssize_t length = ::getxattr(path.c_str(), kDosAttribName, buffer, sizeof buffer);
    if (length > 0) {
        if (const auto word = ParseDosAttrib(std::string_view(buffer, static_cast<size_t>(length))))
            bits |= static_cast<int>(*word & kStoredBits);
    }
    return bits;
}

}  // namespace platform
