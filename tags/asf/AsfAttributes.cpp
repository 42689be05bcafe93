#include "tags/asf/AsfAttributes.h"

#include "tags/TagEngine.h"
#include "tags/io/BoundedReader.h"
#include "tags/io/LittleEndian.h"
#include "tags/io/PictureMime.h"

namespace tags::asf {

namespace {

constexpr char kFrontCover = 3;

// The width of a number type's value; 0 for the other types.
std::size_t NumberWidth(std::uint16_t type)
{
    switch (type) {
        case kBool:
        case kDword:
            return 4;
        case kQword:
            return 8;
        case kWord:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

const WmAttribute* FindWmAttribute(const Text& name)
{
    for (const WmAttribute& attribute : wmAttributeNames)
        if (name.view() == attribute.name)
            return &attribute;
    return nullptr;
}

Text AttributeText(const Descriptor& descriptor)
{
    const std::size_t width = NumberWidth(descriptor.type);
    if (width != 0 && descriptor.value.size() >= width) {
        std::uint64_t number = 0;
        for (std::size_t i = width; i > 0; --i)
            number = (number << 8) | static_cast<unsigned char>(descriptor.value[i - 1]);
        return Text::FromBytes(std::to_string(number));
    }
    return TagEngine::Utf16ToText(descriptor.value);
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
    value += TagEngine::TextToUtf16(Text::FromBytes(PictureMimeType(picture)));
    value += std::string(2, '\0');  // an empty description
    value += picture;
    return value;
}

}  // namespace tags::asf
