#include "core/text/EncodedTextReaders.h"
#include "core/text/EncodingDetect.h"
#include "core/text/Gzip.h"
#include "core/text/TextReadingRule.h"

#include "support/Concatenated.h"
#include "support/TempDir.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::string GzipOf(const std::string& data)
{
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, data.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

int Detect(const std::string& bytes, Text* decoded = nullptr, int encoding = 0)
{
    int detected = -1;
    const Text text = ReadTextDetectEncoding(TextSource{Text(), bytes, Text()}, encoding, &detected);
    if (decoded)
        *decoded = text;
    return detected;
}

}  // namespace

// One reading rule for every reader: what it reads as UTF-8 both readers without a mark read as
// UTF-8, a text it leaves open too, and everything else stays GBK, whole, with no character lost
// to "?".
TEST(ReadsAsUtf8, OneRuleForEveryReader)
{
    using R = ByteReading;
    struct Case {
        std::string bytes;
        ByteReading reading;  // as a text
        bool utf8;            // ReadsAsUtf8
    };
    const Case cases[] = {
        {"", R::Utf8, false},
        {"plain ascii", R::Utf8, false},
        {"a\xC3\xA9"
         "b",
         R::Utf8, true},                              // "aéb": a word, GBK "a茅b" notwithstanding
        {"\xE4\xB8\xAD\xE6\x96\x87", R::Utf8, true},  // 中文, six bytes of GBK too
        {"\xE4\xB8\xAD"
         "A",
         R::Utf8, true},
        {"\xB0"
         "A",
         R::Gbk, false},                              // GBK
        {"\xC0\xAD\xC0\xB4\xC1\xA2", R::Gbk, false},  // 拉来立 in GBK: overlong forms, not UTF-8
        {"x \xC0\xAD y", R::Gbk, false},
        {"\xCE\xAA\xC4\xBF\xC2\xBC", R::Gbk, false},  // 为目录 in GBK: "ΪĿ¼", scripts mixed
        {"\xC4\xBF", R::Open, true},                  // 目 in GBK: one letter, "Ŀ"
        {"\xCE\xA4\xCE\xA4", R::Open, true},          // 韦韦 in GBK: "ΤΤ", one capital twice
        {"\xCE\xAA\xCE\xB4", R::Open, true},          // 为未 in GBK: "Ϊδ", a word after a diaeresis
        {"\xCE\xA4\xCE\xB1", R::Open, true},          // "Τα", a Greek word, but two characters: 韦伪
        {"Ia\xC8\x99i", R::Utf8, true},  // "Iași": Romanian's ș, though GBK reads it as traditional Chinese
        // Texts with no word of their own go by the odds of their lone characters: how often each
        // begins a European word against how often its GBK reading occurs in Chinese text.
        {"%s: \xCE\xB4", R::Open, true},        // "%s: 未" in GBK: 未 is common, δ a rarer start
        {"%s: \xD0\xB4", R::Open, true},        // "%s: д" cut; 写 is common
        {"%s: \xD0\xBF", R::Utf8, true},        // "%s: п" cut; п begins many words, 锌 is rare
        {"%s: \xD0\xBD", R::Utf8, true},        // "%s: н" cut; 薪 is rare
        {"le paquet \xC2\xAB", R::Utf8, true},  // "le paquet «": 芦
        {"\xC2\xBB%s\xC2\xAB", R::Utf8, true},  // "»%s«": signs stand alone beside letters
        // Two characters and a space are too few to tell: "в к" is 胁 泻 as well.
        {"\xD0\xB2 \xD0\xBA", R::Open, true},
        // Letters that are words by themselves weigh as such: в and к are Russian words, λ is none.
        {"\xD0\xB2 \xD0\xBA \xD0\xB2", R::Utf8, true},            // "в к в": 胁泻 are rare
        {"1 \xCE\xBB\n2 \xCE\xBB\n3 \xCE\xBB\n", R::Open, true},  // 1 位\n2 位\n…: 位 is everyday
        {"\xC4\xAA\xC5\xB5", R::Open, true},  // 莫诺 in GBK: "Īŵ", a word of two rare letters
        {"\xC5\xA6", R::Open, true},          // 纽 in GBK: "Ŧ", a letter few words begin with
        {"\xC3\x80\n", R::Open, true},        // 脌 in GBK, rare Chinese, but one character: "À"
        // 錄︰ in GBK ("䛩U"): traditional text writes the vertical form ︰ for a colon, Chinese
        // punctuation though GB2312 lacks it.
        {"\xE4\x9B\xA9"
         "U",
         R::Open, true},
        {"\xC0\x80", R::Gbk, false},          // overlong UTF-8, a GB18030 pair
        {"\xED\xA0\x80", R::Neither, false},  // an encoded surrogate
        {"\xE4\xB8", R::Gbk, false},          // UTF-8 cut short at the end
        {"\xF0\x9F\x98\x80", R::Utf8, true},  // U+1F600, an emoji
        {"\xE4\xB8\xAD text \xF0\xA0\x80\x80 \xE6\x96\x87", R::Utf8, true},
        {"\xF4\x8F\xBF\xBF", R::Utf8, true},      // U+10FFFF, the last
        {"\xF0\x8F\xBF\xBF", R::Gbk, false},      // overlong UTF-8
        {"\xF4\x90\x80\x80", R::Neither, false},  // past U+10FFFF
        {"\xF0\x9F\x98"
         "A",
         R::Gbk, false},  // a continuation byte missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(ReadingOf(c.bytes, ReadingSubject::Text), c.reading);
        EXPECT_EQ(ReadsAsUtf8(c.bytes), c.utf8);
        Text detected;
        EXPECT_EQ(Detect(c.bytes, &detected) == kEncodingUtf8, c.utf8);
        Text label;
        const Text read =
            ReadTextByBom(Text(), false, Text::FromBytes(c.bytes), {.label = &label, .fileBytes = true});
        EXPECT_EQ(label == BomLabelUtf8(), c.utf8);
        EXPECT_EQ(read, detected);
        if (!c.utf8) {
            EXPECT_EQ(detected, Text::FromBytes(c.bytes));
        }
    }
    EXPECT_EQ(Text::FromBytes("\xC0\xAD\xC0\xB4\xC1\xA2"), "拉来立"_t);
    EXPECT_EQ(Text::FromBytes("\xCE\xAA\xC4\xBF\xC2\xBC"), "为目录"_t);
    // The encoding the user chose wins over the rule.
    Text chosen;
    EXPECT_EQ(Detect("\xCE\xAA\xC4\xBF\xC2\xBC", &chosen, kEncodingUtf8), kEncodingUtf8);
    EXPECT_EQ(chosen, "ΪĿ¼"_t);
}

