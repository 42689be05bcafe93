#pragma once
// The attached-picture frame "APIC": encoding, MIME type, picture type, description, picture data.

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace tags::id3v2 {

constexpr int kFrontCover = 3;

struct AttachedPicture {
    int pictureType = 0;
    std::string_view data;
};

// Nothing when the payload is too short for its fields.
std::optional<AttachedPicture> ParseApic(std::string_view payload);

// A front cover with an empty description.
std::string BuildApicPayload(const QByteArray& picture);

}  // namespace tags::id3v2
