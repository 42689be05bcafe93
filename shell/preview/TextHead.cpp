#include "shell/preview/TextHead.h"

#include "core/text/CharCount.h"
#include "core/text/TextReaders.h"

#include <fstream>

namespace {

// The first maxBytes bytes; `cut` tells whether the file goes on after them.
std::string ReadHeadBytes(const std::string& fsPath, int64_t maxBytes, bool& cut)
{
    cut = false;
    std::ifstream file(fsPath, std::ios::binary);
    if (!file)
        return {};
    std::string bytes(static_cast<size_t>(maxBytes), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    bytes.resize(static_cast<size_t>(file.gcount()));
    cut = file && file.peek() != std::ifstream::traits_type::eof();
    return bytes;
}

}  // namespace

TextHead ReadTextHead(const std::string& fsPath, const Text& path, int64_t maxBytes)
{
    TextHead head;
    Text label;
    BomReadOptions options;
    options.label = &label;
    options.fileBytes = true;
    const std::string bytes = ReadHeadBytes(fsPath, maxBytes, options.cutShort);
    head.text = ReadTextByBom(path, false, Text::FromBytes(bytes), options);
    if (!label.empty())
        head.encodingLabel = Text("(") + label + Text(")");
    head.characterCount = CountTextCharacters(head.text);
    return head;
}
