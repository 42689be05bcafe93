// The reading rule measured on real text (tests/fixtures/text/reading-corpus, made from Debian's
// translations and phrase tables): words of nine languages in UTF-8 stay UTF-8, alone and beside a
// GBK-only name; Chinese phrases in GBK read as GBK; texts of a few bytes are seldom refused and
// GBK texts are never taken for UTF-8. Each test prints its figures.
#include "ReadingCorpusKit.h"
#include "core/text/FsNameText.h"
#include "core/text/TextReadingRule.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

const std::string kCorpus = "text/reading-corpus";

std::vector<std::string> Lines(const std::string& file)
{
    const std::string all = ReadFileBytes(FixturePath(kCorpus + "/" + file));
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return lines;
}

std::vector<std::string> Texts(const std::string& file)
{
    return CorpusTexts(FixturePath(kCorpus + "/" + file));
}

}  // namespace

TEST(TextReadingCorpus, WordsOfNineLanguagesStayUtf8AloneAndBesideAGbkOnlyName)
{
    for (const char* language : {"fr", "de", "es", "pl", "cs", "tr", "ru", "uk", "el"}) {
        int words = 0, misreadAlone = 0, misreadBeside = 0;
        for (const std::string& word : Lines(std::string("words-") + language + ".txt")) {
            if (IsOneLetterName(word)) {
                EXPECT_EQ(FsNameFormOf(word, FolderNaming::Utf8), FsNameForm::Utf8) << word;
                continue;
            }
            ++words;
            misreadAlone += FsNameFormOf(word, FolderNaming::Utf8) != FsNameForm::Utf8;
            misreadBeside += FsNameFormOf(word, FolderNaming::Gbk) != FsNameForm::Utf8;
        }
        std::cout << language << ": " << words << " words, misread alone " << misreadAlone
                  << ", beside a GBK-only name " << misreadBeside << "\n";
        EXPECT_GT(words, 100) << language;
        EXPECT_EQ(misreadAlone, 0) << language;
        EXPECT_EQ(misreadBeside, 0) << language;
    }
}

TEST(TextReadingCorpus, GbkPhrasesReadAsGbk)
{
    int phrases = 0, rightAlone = 0, rightBeside = 0;
    for (const std::string& phrase : Lines("phrases-zh.txt")) {
        const std::string gbk = GbkOf(phrase);
        ++phrases;
        rightAlone += FsNameText(gbk, nullptr, FolderNaming::Utf8) == Text::FromUtf8(phrase);
        rightBeside += FsNameText(gbk, nullptr, FolderNaming::Gbk) == Text::FromUtf8(phrase);
    }
    std::cout << phrases << " phrases, read right alone " << rightAlone << " ("
              << Percent(rightAlone, phrases) << "%), beside a GBK-only name " << rightBeside << " ("
              << Percent(rightBeside, phrases) << "%)\n";
    EXPECT_GT(phrases, 1000);
    EXPECT_GE(Percent(rightAlone, phrases), 99.5);
    EXPECT_GE(Percent(rightBeside, phrases), 99.5);
}

// One character of GB2312 alone often reads as one plausible letter ("а", "é"): those stay UTF-8.
TEST(TextReadingCorpus, SingleGb2312Characters)
{
    int characters = 0, right = 0;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9)
                continue;
            const std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
            ++characters;
            right += FsNameFormOf(gbk) == FsNameForm::Gb18030;
        }
    std::cout << characters << " single characters, read right alone " << right << " ("
              << Percent(right, characters) << "%)\n";
    EXPECT_EQ(characters, 6763);
    EXPECT_GE(Percent(right, characters), 89.0);
}

// Short texts: what 文本 would refuse (open) and what it would take wrongly.
TEST(TextReadingCorpus, ShortTextsAreSeldomRefusedAndGbkIsNotTakenForUtf8)
{
    const std::vector<std::string> chinese = Texts("texts-zh.txt");
    const std::vector<std::string> european = Texts("texts-eu.txt");
    ASSERT_GT(chinese.size(), 100u);
    ASSERT_GT(european.size(), 100u);
    for (const std::size_t size : {4, 6, 8, 12, 16, 32, 64, 256}) {
        struct Tally {
            int texts = 0, open = 0, gbk = 0, utf8 = 0;
            void Add(ByteReading reading)
            {
                ++texts;
                open += reading == ByteReading::Open;
                gbk += reading == ByteReading::Gbk;
                utf8 += reading == ByteReading::Utf8;
            }
        } utf8Chinese, utf8European, gbkChinese;
        for (const std::string& whole : chinese)
            for (const std::string& text : LineStarts(whole)) {
                const std::string asUtf8 = TextHead(text, size, true);
                const std::string asGbk = TextHead(GbkOf(text), size, false);
                if (!IsAsciiText(asUtf8))
                    utf8Chinese.Add(ReadingOf(asUtf8, ReadingSubject::Text));
                if (!IsAsciiText(asGbk))
                    gbkChinese.Add(ReadingOf(asGbk, ReadingSubject::Text));
            }
        // A European text counts only at the lengths it reaches: its tail ("не", "δε") is a text of
        // one or two characters, which is never read on a guess.
        for (const std::string& whole : european)
            for (const std::string& text : LineStarts(whole)) {
                const std::string asUtf8 = TextHead(text, size, true);
                if (!IsAsciiText(asUtf8) && (asUtf8.size() < text.size() || text.size() >= size))
                    utf8European.Add(ReadingOf(asUtf8, ReadingSubject::Text));
            }
        std::cout << size << " bytes: UTF-8 Chinese " << utf8Chinese.texts << " refused " << utf8Chinese.open
                  << " misread " << utf8Chinese.gbk << "; UTF-8 European " << utf8European.texts
                  << " refused " << utf8European.open << " misread " << utf8European.gbk << "; GBK "
                  << gbkChinese.texts << " taken for UTF-8 " << gbkChinese.utf8 << " refused "
                  << gbkChinese.open << "\n";
        SCOPED_TRACE(size);
        EXPECT_EQ(utf8Chinese.gbk + utf8European.gbk, 0);
        if (size >= 6) {
            EXPECT_LE(Percent(utf8Chinese.open, utf8Chinese.texts), 1.0);
        }
        // European texts cut after the first letter of a word ("%s: н", "le paquet «") are left
        // open only where that letter read as GBK is a character Chinese text often uses ("%s: д",
        // 写); a text of a word of two letters ("не") always, which the shortest cuts often are.
        if (size >= 16) {
            EXPECT_LE(Percent(utf8European.open, utf8European.texts), 1.0);
        }
        // What stays unclear in a GBK text of a few bytes is left open, never taken for UTF-8.
        EXPECT_EQ(gbkChinese.utf8, 0);
    }
}
