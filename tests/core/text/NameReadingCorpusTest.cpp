// How names are read, measured on real names (tests/fixtures/text/name-corpus: a sample of the
// held-out corpus of scripts/gen/name_reading_corpus.py, or the whole of a corpus that
// ZB_NAME_READING_CORPUS names): UTF-8 names of sixteen languages and names with emoji stay UTF-8
// alone and beside a GBK-only name; Chinese phrases and single characters in GBK bytes read as GBK
// in a folder of GBK names. Each test prints its figures as "row|..." lines, which
// scripts/gen/name_reading_table.py gathers into the corpus README's table.
#include "ReadingCorpusKit.h"
#include "core/text/CharCategory.h"
#include "core/text/CharLength.h"
#include "core/text/FsNameText.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::filesystem::path CorpusFolder()
{
    if (const char* folder = std::getenv("ZB_NAME_READING_CORPUS"); folder && *folder)
        return folder;
    return FixturePath("text/name-corpus");
}

std::vector<std::string> Lines(const std::string& file)
{
    const std::string all = ReadFileBytes(CorpusFolder() / file);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return lines;
}

// A name whose one letter is outside ASCII, of any width ("в", "3-й", "高：", "~1창~2"): its bytes
// read as one GBK character or two just as well, and a folder of GBK names may read them so.
bool IsOneLetterNameOfAnyWidth(const std::string& name)
{
    int letters = 0, asciiLetters = 0;
    for (std::size_t at = 0; at < name.size();) {
        const CharKind kind = ClassifyChar(NextUtf8CodePoint(name, at)).kind;
        letters += kind == CharKind::Letter;
        asciiLetters += kind == CharKind::AsciiLetter;
    }
    return letters == 1 && asciiLetters == 0;
}

// The names of a folder of GBK names: an archive from a Chinese Windows system holds a handful at
// least. The names are dealt into folders of this many, in an order shuffled once, and each folder's
// naming is found as the program finds it (FolderNamingScan): a folder of GBK names where it holds
// several GBK-only names and no name read as UTF-8 on strong evidence of its own.
constexpr std::size_t kNamesInAGbkFolder = 8;

struct Tally {
    int names = 0, misreadAlone = 0, misreadBeside = 0;
    int oneLetterNames = 0, oneLetterMisreadBeside = 0;
    // Names of any length that a folder of GBK names reads as GBK: reported, as the cost of that reading.
    int misreadInGbkNames = 0;
    int misreadInGbkFolder = 0;
};

// UTF-8 names that must read as UTF-8 in a folder of UTF-8 names and in one beside a GBK-only name;
// names of one letter are counted apart.
Tally Utf8Names(const std::string& file)
{
    Tally tally;
    for (const std::string& name : Lines(file)) {
        tally.misreadInGbkNames += FsNameFormOf(name, FolderNaming::GbkNames) != FsNameForm::Utf8;
        if (IsOneLetterNameOfAnyWidth(name)) {
            ++tally.oneLetterNames;
            const bool beside = FsNameFormOf(name, FolderNaming::Gbk) != FsNameForm::Utf8;
            tally.oneLetterMisreadBeside += beside;
            if (beside && std::getenv("ZB_NAME_READING_SHOW"))
                std::cout << "misread|" << file << "|one letter|" << name << "\n";
            continue;
        }
        ++tally.names;
        const bool alone = FsNameFormOf(name, FolderNaming::Utf8) != FsNameForm::Utf8;
        const bool beside = FsNameFormOf(name, FolderNaming::Gbk) != FsNameForm::Utf8;
        tally.misreadAlone += alone;
        tally.misreadBeside += beside;
        if (beside && std::getenv("ZB_NAME_READING_SHOW"))
            std::cout << "misread|" << file << "|" << name << "\n";
    }
    std::cout << "row|" << file << "|" << tally.names << "|" << tally.misreadAlone << "|"
              << tally.misreadBeside << "|" << tally.oneLetterNames << "|" << tally.oneLetterMisreadBeside
              << "|" << tally.misreadInGbkNames << "\n";
    return tally;
}

