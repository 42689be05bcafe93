#include "core/text/CharCategory.h"

namespace {

using script::kArabic, script::kArmenian, script::kCjk, script::kCyrillic, script::kGreek, script::kHebrew,
    script::kLatin, script::kNko, script::kRareHan, script::kSyriac, script::kThaana;

constexpr CharCategory Sep{CharKind::Separator, 0};
constexpr CharCategory Sym{CharKind::Symbol, 0};
constexpr CharCategory Odd{CharKind::Unlikely, 0};
constexpr CharCategory LetterOf(std::uint16_t s)
{
    return {CharKind::Letter, s};
}
constexpr CharCategory MarkOf(std::uint16_t s)
{
    return {CharKind::Mark, s};
}

bool InBlock(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

CharCategory Latin1(char32_t c)
{
    if (c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7))
        return LetterOf(kLatin);
    // Spaces, quotes, inverted marks, the middle dot, degree, acute used as an apostrophe,
    // superscript digits and the signs that follow a name (©, ®) stand between words.
    switch (c) {
        case 0xA0:
        case 0xA1:
        case 0xA9:
        case 0xAB:
        case 0xAD:
        case 0xAE:
        case 0xB0:
        case 0xB2:
        case 0xB3:
        case 0xB4:
        case 0xB7:
        case 0xB9:
        case 0xBB:
        case 0xBF:
            return Sep;
        default:
            return Sym;
    }
}

CharCategory GreekBlock(char32_t c)
{
    if (c == 0x375 || c == 0x384 || c == 0x385 || c == 0x3F6)
        return Sym;
    if (c == 0x37E || c == 0x387)
        return Sep;  // the Greek question mark and ano teleia
    if (c == 0x378 || c == 0x379 || InBlock(c, 0x380, 0x383) || c == 0x38B || c == 0x38D || c == 0x3A2)
        return Odd;
    return LetterOf(kGreek);
}

CharCategory ArmenianOrHebrew(char32_t c)
{
    if (c < 0x590) {
        if (c == 0x530 || InBlock(c, 0x557, 0x558) || InBlock(c, 0x58B, 0x58C))
            return Odd;
        if (InBlock(c, 0x55A, 0x55F) || InBlock(c, 0x589, 0x58A) || InBlock(c, 0x58D, 0x58F))
            return Sym;
        return LetterOf(kArmenian);
    }
    const bool punctuation = c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6;
    if (InBlock(c, 0x591, 0x5C7) && !punctuation)
        return MarkOf(kHebrew);
    if (punctuation || c == 0x5F3 || c == 0x5F4)
        return Sym;
    if (InBlock(c, 0x5D0, 0x5EA) || InBlock(c, 0x5EF, 0x5F2))
        return LetterOf(kHebrew);
    return Odd;
}

CharCategory ArabicToNko(char32_t c)
{
    if (c < 0x700) {
        if (InBlock(c, 0x610, 0x61A) || InBlock(c, 0x64B, 0x65F) || c == 0x670 || InBlock(c, 0x6D6, 0x6DC) ||
            InBlock(c, 0x6DF, 0x6E4) || InBlock(c, 0x6E7, 0x6E8) || InBlock(c, 0x6EA, 0x6ED))
            return MarkOf(kArabic);
        if (InBlock(c, 0x620, 0x64A) || InBlock(c, 0x660, 0x669) || InBlock(c, 0x66E, 0x6D3) || c == 0x6D5 ||
            c >= 0x6EE)
            return LetterOf(kArabic);
        return Sym;
    }
    if (c < 0x750) {
        if (c == 0x711 || InBlock(c, 0x730, 0x74A))
            return MarkOf(kSyriac);
        if (InBlock(c, 0x710, 0x72F) || c >= 0x74D)
            return LetterOf(kSyriac);
        return Sym;
    }
    if (c < 0x780)
        return LetterOf(kArabic);
    if (c < 0x7C0) {
        if (InBlock(c, 0x7A6, 0x7B0))
            return MarkOf(kThaana);
        return c <= 0x7B1 ? LetterOf(kThaana) : Odd;
    }
    if (InBlock(c, 0x7EB, 0x7F3) || c == 0x7FD)
        return MarkOf(kNko);
    return c <= 0x7F5 ? LetterOf(kNko) : Sym;
}

// Three- and four-byte characters: GBK bytes rarely line up into them, so coarse blocks do.
CharCategory Wide(char32_t c)
{
    if (InBlock(c, 0x1E00, 0x1EFF))
        return LetterOf(kLatin);
    if (InBlock(c, 0x1F00, 0x1FFF))
        return LetterOf(kGreek);
    if (InBlock(c, 0x1100, 0x11FF))
        return LetterOf(kCjk);
    // Punctuation, super- and subscripts, CJK and full-width punctuation, and the two marks of
    // punctuation among the kana (the double hyphen ゠ and the middle dot ・, which parts words of any
    // script: "Včera・A").
    if (InBlock(c, 0x2000, 0x209F) || InBlock(c, 0x3000, 0x303F) || InBlock(c, 0xFE30, 0xFE4F) ||
        InBlock(c, 0xFF00, 0xFF65) || c == 0x30A0 || c == 0x30FB)
        return Sep;
    if (InBlock(c, 0x3040, 0x318F) || InBlock(c, 0x31F0, 0x31FF) || InBlock(c, 0x4E00, 0x9FFF) ||
        InBlock(c, 0xAC00, 0xD7AF) || InBlock(c, 0xF900, 0xFAFF) || InBlock(c, 0xFF66, 0xFFEF))
        return LetterOf(kCjk);
    if (InBlock(c, 0x3400, 0x4DBF) || InBlock(c, 0x20000, 0x3FFFF))
        return LetterOf(kRareHan);
    if (InBlock(c, 0xE000, 0xF8FF) || InBlock(c, 0xFFF0, 0xFFFF))
        return Odd;
    if (InBlock(c, 0x2000, 0x2FFF) || InBlock(c, 0x3200, 0x33FF) || InBlock(c, 0x4DC0, 0x4DFF) ||
        c >= 0x10000)
        return Sym;
    return LetterOf(static_cast<std::uint16_t>(script::kOtherBlocks + (c >> 7)));
}

}  // namespace

