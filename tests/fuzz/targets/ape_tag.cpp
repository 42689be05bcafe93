// APEv2 tags at the end of a file (before an ID3v1 block): located, walked and rewritten.
#include "TagFuzzKit.h"
#include "tags/ape/ApeTag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The item walk on its own, with the count the bytes start with.
    if (bytes.size() >= 4) {
        const auto count = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0]) |
                                                      static_cast<unsigned char>(bytes[1]) << 8);
        (void)tags::ape::ParseItems(bytes.substr(4), count);
    }
    fuzz::ReadAndRewrite(bytes, "ape", &TagEngine::ReadApe, &TagEngine::WriteApe);
    return 0;
}
