// ID3v2 tags of every version (2.2, 2.3, 2.4) with unsynchronisation, extended headers and
// footers: the header and frame walk on the bytes, the engine's reader and its rewrite.
#include "TagFuzzKit.h"
#include "tags/id3v2/Id3v2Frames.h"
#include "tags/id3v2/Id3v2Header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (const auto header = tags::id3v2::ParseHeader(bytes)) {
        const std::string_view rest = bytes.substr(std::min(bytes.size(), tags::id3v2::kHeaderSize));
        const auto parsed = tags::id3v2::ParseFrames(*header, rest.substr(0, header->size));
        for (const auto& frame : parsed.frames) {
            if (!frame.opaque)
                (void)TagEngine::DecodeId3Text(frame.content(), frame.id);
            (void)tags::id3v2::SerializeFrame(frame);
        }
        (void)tags::id3v2::RemoveUnsync(rest);
    }
    (void)TagEngine::Id3v2TagSize(fuzz::AsMemoryFile(bytes));
    fuzz::ReadAndRewrite(bytes, "mp3", &TagEngine::ReadId3v2AndMpegInfo, &TagEngine::WriteId3v2);
    return 0;
}
