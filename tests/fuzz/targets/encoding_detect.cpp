// Recognising the encoding of outside bytes: byte-order marks, gzip, a page's declared charset,
// the UTF-8 tests, and the decoding each reader then applies.
#include "FuzzKit.h"
#include "core/text/EncodingDetect.h"
#include "core/text/TextReaders.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The one UTF-8 test agrees with the well-formedness check it rests on.
    if (ReadsAsUtf8(bytes) != (!IsAsciiBytes(bytes) && IsWellFormedUtf8(bytes)))
        std::abort();
    (void)ReadsAsUtf8AndGbk(bytes);
    (void)IsAsciiBytes(bytes);
    int kind = 0;
    (void)SniffMetaCharset(Text::FromBytes(std::string(bytes)), kind);
    for (int encoding = 0; encoding <= 6; ++encoding) {
        int detected = -1;
        (void)ReadTextDetectEncoding(TextSource{Text(), bytes, Text()}, encoding, &detected);
    }
    Text label;
    BomReadOptions options;
    options.label = &label;
    (void)ReadTextByBom(Text(), false, Text::FromBytes(std::string(bytes)), options);
    (void)ReadFileTextByBom(Text("page.html"), fuzz::AsMemoryFile(bytes), options);
    return 0;
}
