// The reading rule of texts measured on translation catalogues that none of its tables came from
// (tests/fixtures/text/reading-corpus/heldout.py): sixteen languages in UTF-8 are seldom refused at
// any length, simplified Chinese in GBK is never taken for UTF-8 and traditional Chinese in GBK
// never either, nor a text of one or two Chinese characters; a lone sign in a line of ASCII is
// UTF-8, last of all too. Every text is read as a whole file (文本's run) and as a head (the
// previewer's window). The suite reads the small copies of two held-out sets in
// reading-corpus/heldout and heldout2; heldout.py runs the same tests on the whole catalogues of
// every set (the folder in ZB_READING_HELDOUT) and on files of the machine, in one command:
//   python3 tests/fixtures/text/reading-corpus/heldout.py WORKDIR --all --build build/dev
// Each test prints its table.
#include "ReadingCorpusKit.h"
#include "core/text/TextReadingRule.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSizes[] = {4, 6, 8, 12, 16, 32, 64, 128, 256};

// The folders measured: the one heldout.py names, else the suite's copies of both held-out sets.
std::vector<std::filesystem::path> HeldOutFolders()
{
    if (const char* folder = std::getenv("ZB_READING_HELDOUT"))
        return {folder};
    return {FixturePath("text/reading-corpus/heldout"), FixturePath("text/reading-corpus/heldout2")};
}

std::filesystem::path HeldOutFolder()
{
    return HeldOutFolders().front();
}

thread_local std::filesystem::path measuredFolder;

struct Tally {
    int texts = 0, refused = 0, misread = 0;
    int refusedOfTwoCharactersAtMost = 0;   // of the refused, texts that no reading may guess
    std::vector<std::string> misreadTexts;  // the first few, to be shown
    void Add(const std::string& text, ByteReading reading, ByteReading right)
    {
        ++texts;
        refused += reading == ByteReading::Open;
        refusedOfTwoCharactersAtMost += reading == ByteReading::Open && IsOneOrTwoCharacters(text);
        if (reading != ByteReading::Open && reading != right && ++misread <= 5)
            misreadTexts.push_back(text);
    }
};

// A text cut to a length is read as a whole file (文本's run, whose end is the file's end) and as
// a head (the previewer's window, whose end may cut a word).
struct Tallies {
    std::vector<Tally> whole = std::vector<Tally>(std::size(kSizes));
    std::vector<Tally> head = std::vector<Tally>(std::size(kSizes));
};

// How a language's texts fare at each length. A text is cut to each length from its start and from
// the start of each of its lines; in UTF-8, a text that ends before a length is not counted at it
// (the tail of a text, "©\n", is no text of 256 bytes). GBK texts count at every length they
// reach, their short tails included: the stricter measure for texts that must not be taken for
// UTF-8.
Tallies Measure(const std::string& language, bool inGbk)
{
    Tallies tallies;
    const ByteReading right = inGbk ? ByteReading::Gbk : ByteReading::Utf8;
    for (const std::string& whole : CorpusTexts(measuredFolder / ("texts-" + language + ".txt")))
        for (const std::string& start : LineStarts(whole)) {
            const std::string bytes = inGbk ? GbkOf(start) : start;
            if (inGbk && !FitsGbk(bytes))
                continue;
            for (std::size_t i = 0; i < std::size(kSizes); ++i) {
                const std::string head = TextHead(bytes, kSizes[i], !inGbk);
                const bool endsBefore = head.size() == bytes.size() && head.size() < kSizes[i];
                if (IsAsciiText(head) || (endsBefore && !inGbk))
                    continue;
                tallies.whole[i].Add(head, ReadingOf(head, ReadingSubject::Text), right);
                tallies.head[i].Add(head, ReadingOf(head, ReadingSubject::TextHead), right);
            }
        }
    return tallies;
}

// A row of the share of texts `counted`, at each length.
void PrintRow(const std::string& label, const std::vector<Tally>& tallies, int Tally::*counted)
{
    std::cout << "| " << label << " | " << tallies.back().texts << " |";
    for (const Tally& t : tallies) {
        char cell[32];
        std::snprintf(cell, sizeof cell, " %.2f |", Percent(t.*counted, t.texts));
        std::cout << cell;
    }
    std::cout << "\n";
}

// A table's title and head: its first columns, then a column per length.
void PrintHeader(const char* what, const char* columns = "language | texts", int firstColumns = 2)
{
    std::cout << "\n" << what << "\n| " << columns << " |";
    for (const std::size_t size : kSizes)
        std::cout << " " << size << " |";
    std::cout << "\n|";
    for (std::size_t i = 0; i < firstColumns + std::size(kSizes); ++i)
        std::cout << "---|";
    std::cout << "\n";
}

}  // namespace