// A word of ASCII letters and one letter more is no proof of UTF-8: GBK text where a Chinese
// character follows ASCII letters, or two Chinese characters whose bytes read as accented letters,
// makes such words too ("%qDû", "Hocģ", "ëë"). They count only where their letters are as likely
// European as Chinese (ë and û seldom follow a letter, while 毛, 没 and 模 are everyday Chinese);
// European words keep their reading.
TEST(TextReadingRule, AWordOfOneChineseCharacterBesideAsciiIsNotTakenForUtf8)
{
    struct Case {
        Text text;  // the GBK text, or the UTF-8 text's characters
        bool inGbk;
        ByteReading reading;
    };
    const Case cases[] = {
        {"毛毛"_t, true, ByteReading::Open},
        {"%qD没"_t, true, ByteReading::Open},
        {"Ad-Hoc模"_t, true, ByteReading::Open},
        {"ENUMERATOR %L没"_t, true, ByteReading::Open},
        {"USB末"_t, true, ByteReading::Open},  // "USBĩ": ĩ after a letter is as likely as 末
        {"按 Shift 选择"_t, true, ByteReading::Gbk},
        {"Größe"_t, false, ByteReading::Utf8},
        {"Höhe der Zeile"_t, false, ByteReading::Utf8},
        {"Contrôle"_t, false, ByteReading::Utf8},
        {"Noël"_t, false, ByteReading::Utf8},
        {"neplatný argument"_t, false, ByteReading::Utf8},
        {"Wyjdź z programu"_t, false, ByteReading::Utf8},
        {"при"_t, false, ByteReading::Utf8},
    };
    for (const Case& c : cases) {
        const std::string bytes = c.inGbk ? c.text.bytes() : c.text.ToUtf8();
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(ReadingOf(bytes, ReadingSubject::Text), c.reading);
    }
}

