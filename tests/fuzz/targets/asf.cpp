// WMA files: the ASF header objects (content description, extended descriptors, metadata
// objects, stream properties) read and rewritten.
#include "TagFuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::ReadAndRewrite(fuzz::Bytes(data, size), "wma", &TagEngine::ReadWma, &TagEngine::WriteWma);
    return 0;
}
