#include "tools/splitter/AddressSplitter.h"

#include "core/text/TextSplit.h"

namespace {

Text TrimBlanks(const Text& text)
{
    const size_t first = text.bytes().find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.bytes().find_last_not_of(' ') - first + 1);
}

}  // namespace

SplitAddresses SplitAddressPairs(const Text& text, const Text& addressSeparator, const Text& itemSeparator)
{
    SplitAddresses result;
    for (const Text& rawItem : SplitText(text, itemSeparator)) {
        const Text item = TrimBlanks(rawItem);
        if (item.empty())
            continue;
        std::vector<Text> parts;
        SplitToPaddedArray(parts, item, addressSeparator, 2);
        result.sources += parts[0] + Text("\r\n");
        result.targets += parts[1] + Text("\r\n");
    }
    return result;
}
