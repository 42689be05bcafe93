#include "platform/ShellLinkReader.h"

#include "platform/CodePage.h"
#include "platform/RegularFile.h"
#include "platform/ShellLinkFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using namespace shell_link;

constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

// A bounded view: every read says whether the bytes were there.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    std::size_t size() const { return data_.size(); }

    bool U16(std::size_t at, std::uint16_t& out) const
    {
        if (at > data_.size() || data_.size() - at < 2)
            return false;
        out = static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
        return true;
    }
    bool U32(std::size_t at, std::uint32_t& out) const
    {
        if (at > data_.size() || data_.size() - at < 4)
            return false;
        out = 0;
        for (int i = 3; i >= 0; --i)
            out = (out << 8) | Byte(at + static_cast<std::size_t>(i));
        return true;
    }
    bool U64(std::size_t at, std::uint64_t& out) const
    {
        std::uint32_t low = 0, high = 0;
        if (!U32(at, low) || !U32(at + 4, high))
            return false;
        out = (static_cast<std::uint64_t>(high) << 32) | low;
        return true;
    }
    // A sub-range; nothing when it does not lie inside.
    std::optional<Bytes> Slice(std::size_t at, std::size_t length) const
    {
        if (at > data_.size() || data_.size() - at < length)
            return std::nullopt;
        return Bytes(data_.substr(at, length));
    }
    // A NUL-terminated ANSI string at `at`; nothing when no NUL follows inside the range.
    std::optional<std::string> AnsiZ(std::size_t at) const
    {
        if (at >= data_.size())
            return std::nullopt;
        const std::size_t end = data_.find('\0', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        return ConvertLossy(data_.substr(at, end - at), CodePage::Gb18030, CodePage::Utf8);
    }
    // A NUL-terminated UTF-16LE string at `at` (an even count of bytes up to a 0x0000 unit).
    std::optional<std::string> UnicodeZ(std::size_t at) const
    {
        for (std::size_t i = at; i < data_.size() && data_.size() - i >= 2; i += 2)
            if (data_[i] == '\0' && data_[i + 1] == '\0')
                return ConvertLossy(data_.substr(at, i - at), CodePage::Utf16Le, CodePage::Utf8);
        return std::nullopt;
    }
    std::string_view Raw(std::size_t at, std::size_t length) const { return data_.substr(at, length); }

private:
    std::uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::string_view data_;
};

// Joins a base and a suffix as the shell does, with one "\" between them when both are there
// and the base does not already end in a separator.
std::string JoinTarget(const std::string& base, const std::string& suffix)
{
    if (suffix.empty())
        return base;
    if (base.empty() || base.back() == '\\' || base.back() == '/')
        return base + suffix;
    return base + "\\" + suffix;
}

// The target from the LinkInfo structure; empty when it names none.
std::string TargetFromLinkInfo(const Bytes& info)
{
    std::uint32_t headerSize = 0, flags = 0, volumeOffset = 0, baseOffset = 0, networkOffset = 0,
                  suffixOffset = 0;
    if (!info.U32(4, headerSize) || !info.U32(8, flags) || !info.U32(12, volumeOffset) ||
        !info.U32(16, baseOffset) || !info.U32(20, networkOffset) || !info.U32(24, suffixOffset))
        return {};
    std::uint32_t baseOffsetUnicode = 0, suffixOffsetUnicode = 0;
    const bool hasUnicode =
        headerSize >= 0x24 && info.U32(28, baseOffsetUnicode) && info.U32(32, suffixOffsetUnicode);

    // Every string lies after the fixed header; an offset into the header names nothing.
    auto after = [&](std::uint32_t offset) {
        return offset >= 0x1C && offset >= std::min<std::uint32_t>(headerSize, 0x24);
    };
    std::string suffix;
    if (hasUnicode && after(suffixOffsetUnicode)) {
        if (auto s = info.UnicodeZ(suffixOffsetUnicode))
            suffix = *s;
    } else if (auto s = after(suffixOffset) ? info.AnsiZ(suffixOffset) : std::nullopt) {
        suffix = *s;
    }

    if (flags & kCommonNetworkRelativeLink) {
        std::uint32_t linkSize = 0, netNameOffset = 0;
        if (info.U32(networkOffset, linkSize) && linkSize >= 0x14) {
            if (auto link = info.Slice(networkOffset, linkSize); link && link->U32(8, netNameOffset)) {
                std::uint32_t netNameOffsetUnicode = 0;
                std::optional<std::string> netName;
                if (netNameOffset > 0x14 && link->U32(0x14, netNameOffsetUnicode))
                    netName = link->UnicodeZ(netNameOffsetUnicode);
                if (!netName)
                    netName = link->AnsiZ(netNameOffset);
                if (netName && !netName->empty())
                    return JoinTarget(*netName, suffix);
            }
        }
    }
    if (flags & kVolumeIdAndLocalBasePath) {
        std::optional<std::string> base;
        if (hasUnicode && after(baseOffsetUnicode))
            base = info.UnicodeZ(baseOffsetUnicode);
        if (!base && after(baseOffset))
            base = info.AnsiZ(baseOffset);
        if (base && !base->empty())
            return JoinTarget(*base, suffix);
    }
    return {};
}

}  // namespace

