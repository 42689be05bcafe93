#include "core/text/NameReading.h"

#include "core/text/CharCategory.h"
#include "core/text/CharLength.h"
#include "core/text/ChineseNameChars.h"
#include "core/text/Gb2312Chars.h"
#include "core/text/LetterBesideAsciiOdds.h"
#include "core/text/LoneLetterAmongAsciiOdds.h"
#include "core/text/OneLetterNameOdds.h"
#include "core/text/Text.h"
#include "core/text/TwoLetterWordOdds.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// A letter alone is UTF-8 when it is at least as likely a word as its GBK reading a Chinese
// character: even odds, the bar of a choice between two readings that cost alike when wrong.
constexpr double kLog10OddsForOneLetter = 0.0;
// A letter standing alone in a name with ASCII letters is UTF-8 at even odds too: "GLib-ի" is,
// "WinRAR 64λ" is not (64位).
constexpr double kLog10OddsForLoneLetterAmongAscii = 0.0;
// A letter of two bytes against an ASCII letter or digit is evidence of UTF-8 at even odds too:
// "Aν" is, "64λ" is not (64位).
constexpr double kLog10OddsForLetterBesideAscii = 0.0;
// A word of two letters is no evidence where its GBK reading is ten times likelier a Chinese word:
// "ва" and "дд" (дд.мм.гггг) are words, "лл" is 谢谢. Ten to one, as the two sides are counted in
// different texts (translations; a Chinese word list).
constexpr double kLog10OddsForTwoLetterWord = -1.0;
// A word of two letters is strong evidence (a folder of GBK names does not outweigh it) where it is ten
// times likelier that word than its GBK reading a Chinese word: "Ад" is, "Сд" (小写, -0.65) is not.
constexpr double kLog10OddsForStrongTwoLetterWord = 1.0;
// A UTF-8 reading of Chinese characters is UTF-8 when its characters are ten times more common in
// Chinese names, on the mean, than the GBK reading's: a mean, as a UTF-8 reading of three-byte
// characters holds fewer of them than the GBK one; counted on software's catalogues, coarse for both.
constexpr double kLog10OddsForChineseInUtf8 = 1.0;
// A GBK character seen less than once in 100,000 characters of Chinese names (屎, 瞬, 硕; not 时 or
// 式) is no likelier than the modifier or Latin letter whose bytes it shares, standing against an
// ASCII letter or digit ("15ʺ", an inch sign, reads 15屎).
constexpr double kLog10ShareOfRareNameChar = -5.0;

// The characters of well-formed UTF-8.
std::vector<char32_t> Utf8Chars(std::string_view bytes)
{
    std::vector<char32_t> chars;
    for (std::size_t at = 0; at < bytes.size();)
        chars.push_back(NextUtf8CodePoint(bytes, at));
    return chars;
}

bool InRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// An emoji or a part of one: the characters of plane 1 (the pictographs and their skin tones) and
// the tags of plane 14, whose second byte (90-9F, or A0 after F3) is no trail of GB2312; the signs
// of the three-byte range that emoji come from (arrows, technical and miscellaneous symbols,
// dingbats, shapes), the selectors that ask for an emoji's picture and the keycap.
bool IsEmojiPart(char32_t c)
{
    return InRange(c, 0x10000, 0x1FFFF) || InRange(c, 0xE0000, 0xE007F) || InRange(c, 0x2190, 0x2BFF) ||
           InRange(c, 0xFE0E, 0xFE0F) || c == 0x20E3;
}

// Punctuation that the reading rule takes for letters or signs inside a word: the small forms of CJK
// punctuation (﹔), the Arabic comma, semicolon, question mark and full stop (PATH،), the Hebrew
// maqaf, geresh and gershayim (אל־ג׳בל), the Armenian marks, the dandas of India's scripts (নেই।)
// and Ethiopic punctuation (።).
bool IsNamePunctuation(char32_t c)
{
    return InRange(c, 0xFE50, 0xFE6B) || c == 0x60C || c == 0x61B || c == 0x61F || c == 0x6D4 || c == 0x5BE ||
           c == 0x5F3 || c == 0x5F4 || InRange(c, 0x55A, 0x55F) || c == 0x589 || c == 0x964 || c == 0x965 ||
           InRange(c, 0x1360, 0x1368);
}

// A sign of Latin-1: ¡ to ¿ but for the letters ª µ º and the soft hyphen, and × ÷.
bool IsLatin1Sign(char32_t c)
{
    return (InRange(c, 0xA1, 0xBF) && c != 0xAA && c != 0xB5 && c != 0xBA && c != 0xAD) || c == 0xD7 ||
           c == 0xF7;
}

// The signs Arabic script writes with its numbers: the percent sign and the decimal and thousands
// separators (٪ ٫ ٬, ١٫٥). Their bytes are rare characters in GBK (侏 佾 佻).
bool IsArabicNumberSign(char32_t c)
{
    return InRange(c, 0x66A, 0x66C);
}

// A sign that stands alone or between letters or digits as Latin-1's do.
bool IsNumberOrLatin1Sign(char32_t c)
{
    return IsLatin1Sign(c) || IsArabicNumberSign(c);
}

