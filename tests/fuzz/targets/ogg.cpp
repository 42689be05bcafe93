// Ogg Vorbis files: the pages, the packets put together across them, the identification and
// comment headers; read, then rewritten with new header pages.
#include "TagFuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::ReadAndRewrite(fuzz::Bytes(data, size), "ogg", &TagEngine::ReadOgg, &TagEngine::WriteOgg);
    return 0;
}
