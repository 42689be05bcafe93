// The ID3v1 block at a file's end: read, sized and rewritten.
#include "TagFuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    (void)TagEngine::Id3v1TagSize(fuzz::AsMemoryFile(bytes));
    TagRecord record;
    fuzz::Engine().ReadId3v1(fuzz::AsMemoryFile(bytes), record);
    TagRecord toWrite = fuzz::RecordToWrite();
    fuzz::Engine().WriteId3v1(fuzz::AsScratchFile(bytes, "mp3"), toWrite);
    return 0;
}
