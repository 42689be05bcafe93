#include "tags/asf/AsfAttributes.h"

#include "core/text/TextDecoders.h"
#include "core/text/Utf16Text.h"
#include "tags/TagEngine.h"
#include "tags/io/BoundedReader.h"
#include "tags/io/LittleEndian.h"
#include "tags/io/PictureMime.h"

#include <algorithm>

namespace tags::asf {

namespace {

constexpr char kFrontCover = 3;

}  // namespace

const WmAttribute* FindWmAttribute(const Text& name)
{
    for (const WmAttribute& attribute : wmAttributeNames)
        if (name.view() == attribute.key)
            return &attribute;
    return nullptr;
}

Text AttributeText(const Descriptor& descriptor)
{
    BoundedReader in(descriptor.value);
    std::optional<std::uint64_t> number;
    switch (descriptor.type) {
        case kBool:
        case kDword:
            number = in.U32Le();
            break;
        case kQword:
            number = in.U64Le();
            break;
        case kWord:
            number = in.U16Le();
            break;
        default:
            break;
    }
    if (number)
        return Text::FromBytes(std::to_string(*number));
    return Utf16BytesToText(descriptor.value);
}

void FillRecord(const std::vector<Descriptor>& descriptors, TagRecord& record)
{
    for (const Descriptor& descriptor : descriptors) {
        const WmAttribute* attribute = FindWmAttribute(descriptor.name);
        if (!attribute || descriptor.value.empty())
            continue;
        if (attribute->field) {
            record.*(attribute->field) = AttributeText(descriptor);
        } else if (auto data = PictureData(descriptor.value)) {
            record.picture = QByteArray(data->data(), static_cast<qsizetype>(data->size()));
        }
    }
}

namespace {

// The entry of `keys` whose key is `name`, ASCII letters in either case; null when none is.
template <std::size_t N>
const TagFieldKey* FindKey(const std::array<TagFieldKey, N>& keys, const Text& name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (const TagFieldKey& key : keys)
        if (std::ranges::equal(name.view(), key.key, {}, lower, lower))
            return &key;
    return nullptr;
}

}  // namespace

const TagFieldKey* FindContentDuplicate(const Text& name)
{
    return FindKey(kContentDuplicates, name);
}

void FillContentDuplicates(const std::vector<Descriptor>& descriptors, TagRecord& record)
{
    for (const Descriptor& descriptor : descriptors)
        if (const TagFieldKey* duplicate = FindContentDuplicate(descriptor.name);
            duplicate && !descriptor.value.empty())
            record.*(duplicate->field) = AttributeText(descriptor);
}

const TagFieldKey* FindAttributeFallback(const Text& name)
{
    return FindKey(kAttributeFallbacks, name);
}

void CollectFallbacks(const std::vector<Descriptor>& descriptors, FallbackValues& found)
{
    for (const Descriptor& descriptor : descriptors) {
        if (descriptor.value.empty())
            continue;
        const WmAttribute* own = FindWmAttribute(descriptor.name);
        const TagFieldKey* fallback = FindAttributeFallback(descriptor.name);
        for (std::size_t i = 0; i < kAttributeFallbacks.size(); ++i) {
            if (own && own->field == kAttributeFallbacks[i].field)
                found.ownSeen[i] = true;
            if (fallback == &kAttributeFallbacks[i])
                found.values[i] = AttributeText(descriptor);
        }
    }
}

void ApplyFallbacks(const FallbackValues& found, TagRecord& record)
{
    for (std::size_t i = 0; i < kAttributeFallbacks.size(); ++i)
        if (!found.ownSeen[i] && found.values[i] && !found.values[i]->empty())
            record.*(kAttributeFallbacks[i].field) = *found.values[i];
}

std::optional<std::string_view> PictureData(std::string_view value)
{
    BoundedReader in(value);
    auto size = in.Skip(1) ? in.U32Le() : std::nullopt;
    if (!size || *size > in.remaining())
        return std::nullopt;
    return value.substr(value.size() - *size);
}

std::string BuildPictureValue(std::string_view picture)
{
    std::string value(1, kFrontCover);
    AppendLe(value, picture.size(), 4);
    value += TextToUtf16Bytes(Text::FromBytes(PictureMimeType(picture)));
    value += std::string(2, '\0');  // an empty description
    value += picture;
    return value;
}

}  // namespace tags::asf
