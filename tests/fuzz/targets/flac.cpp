// FLAC files: the metadata block walk (STREAMINFO, VORBIS_COMMENT, PICTURE, PADDING), read and
// rewritten.
#include "TagFuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::ReadAndRewrite(fuzz::Bytes(data, size), "flac", &TagEngine::ReadFlac, &TagEngine::WriteFlac);
    return 0;
}