// Where neither reading is plausible (a licence's "Â§", a § once misread as Latin-1; GBK's Â is
// 脗, outside GB2312), the measured odds decide: amid lines of English it is UTF-8, alone it stays
// open.
TEST(TextReadingRule, WhereNeitherReadingIsPlausibleTheOddsDecide)
{
    const std::string line =
        "Permission is hereby granted, free of charge, to any person obtaining a copy.\n";
    EXPECT_EQ(ReadingOf(line + line + "Â§ 2. Redistribution.\n" + line + line, ReadingSubject::Text),
              ByteReading::Utf8);
    EXPECT_EQ(ReadingOf("Â§ 2", ReadingSubject::Text), ByteReading::Open);
}

// A sign that neither European nor Chinese catalogues hold (£ ± ¥ ½, whose GBK readings 拢 卤 楼 陆
// they hardly hold either) weighs nothing either way: amid long ASCII it is UTF-8 like ©, while
// with few ASCII bytes it stays open, for 楼 beside a number is everyday Chinese.
TEST(TextReadingRule, ASignTheCataloguesNeverHoldIsNoEvidenceForGbk)
{
    const std::string line =
        "The package installs the program, its manual pages and the translations of its "
        "messages into the folders the system reads them from.";
    for (const char* sign : {"£", "±", "¥", "½", "©", "°"}) {
        SCOPED_TRACE(sign);
        EXPECT_EQ(ReadingOf(line + " " + sign + " " + line, ReadingSubject::Text), ByteReading::Utf8);
        EXPECT_EQ(ReadingOf(std::string("Price list, 2024: ") + sign + " " + line + "\n" + line,
                            ReadingSubject::Text),
                  ByteReading::Utf8);
    }
    EXPECT_EQ(ReadingOf(Concatenated("3", "楼"_t.bytes()), ReadingSubject::Text), ByteReading::Open);
    EXPECT_EQ(ReadingOf("Room 3" + std::string("楼"_t.bytes()), ReadingSubject::Text), ByteReading::Open);
}

// A whole text's end is its end: a sign last of all stands amid ASCII there, as it would before a
// line end. A head's last character may be the first of a run of Chinese characters (拢 of 拢共):
// only what stands before it places it, and a head that a long run of ASCII alone would make UTF-8
// stays open. A letter last of all may be what is left of a word in either: "USBĩ" is USB末 in GBK.
TEST(TextReadingRule, AWholeTextsEndIsItsEndAndAHeadsEndMayBeACut)
{
    const std::string line =
        "The package installs the program, its manual pages and the translations of its "
        "messages into the folders the system reads them from, and the price is";
    for (const char* last : {" £", " ±", " ¥", " ½", " 1½", " ©"}) {
        SCOPED_TRACE(last);
        EXPECT_EQ(ReadingOf(line + last, ReadingSubject::Text), ByteReading::Utf8);
        EXPECT_EQ(ReadingOf(line + last + "\n", ReadingSubject::TextHead), ByteReading::Utf8);
    }
    EXPECT_EQ(ReadingOf(line + " £", ReadingSubject::TextHead), ByteReading::Open);
    for (const ReadingSubject subject : {ReadingSubject::Text, ReadingSubject::TextHead})
        EXPECT_EQ(ReadingOf("USB" + std::string("末"_t.bytes()), subject), ByteReading::Open);
}

// A character the end cuts stands where the one before it puts it: Chinese text begins its lines
// with Chinese characters, European text seldom with a letter outside ASCII. "Plik\nż" is as well
// 偶 (偶数) beginning a line of GBK.
TEST(TextReadingRule, ACutCharacterStandsWhereTheOneBeforeItPutsIt)
{
    const std::string letter = "\xC5\xBC";  // ż
    for (const ReadingSubject subject : {ReadingSubject::Text, ReadingSubject::TextHead}) {
        EXPECT_EQ(ReadingOf("Plik\n" + letter, subject), ByteReading::Open);
        EXPECT_EQ(ReadingOf("Plik " + letter, subject), ByteReading::Utf8);
        EXPECT_LT(*WeighedUtf8Margin("Plik\n" + letter, subject),
                  *WeighedUtf8Margin("Plik " + letter, subject) - 0.5);
    }
}

