#include "platform/PeVersionInfo.h"

#include "platform/CodePage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {

namespace {

constexpr std::uint32_t kMaxSections = 96;
constexpr std::uint32_t kMaxDirectoryEntries = 1024;
constexpr std::uint32_t kMaxVersionResource = 1024 * 1024;
constexpr std::uint16_t kVersionResourceType = 16;  // RT_VERSION
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;

// Where the parser's bytes come from: a buffer, or a file read piece by piece.
class PeSource {
public:
    virtual ~PeSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Exactly `length` bytes at `offset`, or false.
    virtual bool Read(std::uint64_t offset, std::size_t length, std::string& out) const = 0;

    bool U16(std::uint64_t offset, std::uint16_t& value) const
    {
        std::string bytes;
        if (!Read(offset, 2, bytes))
            return false;
        value = static_cast<std::uint16_t>(Byte(bytes, 0) | (Byte(bytes, 1) << 8));
        return true;
    }
    bool U32(std::uint64_t offset, std::uint32_t& value) const
    {
        std::string bytes;
        if (!Read(offset, 4, bytes))
            return false;
        value = Byte(bytes, 0) | (Byte(bytes, 1) << 8) | (Byte(bytes, 2) << 16) | (Byte(bytes, 3) << 24);
        return true;
    }

private:
    static std::uint32_t Byte(const std::string& bytes, std::size_t at)
    {
        return static_cast<unsigned char>(bytes[at]);
    }
};

class PeMemorySource : public PeSource {
public:
    explicit PeMemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::size_t length, std::string& out) const override
    {
        if (offset > bytes_.size() || bytes_.size() - offset < length)
            return false;
        out.assign(bytes_.substr(static_cast<std::size_t>(offset), length));
        return true;
    }

private:
    std::string_view bytes_;
};

