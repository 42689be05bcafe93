#include "shell/preview/TextPaging.h"

#include "core/text/CharCount.h"
#include "core/text/ChineseScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

int64_t TextPageCount(int64_t characterCount, int64_t blockSize)
{
    if (blockSize < 1)
        return 1;
    return std::max<int64_t>(1, characterCount / blockSize + 1);
}

int64_t KeepPageInRange(int64_t currentPage, int64_t pageCount)
{
    return currentPage < 1 || currentPage > pageCount ? 1 : currentPage;
}

Text CollapseBlankLines(Text text)
{
    static constexpr std::string_view doubleBreak = "\r\n\r\n";
    for (int pass = 0; pass < 3; ++pass) {
        std::string out;
        const std::string& in = text.bytes();
        out.reserve(in.size());
        std::string::size_type from = 0;
        for (auto at = in.find(doubleBreak); at != std::string::npos; at = in.find(doubleBreak, from)) {
            out.append(in, from, at - from);
            out += "\r\n";
            from = at + doubleBreak.size();
        }
        out.append(in, from, std::string::npos);
        text = Text::FromBytes(std::move(out));
    }
    return text;
}

Text TextPage(const Text& text, int64_t page, int64_t blockSize, const PageView& view)
{
    Text shown = MidTextByCharacters(text, (page - 1) * blockSize + 1, blockSize);
    if (view.ignoreBlankLines)
        shown = CollapseBlankLines(std::move(shown));
    switch (view.conversion) {
        case 1:
            return ToTraditionalChinese(shown);
        case 2:
            return ToSimplifiedChinese(shown);
        case 3:
            return GbkToBig5Traditional(shown);
        case 4:
            return GbkToBig5(shown);
        case 5:
            return Big5ToGbkSimplified(shown);
        case 6:
            return Big5ToGbk(shown);
        default:
            return shown;
    }
}

Text TextReaderCaption(const Text& fileName, const Text& encodingLabel, int64_t characterCount)
{
    if (fileName.empty())
        return "文本阅览器 - 请选择一个文本文件阅览"_t;
    return "文本阅览器 - "_t + fileName + encodingLabel + Text(" - ") +
           Text::FromBytes(std::to_string(characterCount)) + " 个字符"_t;
}

Text UnreadableTextCaption(const Text& fileName, const Text& reason)
{
    return "文本阅览器 - "_t + fileName + " - 无法读取（"_t + reason + "）"_t;
}

Text NumberPairText(int64_t left, int64_t right)
{
    return Text::FromBytes(std::to_string(left) + ":" + std::to_string(right));
}

int64_t LeadingNumber(const Text& text)
{
    int64_t value = 0;
    for (char c : text.bytes()) {
        if (c < '0' || c > '9')
            break;
        if (value > (INT64_MAX - 9) / 10)
            return value;  // more digits than any page or size needs
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<NumberPair> ParseNumberPair(const Text& text)
{
    const auto colon = text.bytes().find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    return NumberPair{LeadingNumber(text.substr(0, colon)), LeadingNumber(text.substr(colon + 1))};
}