TEST(TextReadingHeldOut, Utf8TextsOfSixteenLanguagesAreSeldomRefused)
{
    for (const auto& folder : HeldOutFolders()) {
        measuredFolder = folder;
        SCOPED_TRACE(folder.filename().string());
        std::vector<std::pair<std::string, Tallies>> rows;
        for (const char* language : {"zh_CN", "zh_TW", "ja", "ko", "ru", "uk", "el", "de", "fr", "es", "it",
                                     "pt", "pl", "cs", "tr", "vi"})
            rows.emplace_back(language, Measure(language, false));
        for (const bool whole : {true, false}) {
            PrintHeader(whole ? "UTF-8 texts refused (%), by bytes, as whole files:"
                              : "UTF-8 texts refused (%), by bytes, as heads:");
            for (const auto& [language, tallies] : rows)
                PrintRow(language, whole ? tallies.whole : tallies.head, &Tally::refused);
        }
        // Texts of one or two characters are refused whatever they hold: the share the rest leaves.
        PrintHeader("Of them, texts of one or two characters besides white space (%), as whole files:");
        for (const auto& [language, tallies] : rows)
            PrintRow(language, tallies.whole, &Tally::refusedOfTwoCharactersAtMost);
        PrintHeader("UTF-8 texts read as GBK (%), by bytes, as whole files:");
        for (const auto& [language, tallies] : rows)
            PrintRow(language, tallies.whole, &Tally::misread);
        for (const auto& [language, tallies] : rows) {
            SCOPED_TRACE(language);
            EXPECT_GT(tallies.whole.back().texts, 20);
            for (const std::vector<Tally>* read : {&tallies.whole, &tallies.head})
                for (std::size_t i = 0; i < std::size(kSizes); ++i) {
                    SCOPED_TRACE(kSizes[i]);
                    const Tally& t = (*read)[i];
                    EXPECT_EQ(t.misread, 0);
                    // The suite's small copy holds some hundred texts a language: one text is its grain.
                    if (kSizes[i] >= 16) {
                        EXPECT_LE(t.refused, std::max(1, t.texts / 100));
                    }
                    if (kSizes[i] >= 256) {
                        EXPECT_LE(t.refused, std::max(1, t.texts / 1000));
                    }
                }
        }
    }
}

// Simplified and traditional Chinese in GBK bytes: never taken for UTF-8 in simplified, hardly
// ever in traditional; what a few bytes leave unclear is refused.
TEST(TextReadingHeldOut, ChineseInGbkIsNotTakenForUtf8)
{
    for (const auto& folder : HeldOutFolders()) {
        measuredFolder = folder;
        SCOPED_TRACE(folder.filename().string());
        const Tallies simplified = Measure("zh_CN", true);
        const Tallies traditional = Measure("zh_TW", true);
        for (const bool whole : {true, false}) {
            const auto& ofSimplified = whole ? simplified.whole : simplified.head;
            const auto& ofTraditional = whole ? traditional.whole : traditional.head;
            const char* as = whole ? ", as whole files:" : ", as heads:";
            PrintHeader((std::string("GBK texts taken for UTF-8 (%), by bytes") + as).c_str());
            PrintRow("zh_CN", ofSimplified, &Tally::misread);
            PrintRow("zh_TW", ofTraditional, &Tally::misread);
            PrintHeader((std::string("GBK texts refused (%), by bytes") + as).c_str());
            PrintRow("zh_CN", ofSimplified, &Tally::refused);
            PrintRow("zh_TW", ofTraditional, &Tally::refused);
            for (std::size_t i = 0; i < std::size(kSizes); ++i) {
                SCOPED_TRACE(kSizes[i]);
                EXPECT_GT(ofTraditional[i].texts, 100);
                EXPECT_EQ(ofSimplified[i].misread, 0) << testing::PrintToString(ofSimplified[i].misreadTexts);
                EXPECT_EQ(ofTraditional[i].misread, 0)
                    << testing::PrintToString(ofTraditional[i].misreadTexts);
            }
        }
    }
}