// A spacing modifier typed as a degree sign or an accent (˚, ˆ, ˜): its bytes (CB 82 to CB 9F) are
// no GB2312 character.
bool IsSpacingModifierSign(char32_t c)
{
    return InRange(c, 0x2C2, 0x2DF);
}

// An ASCII digit or one of Arabic script (٠ to ٩, and Persian's ۰ to ۹).
bool IsDigitOfAnyScript(char32_t c)
{
    return (c >= '0' && c <= '9') || InRange(c, 0x660, 0x669) || InRange(c, 0x6F0, 0x6F9);
}

// Letters of the alphabets that names are written in every day: Latin with the letters of the
// European languages and Vietnamese, modern Greek, Cyrillic, Armenian, Hebrew, Arabic with the
// letters of Persian, Urdu and Uyghur, the scripts of India, Thai, Georgian, Ethiopic, kana, Han
// and Hangul. The letters that Cyrillic adds for the languages of Central Asia count only in words
// of one of those languages (IsCentralAsianWord).
bool IsLivingLetter(char32_t c)
{
    return (InRange(c, 0xC0, 0x17F) && c != 0xD7 && c != 0xF7) || c == 0x1A0 || c == 0x1A1 || c == 0x1AF ||
           c == 0x1B0 || InRange(c, 0x218, 0x21B) || InRange(c, 0x1EA0, 0x1EF9) || InRange(c, 0x386, 0x3CE) ||
           InRange(c, 0x400, 0x45F) || InRange(c, 0x490, 0x491) || InRange(c, 0x531, 0x556) ||
           InRange(c, 0x561, 0x587) || InRange(c, 0x5D0, 0x5EA) || InRange(c, 0x620, 0x64A) ||
           InRange(c, 0x671, 0x6D3) || c == 0x6D5 || InRange(c, 0x900, 0xDFF) || InRange(c, 0xE01, 0xE4E) ||
           InRange(c, 0x10D0, 0x10FA) || InRange(c, 0x1200, 0x135A) || InRange(c, 0x3040, 0x30FF) ||
           InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0xAC00, 0xD7AF);
}

// The letters that Cyrillic adds for Kazakh, Kyrgyz, Tajik, Tatar, Bashkir and Uzbek (ә ғ қ ң ө ұ ү
// һ ҳ ҷ ӣ ӯ ...). Their bytes are those of everyday Chinese characters in GBK (一 reads "һ", 一些
// "һЩ"), so a word counts them as living only when it is written as a word of one of those
// languages (IsCentralAsianWord).
bool IsCentralAsianLetter(char32_t c)
{
    return InRange(c, 0x492, 0x493) || InRange(c, 0x496, 0x49B) || InRange(c, 0x4A0, 0x4A3) ||
           InRange(c, 0x4AA, 0x4AB) || InRange(c, 0x4AE, 0x4B3) || InRange(c, 0x4B6, 0x4B7) ||
           InRange(c, 0x4BA, 0x4BB) || InRange(c, 0x4D8, 0x4D9) || InRange(c, 0x4E2, 0x4E3) ||
           InRange(c, 0x4E8, 0x4E9) || InRange(c, 0x4EE, 0x4EF);
}

// The letters of IsCentralAsianLetter that each language writes, in their small forms. A word
// keeps to one language's; GBK bytes of common characters seldom do (也要 reads "ҲҪ", a Tajik Ҳ
// beside a Bashkir Ҫ).
constexpr std::u32string_view kCentralAsianAlphabets[] = {
    U"\u04D9\u0493\u049B\u04A3\u04E9\u04B1\u04AF\u04BB",        // Kazakh: ә ғ қ ң ө ұ ү һ
    U"\u04A3\u04E9\u04AF",                                      // Kyrgyz: ң ө ү
    U"\u0493\u04E3\u049B\u04EF\u04B3\u04B7",                    // Tajik: ғ ӣ қ ӯ ҳ ҷ
    U"\u0493\u049B\u04B3",                                      // Uzbek: ғ қ ҳ
    U"\u04D9\u0497\u04A3\u04E9\u04AF\u04BB",                    // Tatar: ә җ ң ө ү һ
    U"\u04D9\u0493\u0499\u04A1\u04A3\u04E9\u04AB\u04AF\u04BB",  // Bashkir: ә ғ ҙ ҡ ң ө ҫ ү һ
};

// Whether the Cyrillic word is one of a Central Asian language: its added letters are of one
// language's alphabet, and it is written in one case or with a capital first (一些 reads "һЩ").
bool IsCentralAsianWord(const std::vector<char32_t>& word)
{
    const auto isCapital = [](char32_t c) { return c < 0x430 || (c >= 0x460 && c % 2 == 0); };
    bool fitsAlphabet[std::size(kCentralAsianAlphabets)];
    std::ranges::fill(fitsAlphabet, true);
    std::size_t letters = 0, capitals = 0;
    bool smallBefore = false;
    for (const char32_t c : word) {
        if (ClassifyChar(c).kind != CharKind::Letter)
            continue;
        ++letters;
        if (isCapital(c)) {
            if (smallBefore)
                return false;
            ++capitals;
        } else {
            smallBefore = true;
        }
        if (IsCentralAsianLetter(c))
            for (std::size_t a = 0; a < std::size(kCentralAsianAlphabets); ++a)
                fitsAlphabet[a] =
                    fitsAlphabet[a] &&
                    kCentralAsianAlphabets[a].find(isCapital(c) ? c + 1 : c) != std::u32string_view::npos;
    }
    if (capitals > 1 && capitals < letters)
        return false;  // "ҚАз" is neither one case nor a capital first
    return std::ranges::any_of(fitsAlphabet, [](bool fits) { return fits; });
}

