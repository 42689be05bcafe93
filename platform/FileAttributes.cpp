#include "platform/FileAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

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

int FileAttributesWithoutStoredWord(uint32_t mode, std::string_view name)
{
    int bits = 0;
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        bits |= kAttributeReadOnly;
    if (S_ISDIR(mode))
        bits |= kAttributeDirectory;
    if (!name.empty() && name[0] == '.')
        bits |= kAttributeHidden;
    return bits;
}

int ReadFileAttributes(const std::string& path, uint32_t mode, std::string_view name)
{
    int bits = FileAttributesWithoutStoredWord(mode, name);
    char buffer[256];
    const ssize_t length = ::getxattr(path.c_str(), kDosAttribName, buffer, sizeof buffer);
    if (length > 0) {
        if (const auto word = ParseDosAttrib(std::string_view(buffer, static_cast<size_t>(length))))
            bits |= static_cast<int>(*word & kStoredBits);
    }
    return bits;
}

namespace {

constexpr uint32_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr uint32_t kPermissionBits = 07777;

// The value of user.DOSATTRIB, nothing when there is none; false when it cannot be read.
bool ReadDosAttrib(const std::string& path, std::optional<std::string>& value)
{
    value.reset();
    const ssize_t length = ::getxattr(path.c_str(), kDosAttribName, nullptr, 0);
    if (length < 0)
        return errno == ENODATA || errno == ENOTSUP;
    std::string bytes(static_cast<size_t>(length), '\0');
    const ssize_t read = ::getxattr(path.c_str(), kDosAttribName, bytes.data(), bytes.size());
    if (read < 0)
        return false;
    bytes.resize(static_cast<size_t>(read));
    value = std::move(bytes);
    return true;
}

int WriteDosAttrib(const std::string& path, const std::string& value)
{
    return ::setxattr(path.c_str(), kDosAttribName, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

}  // namespace

int ReadAttributeState(const std::string& path, AttributeState& state)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    state.mode = st.st_mode & kPermissionBits;
    if (!ReadDosAttrib(path, state.dosAttrib))
        return errno ? errno : EIO;
    return 0;
}

namespace {

// Writes (or, with no value, removes) user.DOSATTRIB and then gives the item `finalMode`. An
// ordinary user may change the extended attribute of a file only while it is writable: a
// read-only item gets the owner's write bit for the moment, and the mode comes last. On a failure
// the item keeps the mode it had.
int WriteAttributesThenMode(const std::string& path, uint32_t currentMode,
                            const std::optional<std::string>& value, bool changeValue, uint32_t finalMode)
{
    if (changeValue) {
        const bool opened = (currentMode & S_IWUSR) == 0;
        if (opened && ::chmod(path.c_str(), currentMode | S_IWUSR) != 0)
            return errno;
        int error = 0;
        if (value)
            error = WriteDosAttrib(path, *value);
        else if (::removexattr(path.c_str(), kDosAttribName) != 0 && errno != ENODATA && errno != ENOTSUP)
            error = errno;
        if (error) {
            if (opened)
                ::chmod(path.c_str(), currentMode);
            return error;
        }
        if (opened)
            currentMode |= S_IWUSR;
    }
    if (finalMode != currentMode && ::chmod(path.c_str(), finalMode) != 0)
        return errno;
    return 0;
}

}  // namespace

int SetFileAttributes(const std::string& path, int attributes)
{
    AttributeState old;
    if (const int error = ReadAttributeState(path, old))
        return error;
    const std::optional<uint32_t> oldWord = old.dosAttrib ? ParseDosAttrib(*old.dosAttrib) : std::nullopt;
    const uint32_t wanted = static_cast<uint32_t>(attributes) & kStoredBits;
    const uint32_t word = (oldWord.value_or(0) & ~kStoredBits) | wanted;
    const bool changeValue = word != oldWord.value_or(0) || (old.dosAttrib && !oldWord);
    std::optional<std::string> value;
    if (changeValue) {
        // The text form every Samba version reads.
        char text[16];
        const int length = std::snprintf(text, sizeof text, "0x%x", word);
        value = std::string(text, static_cast<size_t>(length));
    }
    uint32_t mode = old.mode;
    if (attributes & kAttributeReadOnly)
        mode &= ~kWriteBits;
    else if ((mode & kWriteBits) == 0)
        mode |= S_IWUSR;
    return WriteAttributesThenMode(path, old.mode, value, changeValue, mode);
}

int RestoreAttributeState(const std::string& path, const AttributeState& state)
{
    AttributeState now;
    if (const int error = ReadAttributeState(path, now))
        return error;
    return WriteAttributesThenMode(path, now.mode, state.dosAttrib, now.dosAttrib != state.dosAttrib,
                                   state.mode);
}

}  // namespace platform