CharCategory ClassifyChar(char32_t c)
{
    if (c < 0x80) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return letter ? CharCategory{CharKind::AsciiLetter, kLatin} : Sep;
    }
    if (c < 0xA0)
        return Odd;
    if (c < 0x100)
        return Latin1(c);
    if (InBlock(c, 0x1C0, 0x1C3))
        return Sep;  // click letters, written like punctuation
    if (c < 0x2B0)
        return LetterOf(kLatin);
    if (c < 0x300)  // modifier letters: only the apostrophe-like ones stand inside words
        return c == 0x2BB || c == 0x2BC || c == 0x2BE || c == 0x2BF ? Sep : Sym;
    if (c < 0x370)
        return MarkOf(0);
    if (c < 0x400)
        return GreekBlock(c);
    if (c < 0x530) {
        if (c == 0x482)
            return Sym;
        return InBlock(c, 0x483, 0x489) ? MarkOf(kCyrillic) : LetterOf(kCyrillic);
    }
    if (c < 0x600)
        return ArmenianOrHebrew(c);
    if (c < 0x800)
        return ArabicToNko(c);
    return Wide(c);
}

bool MarkFitsBase(char32_t mark, const CharCategory& markCategory, const CharCategory& base)
{
    if (markCategory.script != 0)
        return base.kind == CharKind::Letter && base.script == markCategory.script;
    // The marks that decomposed (NFD) Greek and Cyrillic letters carry; Latin takes them all.
    switch (base.script) {
        case kLatin:
            return true;
        case kGreek:
            return mark == 0x300 || mark == 0x301 || mark == 0x304 || mark == 0x306 || mark == 0x308 ||
                   mark == 0x313 || mark == 0x314 || mark == 0x342 || mark == 0x345;
        case kCyrillic:
            return mark == 0x300 || mark == 0x301 || mark == 0x304 || mark == 0x306 || mark == 0x308 ||
                   mark == 0x30B || mark == 0x30F;
        default:
            return false;
    }
}

bool IsEverydayLetter(char32_t c)
{
    return c < 0x80 || InBlock(c, 0xC0, 0xFF) || InBlock(c, 0x386, 0x3CE) || InBlock(c, 0x400, 0x45F) ||
           InBlock(c, 0x490, 0x491) || InBlock(c, 0x3040, 0x30FF) || InBlock(c, 0x4E00, 0x9FFF) ||
           InBlock(c, 0xAC00, 0xD7AF);
}

bool IsRareLetter(char32_t c)
{
    return InBlock(c, 0x180, 0x2AF) || InBlock(c, 0x370, 0x385) || InBlock(c, 0x3CF, 0x3FF) ||
           InBlock(c, 0x460, 0x48F) || InBlock(c, 0x492, 0x52F) || InBlock(c, 0x3400, 0x4DBF);
}
