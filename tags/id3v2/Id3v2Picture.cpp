#include "tags/id3v2/Id3v2Picture.h"

#include "tags/io/BoundedReader.h"
#include "tags/io/PictureMime.h"

namespace tags::id3v2 {

std::optional<AttachedPicture> ParseApic(std::string_view payload)
{
    BoundedReader in(payload);
    auto encoding = in.U8();
    if (!encoding)
        return std::nullopt;
    std::string_view rest = in.Rest();
    const std::size_t mimeEnd = rest.find('\0');
    if (mimeEnd == std::string_view::npos || mimeEnd + 2 > rest.size())
        return std::nullopt;
    AttachedPicture picture;
    picture.pictureType = static_cast<unsigned char>(rest[mimeEnd + 1]);
    rest.remove_prefix(mimeEnd + 2);
    // The description ends with one zero byte, or with two at an even offset in UTF-16.
    if (*encoding == 1 || *encoding == 2) {
        std::size_t i = 0;
        while (i + 1 < rest.size() && !(rest[i] == '\0' && rest[i + 1] == '\0'))
            i += 2;
        if (i + 1 >= rest.size())
            return std::nullopt;
        rest.remove_prefix(i + 2);
    } else {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(end + 1);
    }
    picture.data = rest;
    return picture;
}

std::string BuildApicPayload(const QByteArray& picture)
{
    const std::string_view data(picture.constData(), static_cast<std::size_t>(picture.size()));
    std::string out(1, '\0');
    out += PictureMimeType(data);
    out += '\0';
    out += static_cast<char>(kFrontCover);
    out += '\0';  // empty description
    out += data;
    return out;
}

}  // namespace tags::id3v2
