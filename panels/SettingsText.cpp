#include "panels/SettingsText.h"

#include "core/text/TextSplit.h"
#include "naming/store/PlaceholderDefinition.h"  // LeadingInteger

#include <cstdint>
#include <limits>
#include <string>

namespace {

const Text& FieldSeparator()
{
    static const Text separator("|*|");
    return separator;
}

Text ReplaceEvery(const Text& text, const std::string& what, const std::string& with)
{
    std::string out;
    const std::string& in = text.bytes();
    std::string::size_type from = 0;
    for (;;) {
        const std::string::size_type at = in.find(what, from);
        if (at == std::string::npos)
            break;
        out.append(in, from, at - from);
        out += with;
        from = at + what.size();
    }
    out.append(in, from);
    return Text::FromBytes(std::move(out));
}

}  // namespace

Text JoinSettingsFields(const std::vector<Text>& fields)
{
    Text text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += FieldSeparator();
        text += fields[i];
    }
    return text;
}

std::vector<Text> SplitSettingsText(const Text& text, int minimumFields)
{
    std::vector<Text> fields;
    SplitToPaddedArray(fields, text, FieldSeparator(), minimumFields);
    return fields;
}

Text BoolField(bool checked)
{
    return checked ? "真"_t : "假"_t;
}

Text IndexField(int index)
{
    return Text::FromBytes(std::to_string(index));
}

int IndexFromFieldLowByte(const Text& field)
{
    return static_cast<int>(static_cast<uint64_t>(LeadingInteger(field)) & 0xFF);
}

int IndexFromFieldWhole(const Text& field)
{
    const int64_t number = LeadingInteger(field);
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(number);
}

Text LinesToField(const Text& text)
{
    return ReplaceEvery(text, "\r\n", "|nr|");
}

Text LinesFromField(const Text& field)
{
    return ReplaceEvery(field, "|nr|", "\r\n");
}

Text WithoutLineBreaks(const Text& text)
{
    std::string out;
    for (char c : text.bytes())
        if (c != '\r' && c != '\n')
            out += c;
    return Text::FromBytes(std::move(out));
}
