#include "tags/ape/ApeFields.h"

#include "core/text/TextDecoders.h"
#include "tags/TagEngine.h"

namespace tags::ape {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i]))
            return false;
    return true;
}

// A cover item's value is a file name, a zero byte and the picture; a value without the zero
// byte is all picture.
std::string_view CoverPicture(std::string_view value)
{
    const std::size_t end = value.find('\0');
    return end == std::string_view::npos ? value : value.substr(end + 1);
}

}  // namespace

const ApeField* FieldOfKey(std::string_view key)
{
    for (const ApeField& entry : kApeFields)
        if (key.size() == entry.key.size() && StartsWithIgnoringCase(key, entry.key))
            return &entry;
    return nullptr;
}

bool IsCoverKey(std::string_view key)
{
    return StartsWithIgnoringCase(key, kCoverKeyPrefix);
}

void FillRecord(const std::vector<Item>& items, TagRecord& record)
{
    std::array<bool, kApeFields.size()> seen{};
    bool seenCover = false;
    for (const Item& item : items) {
        if (const ApeField* entry = FieldOfKey(item.key)) {
            const std::size_t index = static_cast<std::size_t>(entry - kApeFields.data());
            if (!std::exchange(seen[index], true))
                record.*(entry->field) = Utf8BytesToText(item.value);
        } else if (!seenCover && IsCoverKey(item.key)) {
            seenCover = true;
            const std::string_view picture = CoverPicture(item.value);
            record.picture = QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
        }
    }
}

}  // namespace tags::ape