// Real ASCII texts (the English messages of the catalogues) with one sign or accented letter alone
// at the start, after the first word, in the middle, at the end of 200 bytes of ASCII or more, or
// last of all, with no line end after it: as whole files never refused, the signs neither set of
// catalogues holds (£ ± ¥ ½) included. A head whose last character is the sign may have been cut
// inside a word or a run of Chinese characters: how often one is refused is shown, not bounded.
TEST(TextReadingHeldOut, ALoneSignInALineOfAsciiIsUtf8)
{
    int texts = 0, refused = 0, lastOfAll = 0, refusedAsHeads = 0;
    for (const std::string& whole : CorpusTexts(HeldOutFolder() / "texts-en.txt")) {
        if (whole.size() < 200)
            continue;
        for (const std::size_t size : {std::size_t{200}, std::size_t{256}, whole.size()}) {
            const std::string ascii = whole.substr(0, size);
            const std::size_t space = ascii.find(' ');
            const std::size_t middle = ascii.find(' ', ascii.size() / 2);
            for (const char* lone : {"©", "è", "¿", "¡", "°", "é", "£", "±", "¥", "½"}) {
                std::vector<std::string> placed;
                for (const std::size_t at :
                     {std::size_t{0}, space == std::string::npos ? 0 : space + 1,
                      middle == std::string::npos ? ascii.size() : middle + 1, ascii.size()})
                    placed.push_back(ascii.substr(0, at) + lone + " " + ascii.substr(at));
                const std::string last = ascii.substr(0, ascii.find_last_not_of(" \n") + 1) + " " + lone;
                placed.push_back(last);
                for (const std::string& text : placed) {
                    ++texts;
                    const bool open = ReadingOf(text, ReadingSubject::Text) != ByteReading::Utf8;
                    refused += open;
                    if (open && refused <= 5)
                        ADD_FAILURE() << text;
                }
                ++lastOfAll;
                refusedAsHeads += ReadingOf(last, ReadingSubject::TextHead) != ByteReading::Utf8;
            }
        }
    }
    std::cout << texts
              << " ASCII texts with one lone ©, è, ¿, ¡, °, é, £, ±, ¥ or ½, not read as UTF-8: " << refused
              << "; of the " << lastOfAll << " whose last character is the sign, read as heads, "
              << refusedAsHeads << " (" << Percent(refusedAsHeads, lastOfAll) << "%)\n";
    EXPECT_GT(texts, 1000);
    EXPECT_EQ(refused, 0);
}

// Texts of one or two characters (and white space): every character of GBK alone, and every two
// characters that stand side by side in the Chinese texts, in GBK. Their UTF-8 reading is one
// letter or a word of two (谢谢 reads лл, 脌 À) as often as not, and nothing tells them apart: they
// are never taken for UTF-8, as whole files or heads.
TEST(TextReadingHeldOut, TextsOfOneOrTwoCharactersAreNeverTakenForUtf8)
{
    std::vector<std::string> texts;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F)
                texts.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    const std::size_t singles = texts.size();
    std::set<std::string> pairs;
    for (const char* language : {"zh_CN", "zh_TW"})
        for (const std::string& whole :
             CorpusTexts(HeldOutFolder() / ("texts-" + std::string(language) + ".txt"))) {
            const std::string gbk = GbkOf(whole);
            if (!FitsGbk(gbk))
                continue;
            for (std::size_t i = 0; i + 4 <= gbk.size(); ++i)
                if (static_cast<unsigned char>(gbk[i]) >= 0x81) {
                    if (static_cast<unsigned char>(gbk[i + 2]) >= 0x81)
                        pairs.insert(gbk.substr(i, 4));
                    ++i;  // past the character's second byte
                }
        }
    texts.insert(texts.end(), pairs.begin(), pairs.end());
    int taken = 0, examined = 0;
    for (const std::string& bytes : texts)
        for (const char* end : {"", "\n", "\r\n"}) {
            const std::string text = bytes + end;
            ++examined;
            for (const ReadingSubject subject : {ReadingSubject::Text, ReadingSubject::TextHead}) {
                const bool utf8 = ReadingOf(text, subject) == ByteReading::Utf8;
                taken += utf8;
                if (utf8 && taken <= 5)
                    ADD_FAILURE() << testing::PrintToString(text);
            }
        }
    std::cout << singles << " characters of GBK and " << texts.size() - singles
              << " pairs of Chinese characters, alone or with a line end, in GBK (" << examined
              << " texts): taken for UTF-8 " << taken << "\n";
    EXPECT_EQ(taken, 0);
}

// Files of this machine that are UTF-8 with some character outside ASCII (licences, headers,
// documentation), listed by heldout.py; skipped in the suite, whose machine is not measured.
TEST(TextReadingHeldOut, Utf8FilesOfThisMachine)
{
    if (!std::getenv("ZB_READING_HELDOUT"))
        GTEST_SKIP() << "measured by heldout.py";
    std::ifstream list(HeldOutFolder() / "files.txt");
    int files = 0, refused = 0, misread = 0;
    for (std::string path; std::getline(list, path);) {
        const std::string bytes = ReadFileBytes(path);
        const ByteReading reading = ReadingOf(bytes, ReadingSubject::Text);
        ++files;
        refused += reading == ByteReading::Open;
        if (reading == ByteReading::Open)
            std::cout << "refused: " << path << "\n";
        misread += reading == ByteReading::Gbk || reading == ByteReading::Neither;
    }
    std::cout << "\n"
              << files << " UTF-8 files of this machine: refused " << refused << " ("
              << Percent(refused, files) << "%), read as GBK " << misread << "\n";
    EXPECT_LE(Percent(refused, files), 0.5);
}

