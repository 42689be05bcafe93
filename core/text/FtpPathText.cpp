#include "core/text/FtpPathText.h"

#include <cstddef>
#include <string_view>

bool IsFtpPath(const Text& path)
{
    // Asked for every row of a run: the prefix is ASCII, so its bytes are compared one by one
    // (a byte of a multi-byte character never reads as one of them at the start of a text).
    const std::string_view bytes = path.view();
    if (bytes.size() < 4)
        return false;
    constexpr std::string_view kPrefix = "ftp:";
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const auto lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        if (lower != kPrefix[i])
            return false;
    }
    return true;
}