class PeFileSource : public PeSource {
public:
    explicit PeFileSource(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
            size_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~PeFileSource() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PeFileSource(const PeFileSource&) = delete;
    PeFileSource& operator=(const PeFileSource&) = delete;

    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, std::size_t length, std::string& out) const override
    {
        if (fd_ < 0 || offset > size_ || size_ - offset < length)
            return false;
        out.resize(length);
        std::size_t done = 0;
        while (done < length) {
            const ssize_t got =
                ::pread(fd_, out.data() + done, length - done, static_cast<off_t>(offset + done));
            if (got <= 0)
                return false;  // an error, or the file became shorter meanwhile
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

struct PeSection {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The sections and the resource directory's address, from the headers.
struct PeLayout {
    std::vector<PeSection> sections;
    std::uint32_t resourceRva = 0;

    // The file offset of an address that has bytes in the file; nothing otherwise.
    std::optional<std::uint64_t> OffsetOf(std::uint32_t rva) const
    {
        for (const PeSection& section : sections) {
            const std::uint32_t span = std::max(section.virtualSize, section.rawSize);
            if (rva < section.virtualAddress || rva - section.virtualAddress >= span)
                continue;
            const std::uint32_t inside = rva - section.virtualAddress;
            if (inside >= section.rawSize)
                return std::nullopt;
            return static_cast<std::uint64_t>(section.rawOffset) + inside;
        }
        return std::nullopt;
    }
};

std::optional<PeLayout> ReadLayout(const PeSource& source)
{
    std::uint16_t mz = 0;
    std::uint32_t peOffset = 0, signature = 0;
    if (!source.U16(0, mz) || mz != 0x5A4D || !source.U32(0x3C, peOffset) ||
        !source.U32(peOffset, signature) || signature != 0x00004550)
        return std::nullopt;
    const std::uint64_t coff = static_cast<std::uint64_t>(peOffset) + 4;
    std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!source.U16(coff + 2, sectionCount) || !source.U16(coff + 16, optionalSize) ||
        !source.U16(coff + 20, magic))
        return std::nullopt;
    const std::uint64_t optional = coff + 20;
    std::uint64_t directories = 0;
    if (magic == 0x10B)
        directories = 96;  // PE32
    else if (magic == 0x20B)
        directories = 112;  // PE32+
    else
        return std::nullopt;
    std::uint32_t directoryCount = 0, fileAlignment = 0;
    PeLayout layout;
    // The resource table is data directory 2; it must lie inside the optional header.
    if (!source.U32(optional + 36, fileAlignment) ||
        !source.U32(optional + directories - 4, directoryCount) || directoryCount < 3 ||
        directories + 3 * 8 > optionalSize ||
        !source.U32(optional + directories + 2 * 8, layout.resourceRva) || layout.resourceRva == 0)
        return std::nullopt;

    const std::uint64_t table = optional + optionalSize;
    const std::uint32_t count = std::min<std::uint32_t>(sectionCount, kMaxSections);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = table + static_cast<std::uint64_t>(i) * 40;
        PeSection section;
        if (!source.U32(at + 8, section.virtualSize) || !source.U32(at + 12, section.virtualAddress) ||
            !source.U32(at + 16, section.rawSize) || !source.U32(at + 20, section.rawOffset))
            return std::nullopt;
        // The loader rounds a section's file offset down to 512 bytes when the file aligns to
        // at least that much.
        if (fileAlignment >= 0x200)
            section.rawOffset &= ~0x1FFu;
        layout.sections.push_back(section);
    }
    return layout;
}

// One entry of a resource directory: its id (named entries are skipped) and the offset of what
// it points to, relative to the resource table; `subdirectory` tells a directory from a leaf.
struct PeResourceEntry {
    std::uint32_t id = 0;
    std::uint32_t offset = 0;
    bool subdirectory = false;
};

std::vector<PeResourceEntry> ReadDirectory(const PeSource& source, const PeLayout& layout,
                                           std::uint32_t offset)
{
    std::vector<PeResourceEntry> entries;
    if (offset > UINT32_MAX - layout.resourceRva)
        return entries;
    const auto at = layout.OffsetOf(layout.resourceRva + offset);
    if (!at)
        return entries;
    std::uint16_t named = 0, numbered = 0;
    if (!source.U16(*at + 12, named) || !source.U16(*at + 14, numbered))
        return entries;
    const std::uint32_t total = std::min<std::uint32_t>(named + numbered, kMaxDirectoryEntries);
    for (std::uint32_t i = named; i < total; ++i) {
        std::uint32_t name = 0, target = 0;
        if (!source.U32(*at + 16 + 8ull * i, name) || !source.U32(*at + 20 + 8ull * i, target))
            break;
        entries.push_back({name & 0x7FFFFFFFu, target & 0x7FFFFFFFu, (target & 0x80000000u) != 0});
    }
    return entries;
}

// The bytes of the first version resource: type 16, its first name, its first language.
std::optional<std::string> ReadVersionResource(const PeSource& source, const PeLayout& layout)
{
    std::optional<PeResourceEntry> type;
    for (const PeResourceEntry& entry : ReadDirectory(source, layout, 0))
        if (entry.id == kVersionResourceType && entry.subdirectory && !type)
            type = entry;
    if (!type)
        return std::nullopt;
    const auto names = ReadDirectory(source, layout, type->offset);
    const auto name = std::find_if(names.begin(), names.end(), [](const auto& e) { return e.subdirectory; });
    if (name == names.end())
        return std::nullopt;
    const auto languages = ReadDirectory(source, layout, name->offset);
    const auto leaf =
        std::find_if(languages.begin(), languages.end(), [](const auto& e) { return !e.subdirectory; });
    if (leaf == languages.end() || leaf->offset > UINT32_MAX - layout.resourceRva)
        return std::nullopt;
    const auto entry = layout.OffsetOf(layout.resourceRva + leaf->offset);
    std::uint32_t dataRva = 0, size = 0;
    if (!entry || !source.U32(*entry, dataRva) || !source.U32(*entry + 4, size) || size == 0 ||
        size > kMaxVersionResource)
        return std::nullopt;
    const auto data = layout.OffsetOf(dataRva);
    std::string bytes;
    if (!data || !source.Read(*data, size, bytes))
        return std::nullopt;
    return bytes;
}

// One block of the version resource: length, value length, type, key, value, children. Offsets
// are into the resource, whose blocks align to 4 bytes from its start.
struct PeBlock {
    std::size_t end = 0;
    std::uint16_t valueLength = 0;
    std::u16string key;
    std::size_t value = 0;
    std::size_t children = 0;
};

std::size_t Align4(std::size_t at)
{
    return (at + 3) & ~static_cast<std::size_t>(3);
}

class VersionResource {
public:
    explicit VersionResource(std::string_view bytes) : bytes_(bytes) {}

    std::uint16_t U16(std::size_t at) const
    {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[at]) |
                                          (static_cast<unsigned char>(bytes_[at + 1]) << 8));
    }

    // The block at `at`, which must end by `limit`; nothing when it is malformed.
    std::optional<PeBlock> Block(std::size_t at, std::size_t limit) const
    {
        if (limit > bytes_.size() || at > limit || limit - at < 6)
            return std::nullopt;
        const std::uint16_t length = U16(at);
        if (length < 6 || length > limit - at)
            return std::nullopt;
        PeBlock block;
        block.end = at + length;
        block.valueLength = U16(at + 2);
        const bool text = U16(at + 4) == 1;
        std::size_t i = at + 6;
        for (;; i += 2) {
            if (block.end - i < 2)
                return std::nullopt;  // the key has no end inside the block
            const std::uint16_t unit = U16(i);
            if (unit == 0)
                break;
            block.key.push_back(static_cast<char16_t>(unit));
        }
        block.value = std::min(Align4(i + 2), block.end);
        const std::size_t valueBytes = text ? 2u * block.valueLength : block.valueLength;
        block.children = block.end - block.value < valueBytes ? block.end : Align4(block.value + valueBytes);
        block.children = std::min(block.children, block.end);
        return block;
    }