// The script of a letter; Ethiopic, though it spans three blocks, is one.
std::uint16_t ScriptOf(char32_t c)
{
    return ClassifyChar(InRange(c, 0x1200, 0x137F) ? 0x1200 : c).script;
}

// Whether the word (letters and marks between separators) is one of a living language: two letters
// or more, one of them not ASCII (or an ASCII letter with a mark), every one living and of one
// script (ASCII letters go with Latin only).
bool IsLivingWord(const std::vector<char32_t>& word)
{
    int letters = 0, nonAscii = 0;
    std::uint16_t script = 0;
    bool ascii = false, centralAsian = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char32_t c = word[i];
        const CharKind kind = ClassifyChar(c).kind;
        if (kind == CharKind::Mark) {
            nonAscii += i > 0 && ClassifyChar(word[i - 1]).kind == CharKind::AsciiLetter;
            continue;
        }
        centralAsian = centralAsian || IsCentralAsianLetter(c);
        if (kind == CharKind::AsciiLetter) {
            ascii = true;
        } else if (kind == CharKind::Letter && (IsLivingLetter(c) || IsCentralAsianLetter(c))) {
            if (script != 0 && script != ScriptOf(c))
                return false;
            script = ScriptOf(c);
            ++nonAscii;
        } else {
            return false;
        }
        ++letters;
    }
    if (ascii && script != 0 && script != script::kLatin)
        return false;
    // A diaeresis parts a vowel from the one before it: no Greek word begins with Ϊ or Ϋ.
    if (!word.empty() && (word.front() == 0x3AA || word.front() == 0x3AB))
        return false;
    return letters >= 2 && nonAscii > 0 && (!centralAsian || IsCentralAsianWord(word));
}

// Whether the living word is likelier that word than its GBK reading a Chinese one: a word of two
// letters of two bytes each is often two everyday Chinese characters ("лл" is 谢谢; TwoLetterWordOdds.h).
bool IsLikelyLivingWord(const std::vector<char32_t>& word)
{
    if (!IsLivingWord(word))
        return false;
    const std::optional<double> odds =
        word.size() == 2 ? TwoLetterWordLog10Odds(word[0], word[1]) : std::nullopt;
    return !odds || *odds >= kLog10OddsForTwoLetterWord;
}

// Whether the living word is strong evidence of UTF-8 (a folder of GBK names does not outweigh it):
// three letters or more, one of them outside ASCII (café; not "illegalֹͣ", marks typed on ASCII
// letters, whose bytes are 停止 in GBK), or two that are ten times likelier that word than their GBK
// reading a Chinese one. "Сд" (小写), "ĪĪ" (莫莫), a word of two letters no list holds, are weak.
bool IsStrongLivingWord(const std::vector<char32_t>& word, bool likely)
{
    if (!likely)
        return false;
    const auto letters = std::count_if(word.begin(), word.end(),
                                       [](char32_t c) { return ClassifyChar(c).kind != CharKind::Mark; });
    if (letters >= 3 &&
        std::ranges::any_of(word, [](char32_t c) { return ClassifyChar(c).kind == CharKind::Letter; }))
        return true;
    const std::optional<double> odds =
        word.size() == 2 ? TwoLetterWordLog10Odds(word[0], word[1]) : std::nullopt;
    return odds && *odds >= kLog10OddsForStrongTwoLetterWord;
}

// Whether the word holds a run of three letters or more that is a living word by itself, once its
// signs and foreign letters are taken as breaks: "Σύστηµα" (a micro sign typed for μ), "2×Blocklänge",
// "κουτιού΄". Such a run is what GBK bytes outside GB2312 seldom make.
bool HasLivingRun(const std::vector<char32_t>& word)
{
    std::vector<char32_t> run;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        const CharKind kind = i < word.size() ? ClassifyChar(word[i]).kind : CharKind::Separator;
        const bool inRun = kind == CharKind::AsciiLetter || kind == CharKind::Mark ||
                           (kind == CharKind::Letter && IsLivingLetter(word[i]));
        if (inRun) {
            run.push_back(word[i]);
            continue;
        }
        const auto letters = std::count_if(run.begin(), run.end(),
                                           [](char32_t c) { return ClassifyChar(c).kind != CharKind::Mark; });
        if (letters >= 3 && IsLivingWord(run))
            return true;
        run.clear();
    }
    return false;
}

// A letter that Latin-script languages write among ASCII letters: of Latin-1 and Latin Extended-A,
// and the few of Extended-B and the Vietnamese block that living languages use.
bool IsLivingLatinLetter(char32_t c)
{
    return IsLivingLetter(c) && ScriptOf(c) == script::kLatin;
}