// The ASCII around a lone sign tells more when it holds a long word of prose ("Copyright"): the
// ASCII that Chinese text carries is names, options and abbreviations. A short line of it is UTF-8,
// as a whole text and as a head; GBK beside an option or an abbreviation stays open.
TEST(TextReadingRule, ALongWordOfProseInTheAsciiIsEuropean)
{
    struct Case {
        std::string bytes;
        ReadingSubject subject;
        ByteReading reading;
    };
    const Case cases[] = {
        {"Copyright \xC2\xA9 2001\n", ReadingSubject::Text, ByteReading::Utf8},
        {"Copyright \xC2\xA9 2001", ReadingSubject::TextHead, ByteReading::Utf8},
        {"Copyright \xC2\xA9 2001", ReadingSubject::Text, ByteReading::Utf8},
        // GBK: 写 reads д after an option, 纬 (of 纬度) reads γ after an abbreviation.
        {"      --properties-output     " + "写"_t.bytes(), ReadingSubject::Text, ByteReading::Open},
        {"GPS " + "纬"_t.bytes(), ReadingSubject::Text, ByteReading::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(ReadingOf(c.bytes, c.subject), c.reading);
    }
    // The same sign after ASCII without such a word, or a word in capitals, weighs less.
    const auto margin = [](const std::string& bytes) {
        return *WeighedUtf8Margin(bytes, ReadingSubject::Text);
    };
    EXPECT_GT(margin("Copyright \xC2\xA3 2001\n"), margin("COPYRIGHT \xC2\xA3 2001\n") + 0.5);
    EXPECT_GT(margin("Copyright \xC2\xA9 2001\n"), margin("(C) 2001 \xC2\xA9 2001\n") + 0.5);
}

// A sign European text shows is weighed where European text puts its signs: amid ASCII (© before a
// year and a name), seldom between two letters; a letter where it puts its letters. A sign it never
// shows (a Hebrew ״, GBK 状) stands where any character might: its place says no more.
TEST(TextReadingRule, ASignIsWeighedWhereEuropeanTextPutsItsSigns)
{
    for (const ReadingSubject subject : {ReadingSubject::Text, ReadingSubject::TextHead}) {
        EXPECT_EQ(ReadingOf("\xC2\xA9 2019 Anna Berg", subject), ByteReading::Utf8);
        EXPECT_EQ(ReadingOf("\xC2\xA9, 2008-2013 Anna Berg\n", subject), ByteReading::Utf8);
        EXPECT_EQ(ReadingOf("Anna Berg\nMax Mustermann\n" + "状"_t.bytes(), subject), ByteReading::Open);
    }
}

TEST(SniffMetaCharset, ReadsTheDeclarationOfTheHead)
{
    struct Case {
        const char* html;
        int kind;
    };
    const Case cases[] = {
        {"<head><meta charset=Big5-HKSCS></head>", 3},
        {"<head><meta charset=\"Big5-HKSCS\"></head>", 3},
        {"<head><meta charset='big5'></head>", 2},
        {"<HEAD><meta name=x><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD>",
         1},
        {"<meta charset=utf-8><body>", 1},                         // no head: the whole page counts
        {"<head><title>x</title></head><meta charset=utf-8>", 0},  // outside the head
        {"<head><meta charset=iso-8859-1></head>", 0},
    };
    for (const Case& c : cases) {
        int kind = -1;
        EXPECT_EQ(SniffMetaCharset(Text::FromBytes(c.html, std::strlen(c.html)), kind), c.kind != 0)
            << c.html;
        EXPECT_EQ(kind, c.kind) << c.html;
    }
}

TEST(ReadTextDetectEncoding, DetectsByMarkCharsetAndUtf8Test)
{
    Text decoded;
    EXPECT_EQ(Detect("plain ascii", &decoded), kEncodingPlain);
    EXPECT_EQ(decoded, Text("plain ascii"));
    EXPECT_EQ(Detect("\xE4\xB8\xAD\xE6\x96\x87", &decoded), kEncodingUtf8);
    EXPECT_EQ(decoded, "中文"_t);
    EXPECT_EQ(Detect("\xB0"
                     "A",
                     &decoded),
              kEncodingPlain);
    EXPECT_EQ(Detect("\xEF\xBB\xBF"
                     "a",
                     &decoded),
              kEncodingUtf8);
    EXPECT_EQ(decoded, Text("a"));
    EXPECT_EQ(Detect(std::string("\xFF\xFE"
                                 "a\0",
                                 4),
                     &decoded),
              kEncodingUtf16Le);
    EXPECT_EQ(decoded, Text("a"));
    EXPECT_EQ(Detect(std::string("\xFE\xFF\0a", 4), &decoded), kEncodingUtf16Be);
    EXPECT_EQ(Detect("<head><meta charset=big5></head>", &decoded), kEncodingBig5);
    // Nothing to convert after the mark: the data are taken as they are.
    EXPECT_EQ(Detect("\xEF\xBB\xBF", &decoded), kEncodingPlain);
}

TEST(ReadTextDetectEncoding, GivenEncodingSkipsItsMarkBytes)
{
    Text decoded;
    // Code 3 drops the first two bytes whatever they are.
    EXPECT_EQ(Detect(std::string("x\0a\0b\0", 6), &decoded, kEncodingUtf16Le), kEncodingUtf16Le);
    EXPECT_EQ(decoded, Text("ab"));
    EXPECT_EQ(Detect("\xE4\xB8\xAD", &decoded, kEncodingUtf8), kEncodingUtf8);
    EXPECT_EQ(decoded, "中"_t);
    EXPECT_EQ(Detect("abc", &decoded, 9), kEncodingPlain);
}

TEST(ReadTextDetectEncoding, MissingFileGivesEmptyTextAndLeavesTheCode)
{
    TempDir dir;
    int detected = 42;
    const Text path = Text::FromFsName((dir / "missing.txt").string());
    EXPECT_EQ(ReadTextDetectEncoding(TextSource{path, {}, Text()}, 0, &detected), Text());
    EXPECT_EQ(detected, 42);
}

TEST(Gzip, DecompressesWholeStreamsAndMembers)
{
    const std::string page = "<html>\xE4\xB8\xAD</html>";
    EXPECT_EQ(GzipDecompress(GzipOf(page)), page);
    EXPECT_EQ(GzipDecompress(GzipOf("ab") + GzipOf("cd")), "abcd");
    // Larger than one piece in both directions.
    std::string big;
    for (int i = 0; i < 50000; ++i)
        big += std::to_string(i * 7919 % 10007);
    EXPECT_EQ(GzipDecompress(GzipOf(big)), big);
    Text decoded;
    EXPECT_EQ(Detect(GzipOf(page), &decoded), kEncodingUtf8);
    EXPECT_EQ(decoded, "<html>中</html>"_t);
}

TEST(Gzip, EndsOnTruncatedOrDamagedInput)
{
    std::string big(200000, 'x');
    for (size_t i = 0; i < big.size(); i += 3)
        big[i] = static_cast<char>('a' + i % 23);
    const std::string packed = GzipOf(big);
    const std::string truncated = GzipDecompress(packed.substr(0, packed.size() / 2));
    EXPECT_LT(truncated.size(), big.size());
    EXPECT_EQ(big.compare(0, truncated.size(), truncated), 0);
    std::string damaged = packed;
    damaged[20] = static_cast<char>(damaged[20] ^ 0x55);
    GzipDecompress(damaged);  // must return, whatever came out
    EXPECT_EQ(GzipDecompress("\x1F\x8B"), "");
    EXPECT_EQ(GzipDecompress("not gzip"), "");
}

TEST(Gzip, RefusesOutputBeyondTheLimit)
{
    // 64 MB of zeros compress to about 64 KB: a body like this must not be inflated whole.
    const std::string bomb = GzipOf(std::string(64u << 20, '\0'));
    EXPECT_EQ(GzipDecompress(bomb, 1u << 20), "");
    EXPECT_EQ(GzipDecompress(bomb).size(), 64u << 20);
}

TEST(ReadTextByBom, LabelsByMarkAndDeclaredUtf8InWebPages)
{
    struct Case {
        std::string contents;
        const char* name;
        Text expectedText;
        Text expectedLabel;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF\xE4\xB8\xAD", "a.txt", "中"_t, BomLabelUtf8Signed()},
        {std::string("\xFF\xFE\x2D\x4E", 4), "a.txt", "中"_t, BomLabelUtf16Le()},
        {std::string("\xFE\xFF\x4E\x2D", 4), "a.txt", "中"_t, BomLabelUtf16Be()},
        // A stray byte: only the declaration makes it UTF-8, the stray byte becomes U+FFFD.
        {"<meta charset=UTF-8>\xE4\xB8\xAD\xFF", "a.htm", "<meta charset=UTF-8>中\uFFFD"_t, BomLabelUtf8()},
        {"<meta charset=UTF-8>\xE4\xB8\xAD\xFF", "a.HTM",
         Text::FromBytes("<meta charset=UTF-8>\xE4\xB8\xAD\xFF"), Text()},
        {std::string("ab\0cd", 5), "a.txt", Text("ab"), Text()},
        // No mark: a file that is well-formed UTF-8 is read as UTF-8, four-byte characters too.
        {"\xE4\xB8\xAD \xF0\x9F\x98\x80", "u.txt", "中 😀"_t, BomLabelUtf8()},
        {"\xE4\xB8\xAD\xB0", "broken.txt", Text::FromBytes("\xE4\xB8\xAD\xB0"), Text()},
        {"\xD6\xD0\xCE\xC4", "gbk.txt", "中文"_t, Text()},
        {"ascii only", "a.txt", Text("ascii only"), Text()},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const auto path = dir / c.name;
        WriteFileBytes(path, c.contents);
        Text label("unset");
        BomReadOptions options;
        options.label = &label;
        EXPECT_EQ(ReadTextByBom(Text::FromFsName(path.string()), true, Text(), options), c.expectedText)
            << c.name;
        EXPECT_EQ(label, c.expectedLabel) << c.name;
    }
    Text label("unset");
    BomReadOptions options;
    options.label = &label;
    EXPECT_EQ(ReadTextByBom(Text::FromFsName((dir / "missing").string()), true, Text(), options), Text());
    EXPECT_EQ(label, Text());
}

// A Text made elsewhere (an edit box's lines) is never taken for UTF-8, only a file's own bytes;
// the head of a longer file may end inside a character.
TEST(ReadTextByBom, Utf8TestOnlyOnFileBytes)
{
    const Text gbkMu = Text::FromBytes("\xC4\xBF");  // 目 in GBK, also well-formed UTF-8
    Text label("unset");
    EXPECT_EQ(ReadTextByBom(Text(), false, gbkMu, {.label = &label}), gbkMu);
    EXPECT_EQ(label, Text());

    const std::string emoji = "\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const Text fromFile =
        ReadTextByBom(Text(), false, Text::FromBytes(emoji), {.label = &label, .fileBytes = true});
    EXPECT_EQ(fromFile, "中😀"_t);
    EXPECT_EQ(label, BomLabelUtf8());
    for (size_t cut = 4; cut < emoji.size(); ++cut) {
        const Text head = Text::FromBytes(emoji.substr(0, cut));
        EXPECT_EQ(ReadTextByBom(Text(), false, head, {.label = &label, .fileBytes = true, .cutShort = true}),
                  "中"_t)
            << cut;
        EXPECT_EQ(label, BomLabelUtf8()) << cut;
        // A whole file that ends inside a character is not UTF-8.
        EXPECT_EQ(ReadTextByBom(Text(), false, head, {.label = &label, .fileBytes = true}), head) << cut;
        EXPECT_EQ(label, Text()) << cut;
    }
}

TEST(ReadTextByBom, MaxBytesAndMemoryFile)
{
    const Text chinese = "中文字符测试"_t;
    BomReadOptions cut;
    cut.maxBytes = 9;
    const Text first = ReadTextByBom(Text(), false, chinese, cut);
    EXPECT_EQ(first, chinese.substr(0, 10));  // the character byte 9 falls in is kept whole

    std::unique_ptr<LineFile> file;
    BomReadOptions memory;
    memory.memoryFile = &file;
    EXPECT_EQ(ReadTextByBom(Text(), false, Text("l1\r\nl2"), memory), Text());
    ASSERT_NE(file, nullptr);
    Text line;
    ASSERT_TRUE(file->ReadLine(line));
    EXPECT_EQ(line, Text("l1"));
    memory.wantText = true;
    memory.maxBytes = 3;
    EXPECT_EQ(ReadTextByBom(Text(), false, Text("l1\r\nl2"), memory), Text("l1\r"));
    EXPECT_EQ(file->Offset(), 0);
}
