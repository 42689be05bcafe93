#pragma once
// Small MP3 files made in memory for tests of tag writes.

#include <string>

namespace batchtest {

// Three silent MPEG-1 Layer III frames followed by an ID3v1 tag whose title is `title`.
inline std::string Mp3WithId3v1(const std::string& title)
{
    std::string frames;
    for (int i = 0; i < 3; ++i)
        frames += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block[127] = '\xFF';
    return frames + block;
}

}  // namespace batchtest