// Whether the GBK reading of the letters' UTF-8 bytes, two for each, is of characters seldom seen in
// Chinese names, on the mean (kLog10ShareOfRareNameChar).
bool GbkReadingIsRareInNames(const std::vector<char32_t>& letters)
{
    std::string bytes;
    for (const char32_t c : letters) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    const std::optional<std::string> gbk = Text::FromBytes(bytes).TryToUtf8();
    return gbk && ChineseMeanLog10Share(*gbk) < kLog10ShareOfRareNameChar;
}

bool GbkReadingIsRareInNames(char32_t c)
{
    return GbkReadingIsRareInNames(std::vector<char32_t>{c});
}

// Whether the word holds a run of three living letters of two bytes or more, of one script, that a
// letter of another script breaks off, and whose GBK reading is of characters names seldom hold
// (kLog10ShareOfRareNameChar): a stress mark typed on a Latin letter in a Cyrillic word ("писáтель";
// пис reads 锌懈褋 in GBK), a Serbian ending with a circumflex ("језикâ"). A Chinese name whose bytes
// read so is made of rare characters; the letters of common ones (小 С, 写 д) stay open.
bool HasRareReadLivingRunBesideForeignLetter(const std::vector<char32_t>& word)
{
    const auto living = [&](std::size_t i) {
        return word[i] >= 0x80 && word[i] < 0x800 && ClassifyChar(word[i]).kind == CharKind::Letter &&
               IsLivingLetter(word[i]);
    };
    // ASCII letters count as Latin: they break a Cyrillic run off, not a Latin one.
    const auto scriptOf = [&](std::size_t i) {
        return ClassifyChar(word[i]).kind == CharKind::AsciiLetter ? script::kLatin : ScriptOf(word[i]);
    };
    const auto foreign = [&](std::size_t i, std::uint16_t runScript) {
        const CharKind kind = ClassifyChar(word[i]).kind;
        return (kind == CharKind::Letter || kind == CharKind::AsciiLetter) && scriptOf(i) != runScript;
    };
    for (std::size_t first = 0; first < word.size();) {
        if (!living(first)) {
            ++first;
            continue;
        }
        const std::uint16_t runScript = scriptOf(first);
        std::size_t end = first + 1;
        while (end < word.size() && living(end) && scriptOf(end) == runScript)
            ++end;
        const std::vector<char32_t> run(word.begin() + static_cast<std::ptrdiff_t>(first),
                                        word.begin() + static_cast<std::ptrdiff_t>(end));
        if (run.size() >= 3 &&
            ((first > 0 && foreign(first - 1, runScript)) ||
             (end < word.size() && foreign(end, runScript))) &&
            IsLivingWord(run) && GbkReadingIsRareInNames(run))
            return true;
        first = end;
    }
    return false;
}

// Whether the word is written in Latin script around its ASCII letters: it holds one, and every
// other letter is Latin (Magɨyi, Achḑar, nº) and every mark fits its letter. A word of ASCII letters
// and letters of another script is no such word ("ϵͳtask" is 系统task in GBK), nor one where two
// letters of two bytes outside the living alphabets stand together whose GBK readings are
// characters names hold: Chinese words read so ("ERRORȱʧ" is ERROR缺失); a word of Latin script
// writes such a letter among others (Magɨyi, Saǧ).
bool IsLatinWordWithAscii(const std::vector<char32_t>& word)
{
    bool ascii = false, latin = false;
    int oddInARow = 0;
    for (const char32_t c : word) {
        const CharCategory category = ClassifyChar(c);
        const bool odd = category.kind == CharKind::Letter && c < 0x800 && !IsLivingLatinLetter(c) &&
                         !GbkReadingIsRareInNames(c);
        oddInARow = odd ? oddInARow + 1 : 0;
        if (oddInARow >= 2)
            return false;
        if (category.kind == CharKind::AsciiLetter)
            ascii = true;
        else if (category.kind == CharKind::Letter && category.script == script::kLatin)
            latin = true;
        else if (category.kind != CharKind::Mark)
            return false;
    }
    return ascii && latin;
}

// Whether a run of the word between its ASCII letters is a living word: "IСвободно", "FILTER设为";
// and whether one is strong evidence (IsStrongLivingWord).
struct LivingWordBesideAscii {
    bool found = false;
    bool strong = false;
};

LivingWordBesideAscii FindLivingWordBesideAscii(const std::vector<char32_t>& word)
{
    LivingWordBesideAscii found;
    std::vector<char32_t> run;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        if (i < word.size() && ClassifyChar(word[i]).kind != CharKind::AsciiLetter) {
            run.push_back(word[i]);
            continue;
        }
        const bool likely = IsLikelyLivingWord(run);
        found.found = found.found || likely;
        found.strong = found.strong || IsStrongLivingWord(run, likely);
        if (found.strong)
            break;
        run.clear();
    }
    return found;
}

// Whether the sign at i is a guillemet that opens a word the other guillemet closes (»Ж«, «x»):
// quotation marks come in pairs; GBK bytes that read as one (芦 禄) seldom pair around a word.
bool QuotesAWord(const std::vector<char32_t>& chars, std::size_t i)
{
    if (i >= chars.size() || (chars[i] != 0xAB && chars[i] != 0xBB))
        return false;
    const char32_t closing = chars[i] == 0xAB ? 0xBB : 0xAB;
    for (std::size_t j = i + 1; j < chars.size(); ++j) {
        if (chars[j] == closing)
            return j > i + 1;
        if (ClassifyChar(chars[j]).kind != CharKind::Letter &&
            ClassifyChar(chars[j]).kind != CharKind::Mark &&
            ClassifyChar(chars[j]).kind != CharKind::AsciiLetter)
            return false;
    }
    return false;
}

