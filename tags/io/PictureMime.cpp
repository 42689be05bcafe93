#include "tags/io/PictureMime.h"

namespace tags {

const char* PictureMimeType(std::string_view b)
{
    if (b.starts_with("\x89PNG"))
        return "image/png";
    if (b.starts_with("GIF8"))
        return "image/gif";
    if (b.starts_with("BM"))
        return "image/bmp";
    return "image/jpeg";
}

}  // namespace tags
