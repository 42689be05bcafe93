#include "naming/convert/CutAndConvert.h"

#include "core/text/CharCount.h"
#include "core/text/TextSearch.h"

Text CutText(const Text& text, const TextCut& cut)
{
    switch (cut.type) {
        case CutType::None:
            return text;
        case CutType::Left:
            return TextLeftChars(text, cut.count);
        case CutType::Middle:
            return MidTextByCharacters(text, cut.start, cut.count);
        case CutType::Right:
            return TextRightChars(text, cut.count);
        case CutType::BeforeText:
        case CutType::AfterText: {
            const int64_t at = FindTextFrom(text, cut.locateText, 1, cut.ignoreCase);
            if (at < 0 || cut.locateText.empty())
                return text;
            const size_t offset = static_cast<size_t>(at - 1);
            const Text part = cut.type == CutType::BeforeText ? text.substr(0, offset)
                                                              : text.substr(offset + cut.locateText.size());
            if (cut.count <= 0)
                return part;
            return cut.type == CutType::BeforeText ? TextRightBytes(part, cut.count)
                                                   : TextLeftBytes(part, cut.count);
        }
    }
    return text;  // a number past the list
}

Text CutAndConvertText(const Text& text, const TextCut& cut, const TextConversionOptions& conversions)
{
    return ApplyTextConversions(CutText(text, cut), conversions);
}