namespace {

// The margins (log10) by which weighed texts of one kind lie above the bar for UTF-8, at each length.
struct Margins {
    std::vector<std::vector<double>> bySize = std::vector<std::vector<double>>(std::size(kSizes));
    std::vector<std::pair<double, std::string>> highest;  // the texts nearest the bar from below
    void Add(std::size_t size, double margin, const std::string& text)
    {
        bySize[size].push_back(margin);
        if (margin >= 0)
            return;
        highest.emplace_back(margin, text);
        std::sort(highest.begin(), highest.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        if (highest.size() > 5)
            highest.pop_back();
    }
};

Margins MarginsOf(const std::vector<std::string>& languages, bool inGbk, ReadingSubject subject)
{
    Margins margins;
    for (const std::string& language : languages)
        for (const std::string& whole : CorpusTexts(measuredFolder / ("texts-" + language + ".txt")))
            for (const std::string& start : LineStarts(whole)) {
                const std::string bytes = inGbk ? GbkOf(start) : start;
                if (inGbk && !FitsGbk(bytes))
                    continue;
                for (std::size_t i = 0; i < std::size(kSizes); ++i) {
                    const std::string head = TextHead(bytes, kSizes[i], !inGbk);
                    if (!inGbk && head.size() == bytes.size() && head.size() < kSizes[i])
                        continue;
                    if (const std::optional<double> margin = WeighedUtf8Margin(head, subject))
                        margins.Add(i, *margin, head);
                }
            }
    return margins;
}

void PrintMargins(const char* what, const Margins& margins)
{
    PrintHeader(what, "measure", 1);
    const auto row = [&](const char* label, auto cell) {
        std::cout << "| " << label << " |";
        for (const std::vector<double>& of : margins.bySize)
            std::cout << " " << cell(of) << " |";
        std::cout << "\n";
    };
    row("weighed", [](const std::vector<double>& of) { return std::to_string(of.size()); });
    row("highest", [](const std::vector<double>& of) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%.2f", of.empty() ? 0.0 : *std::max_element(of.begin(), of.end()));
        return std::string(of.empty() ? "-" : cell);
    });
    for (const double within : {0.5, 1.0}) {
        const std::string label = "within " + std::to_string(within).substr(0, 3) + " below";
        row(label.c_str(), [&](const std::vector<double>& of) {
            return std::to_string(
                std::count_if(of.begin(), of.end(), [&](double m) { return m < 0 && m >= -within; }));
        });
    }
    std::cout << "nearest the bar from below:";
    for (const auto& [margin, text] : margins.highest) {
        std::string shown;  // one line
        for (const char c : text)
            shown += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
        std::cout << " " << margin << " \"" << shown << "\"";
    }
    std::cout << "\n";
}

}  // namespace

// How far below the bar for UTF-8 the odds of GBK texts stay (the rule's margin), and how far above
// it those of UTF-8 texts: the highest a GBK text reaches at each length, and how many of each lie
// close to the bar. Shown, and a GBK text never reaches it.
TEST(TextReadingHeldOut, MarginsOfGbkTextsBelowTheBar)
{
    for (const auto& folder : HeldOutFolders()) {
        measuredFolder = folder;
        SCOPED_TRACE(folder.filename().string());
        for (const ReadingSubject subject : {ReadingSubject::Text, ReadingSubject::TextHead}) {
            const char* as = subject == ReadingSubject::Text ? "as whole files" : "as heads";
            const Margins gbk = MarginsOf({"zh_CN", "zh_TW"}, true, subject);
            PrintMargins(
                (std::string("Margins (log10 odds above the bar) of GBK texts, ") + as + ":").c_str(), gbk);
            for (const std::vector<double>& of : gbk.bySize)
                for (const double margin : of)
                    EXPECT_LT(margin, 0);
            if (std::getenv("ZB_READING_HELDOUT"))
                PrintMargins(
                    (std::string("Margins of UTF-8 texts of the European languages, ") + as + ":").c_str(),
                    MarginsOf({"ru", "uk", "el", "de", "fr", "es", "it", "pt", "pl", "cs", "tr", "vi"}, false,
                              subject));
        }
    }
}
