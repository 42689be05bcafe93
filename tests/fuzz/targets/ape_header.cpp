// The Monkey's Audio header that gives an APE file's stream properties.
#include "FuzzKit.h"
#include "tags/ape/MonkeysAudioHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    TagRecord record;
    (void)tags::ape::ReadMonkeysAudioHeader(fuzz::Bytes(data, size), size, record);
    return 0;
}