// Whether the sign at i opens what its partner closes further on: guillemets («%1», »x«), Spanish
// question and exclamation marks (¿...?, ¡...!). Signs pair so in European text; the GBK readings of
// their bytes (芦 禄 驴 隆) seldom stand so around a name's words.
bool OpensAPair(const std::vector<char32_t>& chars, std::size_t i)
{
    if (i >= chars.size())
        return false;
    const char32_t closing = chars[i] == 0xAB   ? 0xBB
                             : chars[i] == 0xBB ? 0xAB
                             : chars[i] == 0xBF ? U'?'
                             : chars[i] == 0xA1 ? U'!'
                                                : 0;
    if (closing == 0)
        return false;
    const auto found = std::find(chars.begin() + static_cast<std::ptrdiff_t>(i) + 1, chars.end(), closing);
    return found != chars.end() && found > chars.begin() + static_cast<std::ptrdiff_t>(i) + 1;
}

struct Utf8Evidence {
    bool emoji = false;
    bool utf8 = false;  // evidence that a GBK reading of Chinese cannot outweigh (see NameReading.h)
    // Evidence that a folder of GBK names cannot outweigh either: a living word of three letters or
    // more (or of two, ten times likelier that word), a sign between letters or digits of one kind, a
    // no-break space, guillemets or Spanish marks that pair (OpensAPair). A letter or sign alone, one against
    // ASCII, a word of two letters whose GBK reading Chinese writes as well are weak: GBK bytes of one or two
    // Chinese characters read so.
    bool strong = false;
    // The characters outside ASCII, and whether each is of two bytes: a name of more than two, or of
    // one of three bytes or four, rests on more than one or two GBK characters' bytes.
    int nonAscii = 0;
    bool allOfTwoBytes = true;
    // A living word, or one inside a word that a sign breaks (HasLivingRun) or a letter of another
    // script (HasRareReadLivingRunBesideForeignLetter): weighed where the reading is implausible
    // (Ethiopic, whose letters span blocks, reads as mixed scripts).
    bool livingRun = false;
    // Every character outside ASCII is a letter standing alone that is likelier a word of its own
    // than its GBK reading is a Chinese character (OneLetterNameOdds.h): в.txt, 3-й, è; or, in a
    // name whose main part holds an ASCII letter, likelier standing alone there than its GBK
    // reading (LoneLetterAmongAsciiOdds.h): "GLib-ի", "A г", not "WinRAR 64λ" (64位).
    bool likelyLoneLetters = false;
    // The UTF-8 reading with lone signs of Latin-1, signs between letters or digits and name
    // punctuation made spaces: the reading rule weighs the letters.
    std::string forReading;
};

bool IsAsciiLetterOrDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || ClassifyChar(c).kind == CharKind::AsciiLetter;
}

// A no-break space: French writes one before % and :, Chinese names none. Its bytes (C2 A0) are
// one character in GBK only as 聽, outside GB2312 ("100 %" reads 100聽%).
constexpr char32_t kNoBreakSpace = 0xA0;

// A byte-order mark that a text tool left at the start of a name: no letter.
constexpr char32_t kByteOrderMark = 0xFEFF;

