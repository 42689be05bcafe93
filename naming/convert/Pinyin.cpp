#include "naming/convert/Pinyin.h"

#include "core/text/CharLength.h"
#include "core/text/TextFiles.h"

#include <string>

namespace {

constexpr unsigned char kFirstLead = 0xB0;
constexpr unsigned char kLastLead = 0xF7;
constexpr unsigned char kFirstTrail = 0xA1;
constexpr unsigned char kLastTrail = 0xFE;
constexpr int kCellsPerLead = 94;

const char* const kPinyin[] = {
#include "naming/data/PinyinTable.inc"
};

static_assert(sizeof(kPinyin) / sizeof(kPinyin[0]) == (kLastLead - kFirstLead + 1) * kCellsPerLead);

char UpperLetter(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string SyllableForm(std::string_view pinyin, PinyinStyle style, bool firstOfText, bool initialsOnly)
{
    std::string form(pinyin);
    if (style == PinyinStyle::Upper) {
        for (char& c : form)
            c = UpperLetter(c);
    } else if (style == PinyinStyle::EachCapitalised ||
               (style == PinyinStyle::FirstCapitalised && firstOfText)) {
        form[0] = UpperLetter(form[0]);
    }
    if (initialsOnly)
        form.resize(1);
    return form;
}

}  // namespace

std::string_view PinyinOf(unsigned char lead, unsigned char trail)
{
    if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail)
        return {};
    return kPinyin[(lead - kFirstLead) * kCellsPerLead + (trail - kFirstTrail)];
}

Text ConvertToPinyin(const Text& text, PinyinStyle style, bool initialsOnly, const Text& separator)
{
    if (style == PinyinStyle::None || text.empty())
        return text;
    LineFile lines(text);
    std::string out;
    long syllables = 0;  // counted over the whole text, not per line
    Text line;
    bool firstLine = true;
    while (lines.ReadLine(line)) {
        if (!firstLine)
            out += "\r\n";
        firstLine = false;
        const std::string& s = line.bytes();
        bool previousHadPinyin = false;
        for (size_t i = 0; i < s.size();) {
            const size_t length = CharLengthAt(s, i);
            const std::string_view pinyin =
                length == 2 ? PinyinOf(static_cast<unsigned char>(s[i]), static_cast<unsigned char>(s[i + 1]))
                            : std::string_view();
            const bool lineStart = i == 0;
            const bool lineEnd = i + length >= s.size();
            if (pinyin.empty()) {
                out.append(s, i, length);
                previousHadPinyin = false;
            } else {
                if (!lineStart && !previousHadPinyin)
                    out += separator.bytes();
                out += SyllableForm(pinyin, style, syllables == 0, initialsOnly);
                if (!lineEnd)
                    out += separator.bytes();
                ++syllables;
                previousHadPinyin = true;
            }
            i += length;
        }
    }
    return out.empty() ? text : Text::FromBytes(std::move(out));
}
