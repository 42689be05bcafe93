#include "tools/regex/EncodedFileWrite.h"

#include "core/config/AtomicFile.h"
#include "core/text/TextDecoders.h"
#include "platform/FileOps.h"
#include "platform/rewrite/SafeRewrite.h"

std::string EncodeTextInEncoding(const Text& text, int code, bool withBom)
{
    const std::string_view charset = EncodingCharsetName(code);
    if (charset.empty() || text.empty())
        return text.bytes();
    std::string converted = ConvertCharset(text.view(), "GB18030", charset);
    if (converted.empty())
        return text.bytes();
    if (withBom) {
        if (code == kEncodingUtf8)
            converted.insert(0, kUtf8Bom);
        else if (code == kEncodingUtf16Le)
            converted.insert(0, kUtf16LeBom);
        else if (code == kEncodingUtf16Be)
            converted.insert(0, kUtf16BeBom);
    }
    return converted;
}

bool WriteWholeFileSafely(const std::string& fsPath, std::string_view bytes)
{
    if (fsPath.empty())
        return false;
    if (!platform::ItemExists(fsPath))
        return config::WriteFileAtomically(fsPath, bytes, false) == 0;
    SafeRewrite rewrite(fsPath);
    return rewrite.ok() && rewrite.Append(bytes) && rewrite.Commit();
}