Utf8Evidence EvidenceOf(std::string_view utf8)
{
    Utf8Evidence evidence;
    const std::vector<char32_t> chars = Utf8Chars(utf8);
    // The main name: before an extension (a last dot and up to eight ASCII letters and digits).
    std::size_t mainEnd = chars.size();
    for (std::size_t i = chars.size(); i-- > 0 && chars.size() - i <= 9;) {
        if (chars[i] == '.') {
            mainEnd = i + 1 < chars.size() ? i : mainEnd;
            break;
        }
        if (!IsAsciiLetterOrDigit(chars[i]))
            break;
    }
    const auto separates = [&](std::size_t i) {
        return i >= chars.size() || ClassifyChar(chars[i]).kind == CharKind::Separator ||
               IsNamePunctuation(chars[i]);
    };
    const auto touchesAsciiLetterOrDigit = [&](std::size_t i) {
        return (i > 0 && IsAsciiLetterOrDigit(chars[i - 1])) ||
               (i + 1 < chars.size() && IsAsciiLetterOrDigit(chars[i + 1]));
    };
    // A living letter of two bytes' UTF-8 (Greek, Cyrillic, Latin) against an ASCII letter or digit,
    // as units and symbols stand (Aν, 5мм), where the letter stands so more often than its GBK reading
    // does in Chinese (LetterBesideAsciiOdds.h): "64λ" is 64位, a Chinese character written
    // against a number as names often write it.
    const auto livingLetterAgainstAscii = [&](std::size_t i) {
        const std::optional<double> odds = LetterBesideAsciiLog10Odds(chars[i]);
        return chars[i] < 0x800 && ClassifyChar(chars[i]).kind == CharKind::Letter &&
               IsLivingLetter(chars[i]) && touchesAsciiLetterOrDigit(i) &&
               (!odds || *odds >= kLog10OddsForLetterBesideAscii);
    };
    // Two ASCII letters or digits, or two letters (digits) of one script, on either side of i.
    const auto betweenLettersOrDigits = [&](std::size_t i) {
        if (i == 0 || i + 1 >= chars.size())
            return false;
        const CharCategory before = ClassifyChar(chars[i - 1]), after = ClassifyChar(chars[i + 1]);
        return (IsAsciiLetterOrDigit(chars[i - 1]) && IsAsciiLetterOrDigit(chars[i + 1])) ||
               (before.kind == CharKind::Letter && after.kind == CharKind::Letter &&
                before.script == after.script);
    };
    // Two letters standing alone but for a hyphen between them (Ч-б, a Russian abbreviation), or for
    // the ampersand that marks a menu entry's access key (Σ&ε is the word Σε, its ε underlined), are
    // written as one word: weighed as the word of both letters (IsLikelyLivingWord), as "Чб" would be.
    // Chinese marks an access key after its word ("每(&E)"), never inside one.
    const auto lettersJoinedInAWord = [&](std::size_t i) {
        // `outer`, the character beyond the letter, may lie before the start (the index wraps
        // around) or past the end: either is a break.
        const auto loneLetter = [&](std::size_t at, std::size_t outer) {
            return chars[at] >= 0x80 && ClassifyChar(chars[at]).kind == CharKind::Letter &&
                   (outer >= chars.size() || separates(outer));
        };
        return (chars[i] == '-' || chars[i] == '&') && i > 0 && i + 1 < chars.size() &&
               loneLetter(i - 1, i - 2) && loneLetter(i + 1, i + 2) &&
               IsLikelyLivingWord({chars[i - 1], chars[i + 1]});
    };
    // A living letter standing alone before a full stop and a space is an abbreviation, as
    // European names write them (γ. 1900, с. 5, т. е.); Chinese ends no character so.
    const auto abbreviation = [&](std::size_t i) {
        return chars[i] < 0x800 && ClassifyChar(chars[i]).kind == CharKind::Letter &&
               IsLivingLetter(chars[i]) && (i == 0 || separates(i - 1)) && i + 2 < chars.size() &&
               chars[i + 1] == '.' && chars[i + 2] == ' ';
    };
    // Living letters of one script standing alone but for full stops between them are an
    // abbreviation too (ж.д, т.е., μ.Χ); Chinese joins no two characters standing alone so.
    const auto lettersJoinedByFullStop = [&](std::size_t i) {
        const auto living = [&](std::size_t at) {
            return chars[at] >= 0x80 && chars[at] < 0x800 &&
                   ClassifyChar(chars[at]).kind == CharKind::Letter && IsLivingLetter(chars[at]);
        };
        return i + 2 < chars.size() && living(i) && chars[i + 1] == '.' && living(i + 2) &&
               ClassifyChar(chars[i]).script == ClassifyChar(chars[i + 2]).script &&
               (i == 0 || separates(i - 1)) &&
               (i + 3 >= chars.size() || separates(i + 3) || chars[i + 3] == '.');
    };
    const bool asciiLetterInMain =
        std::any_of(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(mainEnd),
                    [](char32_t c) { return ClassifyChar(c).kind == CharKind::AsciiLetter; });
    // A living letter standing alone in a name whose main part holds an ASCII letter is written so as
    // a symbol or a unit among words ("Ω (ohm)", "ohm;ohms;Ω", "SF_Х") where its GBK reading is a
    // character names seldom hold (惟, 啸); 64位, 伪-3D and "Becoming 小" write characters they hold.
    const auto rareLoneLetterAmongAscii = [&](std::size_t i) {
        return asciiLetterInMain && chars[i] < 0x800 && ClassifyChar(chars[i]).kind == CharKind::Letter &&
               IsLivingLetter(chars[i]) && (i == 0 || separates(i - 1)) && separates(i + 1) &&
               GbkReadingIsRareInNames(chars[i]);
    };
    std::vector<char32_t> word;
    std::size_t byte = 0;
    int nonAscii = 0, likelyLetters = 0, likelyAmongAscii = 0;
    // European names write their accented letters among ASCII ones (C'è, Gay-ô, "Voyage à Paris"):
    // an ASCII letter in the main name is evidence when every letter outside ASCII is one of theirs
    // and every combining mark sits on an ASCII letter (a name in decomposed form). Letters of
    // other blocks beside ASCII words are no such evidence: "EFI ϵͳ" is 系统 in GBK.
    bool latinAmongAscii = true;
    bool afterAsciiLetterOrMark = false;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        const char32_t c = i < chars.size() ? chars[i] : U' ';
        const CharKind kind = ClassifyChar(c).kind;
        if (i < chars.size() && c >= 0x80) {
            ++nonAscii;
            evidence.allOfTwoBytes = evidence.allOfTwoBytes && c < 0x800;
            const bool alone = kind == CharKind::Letter && (i == 0 || separates(i - 1)) && separates(i + 1);
            const std::optional<double> odds = alone ? OneLetterNameLog10Odds(c) : std::nullopt;
            likelyLetters += odds && *odds >= kLog10OddsForOneLetter;
            const std::optional<double> amongAscii = alone ? LoneLetterAmongAsciiLog10Odds(c) : std::nullopt;
            likelyAmongAscii += amongAscii && *amongAscii >= kLog10OddsForLoneLetterAmongAscii;
            if ((kind == CharKind::Letter && !IsLivingLatinLetter(c) && c != kByteOrderMark) ||
                (kind == CharKind::Mark && !afterAsciiLetterOrMark))
                latinAmongAscii = false;
        }
        afterAsciiLetterOrMark =
            kind == CharKind::AsciiLetter || (kind == CharKind::Mark && afterAsciiLetterOrMark);
        const std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        evidence.emoji = evidence.emoji || IsEmojiPart(c);
        // A sign standing alone (½.txt, © 2024, ˚): a name of one Chinese character is rarer, and a
        // spacing modifier's bytes are no GB2312 character at all.
        const bool loneSign = (IsNumberOrLatin1Sign(c) || IsSpacingModifierSign(c)) &&
                              (i == 0 || separates(i - 1)) && separates(i + 1);
        // A sign of Latin-1 or of Arabic numbers between letters or digits of one kind (10×11, A×B,
        // ۱۰×۱۱, cel·la, ١٫٥), or a sign of multiplying or dividing against an ASCII letter or digit
        // (%d×%d, ×2), stands as signs do between words: the reading rule weighs the letters around it.
        const bool signBetween =
            IsNumberOrLatin1Sign(c) &&
            (betweenLettersOrDigits(i) || ((c == 0xD7 || c == 0xF7) && touchesAsciiLetterOrDigit(i)));
        // One beside an ASCII letter or digit is written so too (n°, help», 1º); GBK bytes read as
        // one only where a character's bytes fall on it ("Ŀ¼1" is 目录1, whose reading stays implausible).
        const bool signBesideAscii = InRange(c, 0xA1, 0xBF) && touchesAsciiLetterOrDigit(i);
        // So is a spacing modifier typed as a degree sign or an accent (˚C, ˆx), whose bytes (CB 82
        // to CB 9F) are no GB2312 character, or a letterlike symbol (Imgur™, ℃), against an ASCII
        // letter or digit; it stands as a break between the letters. Another modifier letter (ʺ as
        // an inch sign, the ʻokina) is written so where its GBK reading is rare in names: "15ʺ"
        // reads 15屎, but "64ʱ" is 64时.
        const bool symbolBesideAscii = (IsSpacingModifierSign(c) || InRange(c, 0x2100, 0x214F) ||
                                        (InRange(c, 0x2B0, 0x2FF) && GbkReadingIsRareInNames(c))) &&
                                       touchesAsciiLetterOrDigit(i);
        // An Arabic sign of numbers against a digit is written so as well (٥٠٪, 100٪, ٪۵۰).
        const bool arabicSignBesideDigit =
            IsArabicNumberSign(c) && ((i > 0 && IsDigitOfAnyScript(chars[i - 1])) ||
                                      (i + 1 < chars.size() && IsDigitOfAnyScript(chars[i + 1])));
        // A superscript digit after a letter of any script is a unit's power (м², cm³).
        const bool powerAfterLetter = (c == 0xB2 || c == 0xB3 || c == 0xB9) && i > 0 &&
                                      ClassifyChar(chars[i - 1]).kind == CharKind::Letter;
        evidence.utf8 =
            evidence.utf8 || loneSign || signBetween || signBesideAscii || symbolBesideAscii ||
            powerAfterLetter || arabicSignBesideDigit || c == kNoBreakSpace ||
            (i < chars.size() && (livingLetterAgainstAscii(i) || lettersJoinedInAWord(i) || abbreviation(i) ||
                                  rareLoneLetterAmongAscii(i) || lettersJoinedByFullStop(i))) ||
            QuotesAWord(chars, i);
        // A guillemet that quotes a word (QuotesAWord) opens a pair too.
        evidence.strong = evidence.strong || signBetween || c == kNoBreakSpace || OpensAPair(chars, i);
        if (i < chars.size())
            evidence.forReading += loneSign || signBetween || symbolBesideAscii || powerAfterLetter ||
                                           arabicSignBesideDigit || IsNamePunctuation(c)
                                       ? std::string_view(" ")
                                       : utf8.substr(byte, length);
        byte += length;
        if (i < chars.size() && !separates(i) && !signBetween) {
            word.push_back(c);
            continue;
        }
        // A name of more than two characters outside ASCII, or of one of three bytes or more, is strong
        // whatever its words are: once it holds evidence, its words need no more weighing.
        const bool strongByLength = nonAscii > 2 || !evidence.allOfTwoBytes;
        if (!evidence.strong && !(strongByLength && evidence.utf8)) {
            const bool likely = IsLikelyLivingWord(word);
            evidence.strong = IsStrongLivingWord(word, likely);
            const LivingWordBesideAscii besideAscii =
                evidence.strong ? LivingWordBesideAscii{} : FindLivingWordBesideAscii(word);
            evidence.strong = evidence.strong || besideAscii.strong;
            evidence.utf8 = evidence.utf8 || likely || besideAscii.found || IsLatinWordWithAscii(word);
        }
        evidence.livingRun = evidence.livingRun || HasLivingRun(word) || IsLivingWord(word) ||
                             HasRareReadLivingRunBesideForeignLetter(word);
        word.clear();
    }
    evidence.utf8 = evidence.utf8 || (asciiLetterInMain && latinAmongAscii);
    evidence.likelyLoneLetters =
        nonAscii > 0 && (likelyLetters == nonAscii || (asciiLetterInMain && likelyAmongAscii == nonAscii));
    evidence.nonAscii = nonAscii;
    return evidence;
}