// GBK names that must read as GBK in a folder beside a GBK-only name, and in a folder of several
// GBK names (each read in the naming that its folder's names make); reported, alone.
Tally GbkNames(const std::string& label, const std::vector<std::string>& utf8Names)
{
    Tally tally;
    for (const std::string& name : utf8Names) {
        const Text right = Text::FromUtf8(name);
        const std::string gbk = right.bytes();
        ++tally.names;
        tally.misreadAlone += FsNameText(gbk, nullptr, FolderNaming::Utf8) != right;
        const bool beside = FsNameText(gbk, nullptr, FolderNaming::Gbk) != right;
        tally.misreadBeside += beside;
        if (beside && std::getenv("ZB_NAME_READING_SHOW"))
            std::cout << "misread|" << label << "|" << name << "\n";
    }
    std::vector<std::string> shuffled = utf8Names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(20261217));
    for (std::size_t first = 0; first < shuffled.size(); first += kNamesInAGbkFolder) {
        const std::size_t end = std::min(shuffled.size(), first + kNamesInAGbkFolder);
        FolderNamingScan scan;
        for (std::size_t i = first; i < end; ++i)
            scan.Add(Text::FromUtf8(shuffled[i]).bytes());
        for (std::size_t i = first; i < end; ++i) {
            const Text right = Text::FromUtf8(shuffled[i]);
            const bool misread = FsNameText(right.bytes(), nullptr, scan.Result()) != right;
            tally.misreadInGbkFolder += misread;
            if (misread && std::getenv("ZB_NAME_READING_SHOW"))
                std::cout << "misread in a GBK folder|" << label << "|" << shuffled[i]
                          << (scan.Result() == FolderNaming::GbkNames ? "|of GBK names" : "|beside GBK names")
                          << "\n";
        }
    }
    std::cout << "row|" << label << "|" << tally.names << "|" << tally.misreadAlone << "|"
              << tally.misreadBeside << "|" << tally.misreadInGbkFolder << "\n";
    return tally;
}

}  // namespace

// The sixteen languages of the test suite's sample and Kyrgyz, and in the whole corpora more (ar, he,
// hi, kk, ...).
TEST(NameReadingCorpus, Utf8NamesOfEveryLanguageStayUtf8BesideAGbkOnlyName)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder())) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("names-"))
            files.insert(file);
    }
    std::map<std::string, Tally> tallies;
    for (const std::string& file : files) {
        const Tally tally = tallies[file] = Utf8Names(file);
        SCOPED_TRACE(file);
        EXPECT_LE(Percent(tally.misreadBeside, tally.names), 0.01);
        EXPECT_LE(tally.misreadAlone, tally.misreadBeside);
    }
    for (const char* language : {"zh_CN", "zh_TW", "ja", "ko", "ru", "uk", "el", "de", "fr", "es", "it", "pt",
                                 "pl", "cs", "tr", "vi", "ky"})
        EXPECT_GT(tallies[std::string("names-") + language + ".txt"].names, 50) << language;
    const Tally real = Utf8Names("real-names.txt");
    EXPECT_EQ(real.misreadBeside, 0);
}

// A sign of Latin-1 between letters or digits: 10×11, 2×Blocklänge, n°2, cel·la.
TEST(NameReadingCorpus, NamesWithASignBetweenLettersStayUtf8BesideAGbkOnlyName)
{
    const Tally tally = Utf8Names("sign-names.txt");
    EXPECT_GT(tally.names, 20);
    EXPECT_LE(Percent(tally.misreadBeside, tally.names), 0.01);
    EXPECT_LE(tally.misreadAlone, tally.misreadBeside);
}

