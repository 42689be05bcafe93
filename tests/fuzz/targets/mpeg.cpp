// MP3 stream properties: the search for the first frame header and the Xing, Info or VBRI header
// inside it, on the bytes as a window and through the engine's reader.
#include "TagFuzzKit.h"
#include "tags/mpeg/MpegFrameHeader.h"
#include "tags/mpeg/MpegStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (size >= 4) {
        (void)tags::mpeg::ParseFrameHeader(data);
        (void)TagEngine::IsFrameSync(data);
    }
    // A file that claims more bytes than the window holds, with and without an ID3v1 block.
    (void)tags::mpeg::AnalyseStream(bytes, 0, size, 0);
    (void)tags::mpeg::AnalyseStream(bytes, 10, size * 3 + 10, size >= 128 ? 128 : 0);
    TagRecord record;
    fuzz::Engine().ReadMpegInfo(fuzz::AsMemoryFile(bytes), record);
    return 0;
}
