#include "core/text/TextReadingRule.h"

#include "core/text/CharCategory.h"
#include "core/text/CharLength.h"
#include "core/text/ChineseScript.h"
#include "core/text/Gb2312Chars.h"
#include "core/text/LoneCharOdds.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

struct DecodedChar {
    char32_t code;
    CharCategory cls;
};

// Walks well-formed UTF-8 one character at a time: a long text is never held as characters.
class Utf8Walk {
public:
    explicit Utf8Walk(std::string_view bytes) : bytes_(bytes) {}

    bool Next(DecodedChar& out)
    {
        if (at_ >= bytes_.size())
            return false;
        const char32_t code = NextUtf8CodePoint(bytes_, at_);
        out = {code, ClassifyChar(code)};
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool IsWordLetter(const CharCategory& c)
{
    return c.kind == CharKind::Letter || c.kind == CharKind::AsciiLetter;
}

// How a word is judged. A name's word of signs alone, with no number it could go with, is
// implausible ("¥" is 楼 in GBK), and so is a sign touching any letter; a text weighs its lone signs
// against the ASCII around them instead (ShortTextReading), and a sign between ASCII letters
// ("%s×%s") is as plausible there as any other lone sign, as is a sign of three UTF-8 bytes beside
// any letter ("左→右"): GBK's pairs of bytes read as signs of two.
struct WordJudgement {
    bool signAloneIsImplausible;
    bool signBesideAsciiIsImplausible;
};

constexpr char32_t kMicroSign = 0xB5;

// One word: the characters between separators.
bool WordIsImplausible(const DecodedChar* word, std::size_t size, WordJudgement judgement)
{
    std::uint16_t script = 0;
    bool onlySymbols = true;
    for (std::size_t i = 0; i < size; ++i) {
        const CharCategory& c = word[i].cls;
        // Only signs of the two-byte range, where GBK characters land: an emoji stands alone well.
        onlySymbols = onlySymbols && c.kind == CharKind::Symbol && word[i].code < 0x800;
        // The micro sign, a letter of units, goes with the letters of any script: µs, µΩ, and the
        // μ it is typed for in Greek words ("Σύστηµα").
        if (c.kind == CharKind::Letter && word[i].code != kMicroSign) {
            if (script != 0 && script != c.script)
                return true;
            script = c.script;
        } else if (c.kind == CharKind::Mark) {
            if (i == 0)
                return true;
            const CharCategory& before = word[i - 1].cls;
            if (before.kind != CharKind::Mark &&
                (!IsWordLetter(before) || !MarkFitsBase(word[i].code, c, before)))
                return true;
        } else if (c.kind == CharKind::Symbol &&
                   (word[i].code < 0x800 || judgement.signBesideAsciiIsImplausible)) {
            const auto isWordChar = [&](const CharCategory& n) {
                return n.kind == CharKind::Letter || n.kind == CharKind::Mark ||
                       (n.kind == CharKind::AsciiLetter && judgement.signBesideAsciiIsImplausible);
            };
            if ((i > 0 && isWordChar(word[i - 1].cls)) || (i + 1 < size && isWordChar(word[i + 1].cls)))
                return true;
        }
    }
    return onlySymbols && judgement.signAloneIsImplausible;
}

bool IsImplausible(std::string_view utf8, ReadingSubject subject)
{
    const bool name = subject == ReadingSubject::Name;
    const WordJudgement judgement{name && utf8.find_first_of("0123456789") == std::string_view::npos, name};
    std::vector<DecodedChar> word;  // the word being read; words are short
    Utf8Walk walk(utf8);
    for (DecodedChar c; walk.Next(c);) {
        if (c.cls.kind == CharKind::Unlikely)
            return true;
        if (c.cls.kind != CharKind::Separator) {
            word.push_back(c);
            continue;
        }
        if (!word.empty() && WordIsImplausible(word.data(), word.size(), judgement))
            return true;
        word.clear();
    }
    return !word.empty() && WordIsImplausible(word.data(), word.size(), judgement);
}

// Greek words that no Greek text holds, while two GBK characters read so: a diaeresis parts a vowel
// from the one before it, so Ϊ and Ϋ never begin a word (为未 reads "Ϊδ"), and a word of one capital
// twice is no word (韦韦 reads "ΤΤ").
bool IsNoGreekWord(char32_t first, char32_t last, int letters)
{
    const bool doubledCapital = letters == 2 && first == last && first >= 0x391 && first <= 0x3A9;
    return first == 0x3AA || first == 0x3AB || doubledCapital;
}

// The letters of Latin's extension blocks that a living language writes every day, though the rest
// of those blocks is rare: Vietnamese's (ă â đ ê ô ơ ư and the toned vowels) and Romanian's ș ț.
bool IsEverydayLatinExtension(char32_t c)
{
    switch (c) {
        case 0x102:
        case 0x103:
        case 0x110:
        case 0x111:
        case 0x1A0:
        case 0x1A1:
        case 0x1AF:
        case 0x1B0:
            return true;
        default:
            return (c >= 0x218 && c <= 0x21B) || (c >= 0x1EA0 && c <= 0x1EF9);
    }
}

// The best word of a text: two letters or more, one of them not ASCII, everyday letters. ASCII
// letters make such a word only with Latin ones: a GBK character after "%s" reads "%sδ". ASCII
// letters and one letter more at their end are a weaker word: GBK puts a Chinese character right
// after an English word ("Ad-Hoc模" reads "Ad-Hocģ").
enum class EverydayWord { None, AsciiAndOneMore, Own };

EverydayWord BestEverydayWord(std::string_view utf8)
{
    EverydayWord best = EverydayWord::None;
    int letters = 0, nonAscii = 0;
    bool latin = false, rare = false, everyday = false;
    char32_t first = 0, last = 0;
    Utf8Walk walk(utf8);
    DecodedChar c{};
    for (bool more = walk.Next(c);; more = walk.Next(c)) {
        // Apostrophe-like modifier letters join a word ("Daatsʼi") without being letters of it.
        const bool inWord = more && (IsWordLetter(c.cls) || c.cls.kind == CharKind::Mark ||
                                     (c.code >= 0x2BB && c.code <= 0x2BF));
        if (inWord) {
            if (!IsWordLetter(c.cls))
                continue;
            first = letters == 0 ? c.code : first;
            last = c.code;
            ++letters;
            if (c.code >= 0x80) {
                ++nonAscii;
                latin = latin || c.cls.script == script::kLatin;
            }
            const bool extension = IsEverydayLatinExtension(c.code);
            rare = rare || (IsRareLetter(c.code) && !extension);
            everyday = everyday || IsEverydayLetter(c.code) || extension;
            continue;
        }
        if (letters >= 2 && nonAscii > 0 && (latin || nonAscii >= 2) && !rare && everyday &&
            !IsNoGreekWord(first, last, letters)) {
            if (nonAscii > 1 || last < 0x80)
                return EverydayWord::Own;
            best = EverydayWord::AsciiAndOneMore;
        }
        if (!more)
            return best;
        letters = nonAscii = 0;
        latin = rare = everyday = false;
        first = last = 0;
    }
}

bool InWord(const CharCategory& c)
{
    return IsWordLetter(c) || c.kind == CharKind::Mark;
}

// How much likelier as European text than as Chinese a text that reads plausibly both ways must be
// to be read as UTF-8: a thousand to one. A GBK text taken for UTF-8 is garbled, while a text left
// open is only refused by what would rewrite it; the odds of real European texts mostly lie far
// above this (a lone н, в, «: 10^3.6 and more), those of Chinese text far below (a lone д, 写:
// 10^1.1).
constexpr double kLog10OddsForUtf8 = 3.0;
// A text holding a word of its own ("Höhe", "при") is European at lower odds, yet not against
// them: "ëë" (毛毛) is a word too, but ë seldom follows a letter while 毛 is everyday Chinese. A
// word of ASCII letters and one letter more at its end asks ten to one: the letter must follow
// letters in European text far more often than its GBK reading occurs in Chinese (ö and 枚 yes;
// û and 没, ĩ and 末 no).
constexpr double kLog10OddsForAWord = 0.0;
constexpr double kLog10OddsForAsciiWordAndOneMore = 1.0;

// A run of ASCII being read, and whether it holds a word (LoneCharOdds.h): ASCII letters in a row,
// lower case but the first.
class AsciiRun {
public:
    void Add(char32_t c)
    {
        ++bytes_;
        const bool lower = c >= 'a' && c <= 'z';
        if (lower || (c >= 'A' && c <= 'Z')) {
            lowerButFirst_ = letters_ == 0 || (lowerButFirst_ && lower);
            ++letters_;
        } else {
            EndLetters();
        }
    }

    // The odds of the run, which ends here, and a new run begun. Where the text may go on (a head's
    // end), a run without a word may yet hold one.
    double TakeLog10Odds(bool textMayGoOn)
    {
        EndLetters();
        const RunWord word = word_ ? RunWord::Holds : textMayGoOn ? RunWord::NotKnown : RunWord::HoldsNone;
        const double odds = AsciiRunLog10Odds(bytes_, word);
        *this = {};
        return odds;
    }

private:
    void EndLetters()
    {
        word_ = word_ || (letters_ >= kRunWordLetters && lowerButFirst_);
        letters_ = 0;
    }

    std::size_t bytes_ = 0, letters_ = 0;
    bool lowerButFirst_ = false, word_ = false;
};

// The evidence of one character, the mean of its occurrences: a text repeats its words, so a
// character met again ("1 λ\n2 λ", 1 位\n2 位 in GBK) is no more evidence than met once.
struct CharEvidence {
    double log10Odds = 0;
    int occurrences = 0;
};

bool IsLineBreak(char32_t c)
{
    return c == '\n' || c == '\r';
}

// The odds (LoneCharOdds.h) that a text valid both as UTF-8 and as GBK is European text rather than
// Chinese: those of its characters, each where it stands (inside a word, beginning one, or a word
// by itself: a letter that is a word of its own is weighed as a sign is, by how often European text
// holds it so; between two ASCII letters, amid ASCII or beside another character outside ASCII),
// each character once, and of the runs of ASCII around them, multiplied as for independent events:
// a lone © is weak evidence, a lone © in a line of ASCII strong. The text's start is a boundary, as
// a line's is, and so is a whole text's end for a sign; a head's end may cut a word or a run of
// Chinese characters, and a letter last of all may be what is left of a word, so such a last
// character is weighed as beginning a word and by what stands before it alone. A character the
// tables do not hold weighs nothing either way.
double EuropeanLog10Odds(std::string_view bytes, bool whole)
{
    double log10Odds = 0;
    AsciiRun asciiRun;
    std::unordered_map<char32_t, CharEvidence> evidence;
    Utf8Walk walk(bytes);
    const auto isAsciiLetter = [](const DecodedChar& c) { return c.cls.kind == CharKind::AsciiLetter; };
    const DecodedChar boundary{'\n', ClassifyChar('\n')};
    DecodedChar before = boundary, at{}, after{};
    for (bool more = walk.Next(at); more; before = at, at = after) {
        more = walk.Next(after);
        if (at.code < 0x80) {
            asciiRun.Add(at.code);
            continue;
        }
        log10Odds += asciiRun.TakeLog10Odds(false);
        // A letter last of all, even in a whole text, may be what is left of a word ("USBĩ" is GBK
        // USB末 as often as a word's end): it is weighed as at a head's end. A sign last of all in a
        // whole text stands where it stands.
        const bool letter = InWord(at.cls);
        const bool cut = !more && (!whole || letter);
        if (!more)
            after = boundary;
        const std::optional<double> odds = letter && InWord(before.cls) ? InWordCharLog10Odds(at.code)
                                           : letter && !cut && !InWord(after.cls)
                                               ? WordByItselfLog10Odds(at.code)
                                               : LoneCharLog10Odds(at.code);
        if (!odds)
            continue;
        const NeighbourKind kind = letter                             ? NeighbourKind::Letter
                                   : IsSignEuropeanTextShows(at.code) ? NeighbourKind::Sign
                                                                      : NeighbourKind::Unknown;
        double here = *odds;
        if (!cut) {
            const NeighbourPlace place =
                before.code >= 0x80 || after.code >= 0x80       ? NeighbourPlace::BesideNonAscii
                : isAsciiLetter(before) && isAsciiLetter(after) ? NeighbourPlace::BetweenAsciiLetters
                                                                : NeighbourPlace::AmidAscii;
            here += NeighbourLog10Odds(place, kind);
        } else if (!isAsciiLetter(before)) {
            // Cut, it stands where the character before it puts it. After an ASCII letter that says
            // nothing: a word goes on there in European text, a run of Chinese begins right after an
            // abbreviation ("USB末"), and only what follows would tell.
            const NeighbourPlace place = IsLineBreak(before.code) ? NeighbourPlace::AfterLineStart
                                         : before.code < 0x80     ? NeighbourPlace::AfterOtherAscii
                                                                  : NeighbourPlace::AfterNonAscii;
            here += NeighbourLog10Odds(place, kind);
        }
        CharEvidence& of = evidence[at.code];
        of.log10Odds += here;
        ++of.occurrences;
    }
    log10Odds += asciiRun.TakeLog10Odds(!whole);
    for (const auto& [code, of] : evidence)
        log10Odds += of.log10Odds / of.occurrences;
    return log10Odds;
}

bool IsWhiteSpace(char32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

// Whether the text holds at most two characters besides white space read either way, each of two
// bytes: one GBK character whose bytes make a letter of UTF-8 (谢, D0 BB, is л; 脌, C3 80, is À),
// or two (谢谢 reads лл), and nothing tells such a text's reading; a GBK character is never one of
// three or four UTF-8 bytes alone. (Two Chinese characters of UTF-8 read as three or more in GBK,
// 下午 as 涓嬪崍: that is no such text.)
bool IsOneOrTwoCharacters(std::string_view bytes)
{
    int utf8 = 0, gbk = 0;
    Utf8Walk walk(bytes);
    for (DecodedChar c; walk.Next(c);)
        if (c.code >= 0x800 || (!IsWhiteSpace(c.code) && ++utf8 > 2))
            return false;
    for (std::size_t i = 0; i < bytes.size(); i += static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : 2)
        if (!IsWhiteSpace(static_cast<unsigned char>(bytes[i])) && ++gbk > 2)
            return false;
    return true;
}

namespace {

// How far a text whose UTF-8 reading is plausible and whose GBK reading is Chinese lies above the
// odds it must reach to be read as UTF-8 (below it where negative).
double Utf8Margin(std::string_view bytes, bool whole)
{
    const double odds = EuropeanLog10Odds(bytes, whole);
    switch (BestEverydayWord(bytes)) {
        case EverydayWord::Own:
            return odds - kLog10OddsForAWord;
        case EverydayWord::AsciiAndOneMore:
            return odds - kLog10OddsForAsciiWordAndOneMore;
        case EverydayWord::None:
            break;
    }
    return odds - kLog10OddsForUtf8;
}

// Whether the rule weighs the text's odds: both readings plausible, GBK's Chinese, and more than
// one or two characters.
bool IsWeighed(std::string_view bytes, ReadingSubject subject)
{
    return subject != ReadingSubject::Name && !IsAsciiBytes(bytes) && IsWellFormedUtf8(bytes) &&
           IsWellFormedGb18030(bytes) && !IsImplausible(bytes, subject) && !IsOneOrTwoCharacters(bytes) &&
           GbkReadsAsChinese(bytes);
}

}  // namespace

bool GbkReadsAsChinese(std::string_view bytes)
{
    return IsGb2312Text(bytes) ||
           IsGb2312TextOrPunctuationForms(
               ToSimplifiedChinese(Text::FromBytes(bytes.data(), bytes.size())).bytes());
}

bool Utf8ReadsImplausibly(std::string_view utf8)
{
    return IsImplausible(utf8, ReadingSubject::Name);
}

ByteReading ReadingOf(std::string_view bytes, ReadingSubject subject)
{
    if (IsAsciiBytes(bytes))
        return ByteReading::Utf8;
    if (!IsWellFormedUtf8(bytes))
        return IsWellFormedGb18030(bytes) ? ByteReading::Gbk : ByteReading::Neither;
    // UTF-8 whose bytes do not pair up as GB18030 has no other reading.
    if (!IsWellFormedGb18030(bytes))
        return ByteReading::Utf8;
    // A name's reading stays with the characters of GB2312; a text's weighs traditional characters
    // as their simplified forms.
    const bool text = subject != ReadingSubject::Name;
    const bool whole = subject == ReadingSubject::Text;
    const bool chinese = text ? GbkReadsAsChinese(bytes) : IsGb2312Text(bytes);
    if (IsImplausible(bytes, subject)) {
        if (chinese)
            return ByteReading::Gbk;
        // Neither reading is plausible (a licence's "Â§", a § once misread as Latin-1, amid lines of
        // English): a text goes by the measured odds, at the bar of a text without a word.
        if (text && !IsOneOrTwoCharacters(bytes) && EuropeanLog10Odds(bytes, whole) >= kLog10OddsForUtf8)
            return ByteReading::Utf8;
        return ByteReading::Open;
    }
    // A text of one or two characters is open whatever its GBK reading: 脌 is rare Chinese, but a
    // text of it alone is no more likely À.
    if (text && IsOneOrTwoCharacters(bytes))
        return ByteReading::Open;
    if (text && chinese)
        return Utf8Margin(bytes, whole) >= 0 ? ByteReading::Utf8 : ByteReading::Open;
    return ByteReading::Utf8;
}

std::optional<double> WeighedUtf8Margin(std::string_view bytes, ReadingSubject subject)
{
    if (!IsWeighed(bytes, subject))
        return std::nullopt;
    return Utf8Margin(bytes, subject == ReadingSubject::Text);
}