// Whether the GBK reading is Chinese (GbkReadsAsChinese) of Han characters and punctuation alone:
// the rows of GB2312 that hold kana, Greek, Cyrillic and pinyin make no Chinese name ("座：" in
// UTF-8 reads 搴э細 in GBK, a Cyrillic э among Han characters).
bool GbkNameReadsAsChinese(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += CharLengthAt(bytes, at)) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead >= 0xA4 && lead <= 0xA8)
            return false;
    }
    return GbkReadsAsChinese(bytes);
}

// Whether the name, read as UTF-8, is a likelier Chinese name than its GBK reading: a UTF-8 reading
// of characters that Chinese names write (Han characters, CJK punctuation) is weighed against the
// GBK reading by how common the characters of each are in Chinese names ("值：" against 鍊硷細; not
// "朽Y" against 鏈結).
// Other readings are not weighed so: a letter's share of its language's text is not comparable to
// a Chinese character's, and a character no Chinese text holds (늝, 𩷢) is no Chinese name.
bool LikelierChineseInUtf8(std::string_view utf8)
{
    if (!AllChineseNameChars(utf8))
        return false;
    const std::optional<std::string> gbk = Text::FromBytes(std::string(utf8)).TryToUtf8();
    return gbk && ChineseMeanLog10Share(utf8) > ChineseMeanLog10Share(*gbk) + kLog10OddsForChineseInUtf8;
}