std::optional<ShellLinkData> ParseShellLink(std::string_view data)
{
    const Bytes bytes(data);
    std::uint32_t headerSize = 0;
    if (!bytes.U32(0, headerSize) || headerSize != kHeaderSize || bytes.size() < kHeaderSize)
        return std::nullopt;
    if (std::memcmp(data.data() + 4, kLinkClsid, sizeof kLinkClsid) != 0)
        return std::nullopt;

    ShellLinkData link;
    std::uint32_t iconIndex = 0;
    bytes.U32(0x14, link.linkFlags);
    bytes.U32(0x18, link.fileAttributes);
    bytes.U64(0x1C, link.creationTime);
    bytes.U64(0x24, link.accessTime);
    bytes.U64(0x2C, link.writeTime);
    bytes.U32(0x34, link.fileSize);
    bytes.U32(0x38, iconIndex);
    link.iconIndex = static_cast<std::int32_t>(iconIndex);
    bytes.U32(0x3C, link.showCommand);
    bytes.U16(0x40, link.hotKey);

    std::size_t at = kHeaderSize;
    if (link.linkFlags & kHasIdList) {
        std::uint16_t idListSize = 0;
        if (!bytes.U16(at, idListSize) || !bytes.Slice(at + 2, idListSize))
            return std::nullopt;
        at += 2 + idListSize;
    }
    if (link.linkFlags & kHasLinkInfo) {
        std::uint32_t infoSize = 0;
        if (!bytes.U32(at, infoSize) || infoSize < 0x1C)
            return std::nullopt;
        const std::optional<Bytes> info = bytes.Slice(at, infoSize);
        if (!info)
            return std::nullopt;
        link.target = TargetFromLinkInfo(*info);
        at += infoSize;
    }

    const bool unicode = (link.linkFlags & kIsUnicode) != 0;
    const std::pair<std::uint32_t, std::optional<std::string>*> strings[] = {
        {kHasName, &link.description},
        {kHasRelativePath, &link.relativePath},
        {kHasWorkingDir, &link.workingDirectory},
        {kHasArguments, &link.arguments},
        {kHasIconLocation, &link.iconLocation},
    };
    for (const auto& [flag, field] : strings) {
        if (!(link.linkFlags & flag))
            continue;
        std::uint16_t count = 0;
        if (!bytes.U16(at, count))
            break;  // the strings that are there stay; the rest is missing
        const std::size_t length = unicode ? std::size_t{count} * 2 : count;
        if (!bytes.Slice(at + 2, length))
            break;
        const std::string_view raw = bytes.Raw(at + 2, length);
        *field = ConvertLossy(raw, unicode ? CodePage::Utf16Le : CodePage::Gb18030, CodePage::Utf8);
        at += 2 + length;
    }
    return link;
}

std::string FormatShortcutHotKey(std::uint16_t hotKey)
{
    const unsigned key = hotKey & 0xFFu;
    const unsigned modifiers = hotKey >> 8;
    std::string name;  // built by append: GCC 12 at -O2 gives a false -Wrestrict on "F" + string
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        name = std::string(1, static_cast<char>(key));
    else if (key >= 0x70 && key <= 0x87)
        name.append("F").append(std::to_string(key - 0x70 + 1));
    else if (key >= 0x60 && key <= 0x69)
        name.append("Num ").append(std::to_string(key - 0x60));
    else {
        static const std::pair<unsigned, const char*> kNames[] = {
            {0x08, "Backspace"}, {0x09, "Tab"},     {0x0D, "Enter"},     {0x13, "Pause"}, {0x1B, "Esc"},
            {0x20, "Space"},     {0x21, "PageUp"},  {0x22, "PageDown"},  {0x23, "End"},   {0x24, "Home"},
            {0x25, "Left"},      {0x26, "Up"},      {0x27, "Right"},     {0x28, "Down"},  {0x2D, "Insert"},
            {0x2E, "Delete"},    {0x6A, "Num *"},   {0x6B, "Num +"},     {0x6D, "Num -"}, {0x6E, "Num ."},
            {0x6F, "Num /"},     {0x90, "NumLock"}, {0x91, "ScrollLock"}};
        for (const auto& [code, text] : kNames)
            if (code == key)
                name = text;
    }
    if (name.empty())
        return {};
    std::string text;
    if (modifiers & 0x02)
        text += "Ctrl+";
    if (modifiers & 0x04)
        text += "Alt+";
    if (modifiers & 0x01)
        text += "Shift+";
    return text + name;
}

int ReadShellLinkBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    int error = 0;
    struct stat st {};
    const int fd = OpenRegularFile(path, error, &st);
    if (fd < 0)
        return error;
    std::string head(kHeaderSize, '\0');
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    if (got < 0)
        error = errno ? errno : EIO;
    const bool shortcut = got == static_cast<ssize_t>(kHeaderSize) &&
                          head[0] == static_cast<char>(kHeaderSize) && head[1] == 0 && head[2] == 0 &&
                          head[3] == 0 && std::memcmp(head.data() + 4, kLinkClsid, sizeof kLinkClsid) == 0 &&
                          static_cast<std::uint64_t>(st.st_size) <= kMaxFileSize;
    ::close(fd);
    if (error || !shortcut)
        return error;
    bool cut = false;
    error = ReadRegularFile(path, bytes, kMaxFileSize, &cut);
    if (cut)
        bytes.clear();
    return error;
}

std::optional<ShellLinkData> ReadShellLinkFile(const std::string& path)
{
    std::string data;
    if (ReadShellLinkBytes(path, data) != 0 || data.empty())
        return std::nullopt;
    return ParseShellLink(data);
}

}  // namespace platform
