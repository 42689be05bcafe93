#pragma once
// The MIME type a tag stores beside a picture, told by the picture's own signature.

#include <string_view>

namespace tags {

// PNG, GIF or BMP by their signatures; JPEG for anything else.
const char* PictureMimeType(std::string_view bytes);

}  // namespace tags