// Whether the UTF-8 reading whose letters read implausibly holds Chinese words, runs of two Han
// characters or more, of characters Chinese names write and ten times more common in them, on the
// mean, than the GBK reading's: "¼螢幕" (a sign against a word) against 录铻㈠箷. Bytes of GBK
// read as UTF-8 make Han characters seldom, and rare ones then.
bool HasLikelierChineseRunInUtf8(std::string_view utf8)
{
    std::string runs, run;
    int runChars = 0;
    const auto endRun = [&] {
        if (runChars >= 2)
            runs += run;
        run.clear();
        runChars = 0;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        if (InRange(NextUtf8CodePoint(utf8, at), 0x4E00, 0x9FFF)) {
            run += utf8.substr(start, at - start);
            ++runChars;
        } else {
            endRun();
        }
    }
    endRun();
    if (runs.empty() || !AllChineseNameChars(runs))
        return false;
    const std::optional<std::string> gbk = Text::FromBytes(std::string(utf8)).TryToUtf8();
    return gbk && ChineseMeanLog10Share(runs) > ChineseMeanLog10Share(*gbk) + kLog10OddsForChineseInUtf8;
}

}  // namespace

WeighedNameReading WeighNameReading(std::string_view fsName)
{
    constexpr WeighedNameReading kStrongUtf8{ByteReading::Utf8, Utf8Footing::Strong};
    if (IsAsciiBytes(fsName))
        return {ByteReading::Utf8};
    if (!IsWellFormedUtf8(fsName))
        return {IsWellFormedGb18030(fsName) ? ByteReading::Gbk : ByteReading::Neither};
    if (!IsWellFormedGb18030(fsName))
        return kStrongUtf8;
    const Utf8Evidence evidence = EvidenceOf(fsName);
    if (evidence.emoji)
        return kStrongUtf8;
    const bool gb2312 = IsGb2312Text(fsName);
    if (Utf8ReadsImplausibly(evidence.forReading))
        return gb2312 ? WeighedNameReading{ByteReading::Gbk}
               : evidence.livingRun || HasLikelierChineseRunInUtf8(fsName)
                   ? kStrongUtf8
                   : WeighedNameReading{ByteReading::Open};
    // A GBK reading of traditional characters weighs as its simplified form: 視訊 as 视讯.
    if (!evidence.likelyLoneLetters && !evidence.utf8) {
        if (!GbkNameReadsAsChinese(fsName))
            return {ByteReading::Utf8};
        return LikelierChineseInUtf8(fsName) ? kStrongUtf8 : WeighedNameReading{ByteReading::Open};
    }
    // Evidence of its own: weak where it rests on one or two characters of two bytes (the bytes of
    // one or two GBK characters) and is none of the strong kinds; a folder of GBK names outweighs it
    // where the GBK reading is Chinese.
    if (evidence.strong || evidence.nonAscii > 2 || !evidence.allOfTwoBytes)
        return kStrongUtf8;
    return {ByteReading::Utf8, GbkNameReadsAsChinese(fsName) ? Utf8Footing::Weak : Utf8Footing::None};
}

ByteReading NameReadingOf(std::string_view fsName)
{
    return WeighNameReading(fsName).reading;
}
