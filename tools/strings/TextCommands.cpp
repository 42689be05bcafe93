#include "tools/strings/TextCommands.h"

#include "core/config/StoredForms.h"
#include "core/text/CharCount.h"
#include "core/text/CharLength.h"
#include "core/text/RealFormat.h"
#include "core/text/Sizes.h"
#include "core/text/TextFileSearch.h"
#include "core/text/TextFiles.h"
#include "naming/convert/Pinyin.h"

namespace {

bool IsLower(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsUpper(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

}  // namespace

Text SpaceOutCamelCaseWords(const Text& text)
{
    const std::string& in = text.bytes();
    Text out;
    // A trail byte of a multi-byte character may look like a letter but is none.
    for (size_t i = 0; i < in.size();) {
        const size_t length = CharLengthAt(in, i);
        out += Text::FromBytes(in.substr(i, length));
        const bool lowerThenUpper = length == 1 && IsLower(static_cast<unsigned char>(in[i])) &&
                                    i + 1 < in.size() && IsUpper(static_cast<unsigned char>(in[i + 1]));
        if (lowerThenUpper)
            out += ' ';
        i += length;
    }
    return out;
}

Text CharactersToPinyin(const Text& text)
{
    Text out;
    for (const Text& character : SplitIntoCharacters(text)) {
        std::string_view reading;
        if (character.size() == 2 && CharLengthAt(character.view(), 0) == 2)
            reading = PinyinOf(character.at(0), character.at(1));
        if (reading.empty()) {
            out += character;
            continue;
        }
        std::string syllable(reading);
        if (IsLower(static_cast<unsigned char>(syllable[0])))
            syllable[0] = static_cast<char>(syllable[0] - 'a' + 'A');
        out += Text::FromBytes(syllable);
    }
    return out;
}

Text WithThousandsSeparators(const Text& numberText)
{
    const std::string& in = numberText.bytes();
    const size_t digitsStart = !in.empty() && in[0] == '-' ? 1 : 0;
    size_t point = in.find('.', digitsStart);
    const size_t integerEnd = point == std::string::npos ? in.size() : point;
    for (size_t i = digitsStart; i < in.size(); ++i)
        if (i != point && (in[i] < '0' || in[i] > '9'))
            return numberText;
    std::string out = in.substr(0, digitsStart);
    for (size_t i = digitsStart; i < integerEnd; ++i) {
        if (i > digitsStart && (integerEnd - i) % 3 == 0)
            out += ',';
        out += in[i];
    }
    out += in.substr(integerEnd);
    return Text::FromBytes(out);
}

Text NumberLineWithSeparators(const Text& line)
{
    return WithThousandsSeparators(FormatReal(config::ParseStoredNumber(line)));
}

Text ByteCountMessage(int64_t bytes)
{
    return WithThousandsSeparators(FormatReal(static_cast<double>(bytes))) + Text("(") + FormatSize(bytes) +
           Text(")");
}

int64_t CountOccurrences(const Text& text, const Text& what, bool ignoreCase)
{
    auto file = std::make_unique<LineFile>(text);
    return CountTextInFile(file, what, ignoreCase, true);
}
