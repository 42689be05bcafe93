// Recognising the encoding of outside bytes: byte-order marks, gzip, a page's declared charset,
// the UTF-8 tests, and the decoding each reader then applies.
#include "FuzzKit.h"
#include "core/text/CharLength.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/EncodingDetect.h"
#include "core/text/TextReadingRule.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The reading rule never makes UTF-8 of bytes that are not UTF-8, nor GBK of bytes that are
    // not GB18030.
    for (const ReadingSubject subject :
         {ReadingSubject::Name, ReadingSubject::Text, ReadingSubject::TextHead}) {
        const ByteReading reading = ReadingOf(bytes, subject);
        if ((reading == ByteReading::Utf8 || reading == ByteReading::Open) && !IsWellFormedUtf8(bytes))
            std::abort();
        if (reading == ByteReading::Gbk && !IsWellFormedGb18030(bytes))
            std::abort();
    }
    if (ReadsAsUtf8(bytes) && !IsWellFormedUtf8(bytes))
        std::abort();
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