    // The children of a block, in order; stops at the first malformed one.
    std::vector<PeBlock> Children(const PeBlock& parent) const
    {
        std::vector<PeBlock> children;
        for (std::size_t at = parent.children; at < parent.end;) {
            auto child = Block(at, parent.end);
            if (!child)
                break;
            children.push_back(*child);
            at = Align4(child->end);
        }
        return children;
    }

    // A string block's text: UTF-16 from its value up to a NUL or the block's end.
    std::string TextValue(const PeBlock& block) const
    {
        std::size_t end = block.value;
        while (block.end - end >= 2 && U16(end) != 0)
            end += 2;
        return ConvertLossy(bytes_.substr(block.value, end - block.value), CodePage::Utf16Le, CodePage::Utf8);
    }

    std::string_view Raw(std::size_t at, std::size_t length) const { return bytes_.substr(at, length); }

private:
    std::string_view bytes_;
};

std::string AsciiKey(const std::u16string& key)
{
    std::string ascii;
    for (const char16_t unit : key)
        ascii.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return ascii;
}

bool SameHex(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct StringTable {
    std::string key;  // language and code page, eight hex digits
    std::vector<std::pair<std::string, std::string>> strings;
};

std::optional<PeVersionInfo> ParseVersionResource(std::string_view bytes)
{
    const VersionResource resource(bytes);
    const auto root = resource.Block(0, bytes.size());
    if (!root || AsciiKey(root->key) != "VS_VERSION_INFO")
        return std::nullopt;
    PeVersionInfo info;
    if (root->valueLength >= 52 && root->end - root->value >= 52) {
        const std::string_view fixed = resource.Raw(root->value, 52);
        const auto u32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            for (int i = 3; i >= 0; --i)
                v = (v << 8) | static_cast<unsigned char>(fixed[at + static_cast<std::size_t>(i)]);
            return v;
        };
        const auto number = [&](std::size_t at) {
            return PeVersionNumber{
                static_cast<std::uint16_t>(u32(at) >> 16), static_cast<std::uint16_t>(u32(at)),
                static_cast<std::uint16_t>(u32(at + 4) >> 16), static_cast<std::uint16_t>(u32(at + 4))};
        };
        if (u32(0) == kFixedInfoSignature) {
            info.fileVersion = number(8);
            info.productVersion = number(16);
        }
    }

    // Root -> StringFileInfo -> table -> string: the four levels the format has, no deeper.
    std::vector<StringTable> tables;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> translation;
    for (const PeBlock& part : resource.Children(*root)) {
        const std::string name = AsciiKey(part.key);
        if (name == "StringFileInfo") {
            for (const PeBlock& table : resource.Children(part)) {
                StringTable read{AsciiKey(table.key), {}};
                for (const PeBlock& string : resource.Children(table))
                    read.strings.emplace_back(AsciiKey(string.key), resource.TextValue(string));
                tables.push_back(std::move(read));
            }
        } else if (name == "VarFileInfo") {
            for (const PeBlock& var : resource.Children(part))
                if (AsciiKey(var.key) == "Translation" && !translation && var.valueLength >= 4 &&
                    var.end - var.value >= 4)
                    translation = std::make_pair(resource.U16(var.value), resource.U16(var.value + 2));
        }
    }

    const StringTable* chosen = tables.empty() ? nullptr : &tables.front();
    if (translation) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%04x%04x", translation->first, translation->second);
        for (const StringTable& table : tables)
            if (SameHex(table.key, hex))
                chosen = &table;
        info.languageId = translation->first;
        info.codePage = translation->second;
    } else if (chosen && chosen->key.size() == 8) {
        const std::string& key = chosen->key;
        if (std::all_of(key.begin(), key.end(),
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            info.languageId = static_cast<std::uint16_t>(std::stoul(key.substr(0, 4), nullptr, 16));
            info.codePage = static_cast<std::uint16_t>(std::stoul(key.substr(4), nullptr, 16));
        }
    }
    if (chosen)
        info.strings = chosen->strings;
    return info;
}

std::optional<PeVersionInfo> ParseFrom(const PeSource& source)
{
    const auto layout = ReadLayout(source);
    if (!layout)
        return std::nullopt;
    const auto resource = ReadVersionResource(source, *layout);
    if (!resource)
        return std::nullopt;
    return ParseVersionResource(*resource);
}

}  // namespace

std::string PeVersionInfo::Value(std::string_view key) const
{
    for (const auto& [name, value] : strings)
        if (name == key)
            return value;
    return {};
}

std::string FormatPeVersion(const PeVersionNumber& version)
{
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]) +
           "." + std::to_string(version[3]);
}

std::optional<PeVersionInfo> ParsePeVersionInfo(std::string_view bytes)
{
    return ParseFrom(PeMemorySource(bytes));
}

std::optional<PeVersionInfo> ReadPeVersionInfo(const std::string& path)
{
    return ParseFrom(PeFileSource(path));
}

}  // namespace platform