TEST(NameReadingCorpus, NamesWithEmojiAreNeverMisread)
{
    const Tally tally = Utf8Names("emoji-names.txt");
    EXPECT_GT(tally.names, 1000);
    EXPECT_EQ(tally.misreadAlone, 0);
    EXPECT_EQ(tally.misreadBeside, 0);
}

TEST(NameReadingCorpus, GbkPhrasesReadAsGbkBesideAGbkOnlyName)
{
    const Tally simplified = GbkNames("phrases-zh_CN.txt", Lines("phrases-zh_CN.txt"));
    EXPECT_GT(simplified.names, 1000);
    EXPECT_GE(100.0 - Percent(simplified.misreadBeside, simplified.names), 99.95);
    EXPECT_GE(100.0 - Percent(simplified.misreadAlone, simplified.names), 99.5);
    // Traditional characters in GBK bytes: names from a Chinese Windows set to traditional script.
    const Tally traditional = GbkNames("phrases-zh_TW.txt", Lines("phrases-zh_TW.txt"));
    EXPECT_GT(traditional.names, 1000);
    EXPECT_GE(100.0 - Percent(traditional.misreadBeside, traditional.names), 99.95);
}

// Chinese beside ASCII letters: "视讯 DVD.mp4", "啟用 USB 裝置".
TEST(NameReadingCorpus, GbkPhrasesWithAsciiLettersReadAsGbkBesideAGbkOnlyName)
{
    for (const char* file : {"ascii-phrases-zh_CN.txt", "ascii-phrases-zh_TW.txt"}) {
        const Tally tally = GbkNames(file, Lines(file));
        SCOPED_TRACE(file);
        EXPECT_GT(tally.names, 1000);
        EXPECT_GE(100.0 - Percent(tally.misreadBeside, tally.names), 99.95);
    }
}

// The names of the Chinese translations that GBK can hold, in GBK: "2 位", "WinRAR 2位", "PIN 碼：".
TEST(NameReadingCorpus, ChineseNamesInGbkReadAsGbkBesideAGbkOnlyName)
{
    const Tally simplified = GbkNames("gbk-names-zh_CN.txt", Lines("gbk-names-zh_CN.txt"));
    EXPECT_GT(simplified.names, 500);
    EXPECT_GE(100.0 - Percent(simplified.misreadBeside, simplified.names), 99.99);
    EXPECT_GE(100.0 - Percent(simplified.misreadInGbkFolder, simplified.names), 99.99);
    const Tally traditional = GbkNames("gbk-names-zh_TW.txt", Lines("gbk-names-zh_TW.txt"));
    EXPECT_GT(traditional.names, 500);
    EXPECT_GE(100.0 - Percent(traditional.misreadBeside, traditional.names), 99.95);
    EXPECT_GE(100.0 - Percent(traditional.misreadInGbkFolder, traditional.names), 99.95);
}

// One GB2312 character alone is a name too (漏.txt); its bytes often read as one UTF-8 letter or sign.
TEST(NameReadingCorpus, SingleGb2312CharactersReadAsGbkBesideAGbkOnlyName)
{
    std::vector<std::string> characters;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9)
                continue;
            characters.push_back(
                Text::FromBytes(std::string{static_cast<char>(lead), static_cast<char>(trail)})
                    .TryToUtf8()
                    .value() +
                ".txt");
        }
    const Tally tally = GbkNames("single GB2312 characters", characters);
    EXPECT_EQ(tally.names, 6763);
    EXPECT_GE(100.0 - Percent(tally.misreadBeside, tally.names), 99.0);
    // In folders of them, a folder of GBK names, those whose bytes are a letter or sign alone read right
    // too: that evidence is weak.
    EXPECT_GE(100.0 - Percent(tally.misreadInGbkFolder, tally.names), 99.99);
    EXPECT_GE(100.0 - Percent(tally.misreadAlone, tally.names), 89.0);
}
