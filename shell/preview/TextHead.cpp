#include "shell/preview/TextHead.h"

#include "core/text/CharCount.h"
#include "core/text/TextReaders.h"

#include <fstream>

namespace {

std::string ReadHeadBytes(const std::string& fsPath, int64_t maxBytes)
{
    std::ifstream file(fsPath, std::ios::binary);
    if (!file)
        return {};
    std::string bytes(static_cast<size_t>(maxBytes), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

}  // namespace

TextHead ReadTextHead(const std::string& fsPath, const Text& path, int64_t maxBytes)
{
    TextHead head;
    Text label;
    BomReadOptions options;
    options.label = &label;
    head.text = ReadTextByBom(path, false, Text::FromBytes(ReadHeadBytes(fsPath, maxBytes)), options);
    if (!label.empty())
        head.encodingLabel = Text("(") + label + Text(")");
    head.characterCount = CountTextCharacters(head.text);
    return head;
}
