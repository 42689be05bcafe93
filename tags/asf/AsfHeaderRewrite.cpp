#include "tags/asf/AsfHeaderRewrite.h"

#include "core/text/Utf16Text.h"
#include "tags/TagEngine.h"
#include "tags/asf/AsfAttributes.h"
#include "tags/asf/AsfContentDescription.h"
#include "tags/asf/AsfStreamInfo.h"
#include "tags/io/LittleEndian.h"

#include <deque>

namespace tags::asf {

namespace {

struct OldTags {
    std::optional<std::string> rating;
    std::deque<std::string> bodies;  // keeps the descriptors' bytes alive
    std::vector<Descriptor> descriptors;
};

std::optional<std::string> ReadBody(const BoundedFile& file, const ObjectRef& object)
{
    if (object.size > kMaxLoadedObjectSize)
        return std::nullopt;
    std::string body = file.ReadAt(object.offset + kObjectHeadSize, object.size - kObjectHeadSize);
    if (body.size() != object.size - kObjectHeadSize)
        return std::nullopt;  // the file shrank under us
    return body;
}

// The rating of the first content description and the attributes of every extended one; nothing
// when an attribute list cannot be walked whole (its unknown attributes could not be kept).
std::optional<OldTags> CollectOldTags(const BoundedFile& file, const HeaderLayout& layout)
{
    OldTags old;
    bool sawContentDescription = false;
    for (const ObjectRef& object : layout.objects) {
        if (object.guid == contentDescriptionGuid && !sawContentDescription) {
            sawContentDescription = true;
            auto body = ReadBody(file, object);
            if (!body)
                return std::nullopt;
            old.rating = ParseContentDescription(*body).strings[kRating];
        } else if (object.guid == extendedContentDescriptionGuid) {
            auto body = ReadBody(file, object);
            if (!body)
                return std::nullopt;
            old.bodies.push_back(std::move(*body));
            DescriptorList list = ParseDescriptors(old.bodies.back());
            if (!list.complete)
                return std::nullopt;
            old.descriptors.insert(old.descriptors.end(), list.items.begin(), list.items.end());
        }
    }
    return old;
}

std::string Utf16Name(std::string_view name)
{
    return TextToUtf16Bytes(Text::FromBytes(std::string(name)));
}

std::optional<std::string> NewContentDescription(const TagRecord& record, const OldTags& old)
{
    std::array<std::string, kContentStringCount> strings;
    const Text* fields[] = {&record.title, &record.artist, &record.copyright, &record.comment};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (!fields[i]->empty())
            strings[i] = TextToUtf16Bytes(*fields[i]);
    strings[kRating] = old.rating.value_or(std::string());
    return BuildContentDescription(strings);
}

// The record's attributes first, in the order of wmAttributeNames, then the old ones it does not
// carry, except those that repeat the content description's strings (the reader took them where
// that object lacked a string, so the record brings them along). A picture counts as set only when it differs
// from the one the file shows, so writing back a record that was read keeps every old picture as it was;
// removesPictures drops them all.
std::optional<std::string> NewExtendedContentDescription(const TagRecord& record, const OldTags& old)
{
    std::vector<std::string> descriptors;
    for (const WmAttribute& attribute : wmAttributeNames) {
        if (!attribute.field || (record.*(attribute.field)).empty())
            continue;
        auto descriptor =
            BuildDescriptor(Utf16Name(attribute.key), kUnicode, TextToUtf16Bytes(record.*(attribute.field)));
        if (!descriptor)
            return std::nullopt;
        descriptors.push_back(std::move(*descriptor));
    }

    TagRecord shown;
    FillRecord(old.descriptors, shown);
    FallbackValues fallbacks;
    CollectFallbacks(old.descriptors, fallbacks);
    ApplyFallbacks(fallbacks, shown);
    const bool setsPicture =
        !record.removesPictures && !record.picture.isEmpty() && record.picture != shown.picture;
    if (setsPicture) {
        const std::string_view picture(record.picture.constData(),
                                       static_cast<std::size_t>(record.picture.size()));
        auto descriptor =
            BuildDescriptor(Utf16Name(kPictureAttribute), kByteArray, BuildPictureValue(picture));
        if (!descriptor)
            return std::nullopt;
        descriptors.push_back(std::move(*descriptor));
    }

    for (const Descriptor& descriptor : old.descriptors) {
        const WmAttribute* attribute = FindWmAttribute(descriptor.name);
        if (attribute && (attribute->field || setsPicture || record.removesPictures))
            continue;
        // The content description carries these now; a copy left here would show the old value.
        if (FindContentDuplicate(descriptor.name))
            continue;
        // A field another program also keeps under its own name: a changed value goes there too,
        // or programs that read that name would show the old one.
        if (const TagFieldKey* fallback = FindAttributeFallback(descriptor.name);
            fallback && record.*(fallback->field) != shown.*(fallback->field)) {
            if ((record.*(fallback->field)).empty())
                continue;
            auto updated = BuildDescriptor(TextToUtf16Bytes(descriptor.name), kUnicode,
                                           TextToUtf16Bytes(record.*(fallback->field)));
            if (!updated)
                return std::nullopt;
            descriptors.push_back(std::move(*updated));
            continue;
        }
        descriptors.emplace_back(descriptor.stored);
    }
    return BuildExtendedContentDescription(descriptors);
}

}  // namespace

std::optional<RewrittenHeader> RewriteHeader(const BoundedFile& file, const HeaderLayout& layout,
                                             const TagRecord& record)
{
    if (!layout.complete)
        return std::nullopt;
    auto old = CollectOldTags(file, layout);
    if (!old)
        return std::nullopt;
    auto contentDescription = NewContentDescription(record, *old);
    auto extendedContentDescription = NewExtendedContentDescription(record, *old);
    if (!contentDescription || !extendedContentDescription)
        return std::nullopt;

    RewrittenHeader header;
    bool placedContent = false, placedExtended = false;
    std::optional<std::size_t> fileProperties;
    for (const ObjectRef& object : layout.objects) {
        if (object.guid == contentDescriptionGuid) {
            if (!std::exchange(placedContent, true))
                header.objects.push_back({*contentDescription});
        } else if (object.guid == extendedContentDescriptionGuid) {
            if (!std::exchange(placedExtended, true))
                header.objects.push_back({*extendedContentDescription});
        } else if (object.guid == filePropertiesGuid && !fileProperties) {
            if (object.size > kMaxLoadedObjectSize)
                return std::nullopt;
            std::string bytes = file.ReadAt(object.offset, object.size);
            if (bytes.size() != object.size)
                return std::nullopt;
            fileProperties = header.objects.size();
            header.objects.push_back({std::move(bytes)});
        } else {
            header.objects.push_back({{}, object.offset, object.size});
        }
    }
    // A header without them gets them at its end.
    if (!placedContent)
        header.objects.push_back({*contentDescription});
    if (!placedExtended)
        header.objects.push_back({*extendedContentDescription});

    header.size = kHeaderHeadSize;
    for (const HeaderPiece& piece : header.objects)
        header.size += piece.size();

    if (fileProperties) {
        std::string& bytes = header.objects[*fileProperties].bytes;
        if (bytes.size() >= kFlagsOffset + 4 &&
            !(static_cast<unsigned char>(bytes[kFlagsOffset]) & kBroadcastFlag))
            PutLe(bytes, kFileSizeOffset, header.size + (file.size() - layout.size), 8);
    }
    return header;
}

}  // namespace tags::asf
