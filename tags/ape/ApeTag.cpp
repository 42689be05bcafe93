#include "tags/ape/ApeTag.h"

#include "tags/io/LittleEndian.h"

#include <limits>

namespace tags::ape {

namespace {

constexpr std::uint32_t kVersion = 2000;
constexpr std::uint32_t kHasHeader = 0x80000000u;
constexpr std::uint32_t kIsHeader = 0x20000000u;

std::string HeaderOrFooter(std::uint32_t tagSize, std::size_t itemCount, std::uint32_t flags)
{
    std::string out(kPreamble);
    AppendLe(out, kVersion, 4);
    AppendLe(out, tagSize, 4);
    AppendLe(out, itemCount, 4);
    AppendLe(out, flags, 4);
    out.append(8, '\0');
    return out;
}

}  // namespace

TagLocation LocateTag(const BoundedFile& file, std::uint64_t tagEnd)
{
    TagLocation tag;
    if (tagEnd < kFooterSize)
        return tag;
    const std::string footer = file.ReadAt(tagEnd - kFooterSize, kFooterSize);
    BoundedReader in(footer);
    auto preamble = in.Bytes(kPreamble.size());
    if (!preamble || *preamble != kPreamble)
        return tag;
    auto tagSize = in.Skip(4) ? in.U32Le() : std::nullopt;
    auto count = tagSize ? in.U32Le() : std::nullopt;
    if (!count || *tagSize < kFooterSize || *tagSize > tagEnd || *tagSize > kMaxLoadedTagBytes) {
        tag.state = TagState::Damaged;
        return tag;
    }
    tag.state = TagState::Found;
    tag.itemsStart = tagEnd - *tagSize;
    tag.footerStart = tagEnd - kFooterSize;
    tag.itemCount = *count;
    tag.start = tag.itemsStart;
    if (tag.itemsStart >= kFooterSize &&
        file.ReadAt(tag.itemsStart - kFooterSize, kPreamble.size()) == kPreamble)
        tag.start = tag.itemsStart - kFooterSize;
    return tag;
}

ItemList ParseItems(std::string_view block, std::uint32_t count)
{
    ItemList list;
    BoundedReader in(block);
    // Each item takes at least ten bytes, so the block's size caps the count as well.
    for (std::uint32_t i = 0; i < count && !in.atEnd(); ++i) {
        const std::size_t start = in.position();
        auto valueSize = in.U32Le();
        if (!valueSize || !in.Skip(4))
            return list;
        const std::string_view rest = block.substr(in.position());
        const std::size_t keyEnd = rest.find('\0');
        if (keyEnd == std::string_view::npos)
            return list;
        in.Skip(keyEnd + 1);
        auto value = in.Bytes(*valueSize);
        if (!value)
            return list;
        list.items.push_back({block.substr(start, in.position() - start), rest.substr(0, keyEnd), *value});
    }
    list.complete = in.atEnd();
    return list;
}

std::string BuildItem(std::string_view key, std::string_view value)
{
    std::string out;
    AppendLe(out, value.size(), 4);
    AppendLe(out, 0, 4);  // a UTF-8 text, not read-only
    out += key;
    out += '\0';
    out += value;
    return out;
}

std::optional<std::string> BuildTag(const std::vector<std::string>& items)
{
    std::string body;
    for (const std::string& item : items)
        body += item;
    if (body.size() > std::numeric_limits<std::uint32_t>::max() - kFooterSize)
        return std::nullopt;
    const auto tagSize = static_cast<std::uint32_t>(body.size() + kFooterSize);
    return HeaderOrFooter(tagSize, items.size(), kHasHeader | kIsHeader) + body +
           HeaderOrFooter(tagSize, items.size(), kHasHeader);
}

}  // namespace tags::ape
