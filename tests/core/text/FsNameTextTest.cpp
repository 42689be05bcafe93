// The Text of names and paths that the file system holds: UTF-8, GBK bytes read as GB18030, and
// bytes that are neither.
#include "core/text/FsNameText.h"

#include "core/text/CharLength.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <optional>

TEST(FsNameText, ReadsUtf8ThenGb18030ThenShowsQuestionMarks)
{
    struct Case {
        std::string bytes;
        Text text;
        FsNameForm form;
        bool exact;
    };
    const Case cases[] = {
        {"plain.txt", Text("plain.txt"), FsNameForm::Utf8, true},
        {"测试 😀.txt", "测试 😀.txt"_t, FsNameForm::Utf8, true},
        {"\xB2\xE2\xCA\xD4.txt", "测试.txt"_t, FsNameForm::Gb18030, false},  // GBK bytes
        {"\x94\x39\xFC\x36.txt", "😀.txt"_t, FsNameForm::Gb18030, false},     // four GB18030 bytes
        {"\xB2\xE2\xFF.txt", Text("???.txt"), FsNameForm::Lossy, false},
        {"caf\xE9.txt", Text("caf?.txt"), FsNameForm::Lossy, false},  // Latin-1 before a dot
    };
    for (const Case& c : cases) {
        bool exact = !c.exact;
        EXPECT_EQ(FsNameText(c.bytes, &exact), c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(exact, c.exact) << testing::PrintToString(c.bytes);
        EXPECT_EQ(FsNameFormOf(c.bytes), c.form) << testing::PrintToString(c.bytes);
        EXPECT_EQ(FsNameNote(c.bytes).empty(), c.form == FsNameForm::Utf8) << testing::PrintToString(c.bytes);
    }
}

TEST(FsNameText, PathsAreReadNameByName)
{
    // A GBK folder inside UTF-8 folders: read as one run, the UTF-8 bytes would turn to GB18030
    // mojibake too.
    EXPECT_EQ(FsPathText("/home/中文/\xB2\xE2\xCA\xD4/a.txt"), "/home/中文/测试/a.txt"_t);
    EXPECT_EQ(FsPathText("/home/中文"), "/home/中文"_t);
    EXPECT_EQ(FsPathText("/"), Text("/"));
    EXPECT_EQ(FsPathText("/a\xFF/b"), Text("/a?/b"));
}

// GBK names whose UTF-8 reading is implausible are GBK in any folder; a folder that holds a
// GBK-only name decides only what the reading rule leaves open, never a plausible UTF-8 name.
TEST(FsNameText, AFolderDecidesOnlyWhatTheReadingRuleLeavesOpen)
{
    const std::string unknownGbk = "\xCE\xB4\xD6\xAA.mp3";  // 未知.mp3 in GBK: valid UTF-8 too ("δ֪.mp3")
    const std::string floorGbk = "\xC2\xA5.txt";            // 楼.txt in GBK: "¥.txt" as UTF-8
    const std::string testGbk = "\xB2\xE2\xCA\xD4.txt";     // 测试.txt in GBK: not UTF-8
    // 坦蕩 in GBK reads "̹ʎ" as UTF-8, implausible; but 蕩 is no GB2312 character: left open.
    const std::string openGbk = "\xCC\xB9\xCA\x8E.txt";

    // Only a name that is GBK and not UTF-8 makes a GBK folder; several, and no name read as UTF-8 on
    // strong evidence of its own (a living word of three letters or more), a folder of GBK names.
    const std::string manualGbk = "说明文档.doc"_t.bytes();  // not UTF-8
    const std::string photoGbk = "照片 2024.jpg"_t.bytes();  // not UTF-8
    const std::string lowerGbk = "小写.txt"_t.bytes();       // "Сд.txt": a word of two letters, weak
    struct Folder {
        const char* label;
        std::vector<std::string> names;
        FolderNaming naming;
    };
    const Folder folders[] = {
        {"GBK names beside one that is not UTF-8",
         {"a.txt", unknownGbk, floorGbk, testGbk},
         FolderNaming::Gbk},
        {"GBK names that all read as UTF-8", {unknownGbk, floorGbk, openGbk}, FolderNaming::Utf8},
        {"UTF-8 and unreadable names", {"café.txt", "中文.txt", "caf\xE9\xFF"}, FolderNaming::Utf8},
        {"GBK names and weak UTF-8 readings",
         {"a.txt", testGbk, lowerGbk, manualGbk, floorGbk, photoGbk},
         FolderNaming::GbkNames},
        {"GBK names beside a UTF-8 word",
         {testGbk, manualGbk, photoGbk, lowerGbk, "café.txt"},
         FolderNaming::Gbk},
        {"a stray GBK name among weak UTF-8 readings",
         {"a.txt", lowerGbk, testGbk, "è.txt"},
         FolderNaming::Gbk},
    };
    for (const Folder& folder : folders) {
        FolderNamingScan scan;
        for (const std::string& name : folder.names)
            scan.Add(name);
        EXPECT_EQ(scan.Result(), folder.naming) << folder.label;
    }

    struct Case {
        std::string bytes;
        Text alone;
        Text besideGbk;
        // In a folder of GBK names, where that differs from besideGbk: a UTF-8 reading that rests on
        // weak evidence only (one or two characters of two bytes) reads as GBK there.
        std::optional<Text> inGbkNames = std::nullopt;
    };
    const Case cases[] = {
        {unknownGbk, "未知.mp3"_t, "未知.mp3"_t},
        // A lone sign of Latin-1 stays UTF-8, though its bytes are one GB2312 character (楼, 陆, 漏),
        // but for a folder of GBK names.
        {floorGbk, "¥.txt"_t, "¥.txt"_t, "楼.txt"_t},
        {"½.txt", "½.txt"_t, "½.txt"_t, "陆.txt"_t},
        {"©", "©"_t, "©"_t, "漏"_t},
        {"n°.txt", "n°.txt"_t, "n°.txt"_t, "n掳.txt"_t},
        // So does a spacing modifier alone, whose bytes are no GB2312 character (藲): in any folder.
        {"˚", "˚"_t, "˚"_t},
        {"ˆ.txt", "ˆ.txt"_t, "ˆ.txt"_t},
        // Emoji and other characters of four bytes in plane 1: their GBK reading is made of
        // characters no Chinese name holds (馃榾).
        {"emoji😀é.txt", "emoji😀é.txt"_t, "emoji😀é.txt"_t},
        {"naïve😀.txt", "naïve😀.txt"_t, "naïve😀.txt"_t},
        {"☹️.txt", "☹️.txt"_t, "☹️.txt"_t},
        // A plausible reading without a word of its own ("ҽҩ" is 医药, "д" 写, "𩷢" of four bytes
        // 皓发, all GB2312) is left to the folder.
        {"\xD2\xBD\xD2\xA9.mp3", "ҽҩ.mp3"_t, "医药.mp3"_t},
        {"\xD0\xB4.txt", "д.txt"_t, "写.txt"_t},
        // ... but for a letter alone that is a word far more often than its GBK reading is a Chinese
        // character (猫, 胁, 泄 are rare; 写 is common), which only a folder of GBK names outweighs.
        {"\xC3\xA8.txt", "è.txt"_t, "è.txt"_t, "猫.txt"_t},
        {"в.txt", "в.txt"_t, "в.txt"_t, "胁.txt"_t},
        {"3-й", "3-й"_t, "3-й"_t, "3-泄"_t},
        {"н.е", "н.е"_t, "н.е"_t, "薪.械"_t},
        // Traditional characters weigh as simplified ones: 詳見 reads "ԔҊ"; "»Ж«" (禄袞芦) is a word
        // between guillemets and stays.
        {"\xD4\x94\xD2\x8A", "ԔҊ"_t, "詳見"_t},
        {"»Ж«", "»Ж«"_t, "»Ж«"_t},
        // Guillemets and Spanish marks that pair stay UTF-8 in a folder of GBK names too; a lone one
        // among ASCII words does not (芦 in GBK).
        {"modello «%2».txt", "modello «%2».txt"_t, "modello «%2».txt"_t},
        {"¿Desea?.txt", "¿Desea?.txt"_t, "¿Desea?.txt"_t},
        {"modello «%2.txt", "modello «%2.txt"_t, "modello «%2.txt"_t, "modello 芦%2.txt"_t},
        {"\xF0\xA9\xB7\xA2", "𩷢"_t, "皓发"_t},
        {testGbk, "测试.txt"_t, "测试.txt"_t},
        {"\xD2\xBB\xCC\xA8", "一台"_t, "一台"_t},              // "һ̨": a mark on a letter that takes none
        {"\xCE\xAA\xC4\xBF\xC2\xBC", "为目录"_t, "为目录"_t},  // "ΪĿ¼": Greek, Latin and a sign
        {openGbk, "̹ʎ.txt"_t, "坦蕩.txt"_t},
        // Plausible UTF-8 stays, whatever its GBK reading (caf茅, l铆neas, 褔邪褋).
        {"café.txt", "café.txt"_t, "café.txt"_t},
        {"líneas", "líneas"_t, "líneas"_t},
        {"час", "час"_t, "час"_t},
        {"Москва.txt", "Москва.txt"_t, "Москва.txt"_t},
        {"Beyoncé", "Beyoncé"_t, "Beyoncé"_t},
        {"Motörhead", "Motörhead"_t, "Motörhead"_t},
        {"Người.txt", "Người.txt"_t, "Người.txt"_t},
        {"C'è.txt", "C'è.txt"_t, "C'è.txt"_t, "C'猫.txt"_t},
        {"cafe\xCC\x81.txt", "cafe\u0301.txt"_t, "cafe\u0301.txt"_t},  // decomposed é
        {"¥100.txt", "¥100.txt"_t, "¥100.txt"_t, "楼100.txt"_t},
        // Arabic script's signs of numbers (侏 佾 佻 in GBK) stand as Latin-1's do: between digits
        // and beside them, or alone.
        {"١٫٥.txt", "١٫٥.txt"_t, "١٫٥.txt"_t},
        {"٥٠٪.txt", "٥٠٪.txt"_t, "٥٠٪.txt"_t},
        {"100٪.txt", "100٪.txt"_t, "100٪.txt"_t, "100侏.txt"_t},
        {"Arabic (٫).txt", "Arabic (٫).txt"_t, "Arabic (٫).txt"_t, "Arabic (佾).txt"_t},
        // A living word inside a word that a sign breaks (a micro sign typed for μ, × before a
        // word, a tonos after one): implausible as a whole, but GBK outside GB2312 makes no such run.
        {"Πρόγραµµα.txt", "Πρόγραµµα.txt"_t, "Πρόγραµµα.txt"_t},
        {"3×Größe.png", "3×Größe.png"_t, "3×Größe.png"_t},
        {"λέξη΄.txt", "λέξη΄.txt"_t, "λέξη΄.txt"_t},
        // The micro sign goes with a letter of any script, as units write it (µΩ, 碌惟 in GBK): a
        // unit against a number is weak evidence, one beside more of them strong.
        {"10µΩ", "10µΩ"_t, "10µΩ"_t, "10碌惟"_t},
        {"Ohm;µΩ;uΩ.txt", "Ohm;µΩ;uΩ.txt"_t, "Ohm;µΩ;uΩ.txt"_t},
        // The katakana middle dot parts words of any script, as a middle dot does.
        {"Dnes・Zítra.txt", "Dnes・Zítra.txt"_t, "Dnes・Zítra.txt"_t},
        {"Σήμερα・Αύριο.txt", "Σήμερα・Αύριο.txt"_t, "Σήμερα・Αύριο.txt"_t},
        {"中文.txt", "中文.txt"_t, "中文.txt"_t},
        {"plain.txt", Text("plain.txt"), Text("plain.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const Text inGbkNames = c.inGbkNames.value_or(c.besideGbk);
        for (const FolderNaming naming : {FolderNaming::Utf8, FolderNaming::Gbk, FolderNaming::GbkNames}) {
            const Text expected = naming == FolderNaming::Utf8  ? c.alone
                                  : naming == FolderNaming::Gbk ? c.besideGbk
                                                                : inGbkNames;
            const bool asUtf8 = expected.TryToUtf8() == c.bytes;
            bool exact = !asUtf8;
            EXPECT_EQ(FsNameText(c.bytes, &exact, naming), expected);
            EXPECT_EQ(exact, asUtf8);
            EXPECT_EQ(FsNameFormOf(c.bytes, naming), asUtf8 ? FsNameForm::Utf8 : FsNameForm::Gb18030);
            EXPECT_EQ(FsNameNote(c.bytes, naming), asUtf8 ? Text() : "名称编码：GB18030（不是 UTF-8）"_t);
        }
        EXPECT_EQ(NameReadingWaitsOnFolder(c.bytes), c.alone != c.besideGbk || c.alone != inGbkNames);
    }
    // A path reads each name by the rule too.
    EXPECT_EQ(FsPathText("/music/" + unknownGbk), "/music/未知.mp3"_t);
}

// A sign of Latin-1 between letters or digits is UTF-8 in any folder, and Chinese in GBK bytes
// beside ASCII letters is GBK in a GBK folder, simplified or traditional.
TEST(FsNameText, SignsBetweenLettersStayAndChineseBesideAsciiLettersReadsAsGbk)
{
    const char* const utf8Names[] = {
        "A×B.txt",
        "10×11.png",
        "1920×1080 截图.png",
        "%d×%d",
        "2÷3.txt",
        "۱۰×۱۱",
        "cel·la.txt",
        "AB×6",
        "Benutzerdefiniert A×A",
        "n°2.txt",
        // Living words and Latin letters against ASCII ones, units and symbols, guillemets.
        "IСвободно",
        "FILTER设为",
        "Magɨyi",
        "Māhārāṣṭri",
        "nº",
        "Aν",
        "»Ж«",
        "Voyage à Paris.txt",
        // Chinese in UTF-8 whose GBK reading is of rare characters, or mixes the two scripts
        // ("PIN 碼：" reads PIN 纰硷細 in GBK); a no-break space, which GBK reads as 聽.
        "PIN 碼：.txt",
        "名称：",
        "价格：.xls",
        "50\u00A0%.txt",
        "Total\u00A0: 3",
        // Short words of Central Asian languages (GBK reads them 泻萤锌, 也邪屑, 曳芯懈).
        "көп",
        "Ҳам.txt",
        "ҷои",
        "ï»¿Nicht",  // a byte-order mark before a word
        // A ring above typed as a degree sign, a letterlike symbol, a unit's power: no GB2312
        // character's bytes, or a sign beside a letter.
        "25˚C.txt",
        "Imgur™에",
        "50 м².pdf",
        "ˆx",
        // A modifier letter against an ASCII digit whose GBK reading is rare in names (屎): an
        // inch sign.
        "27ʺ.png",
        // Chinese words in UTF-8 beside a sign, whose GBK reading is of rare characters outside
        // GB2312 (陆灏忔檪, 闊虫▊卤).
        "½小時.mp4",
        "音樂±.txt",
        // Two letters joined by a hyphen are written as one word: an abbreviation (效-斜), and so are
        // two a menu's access key parts (魏&蔚: "Σε", 韦&喂: "Τι"). So is a
        // letter before a full stop and a space (纬. 1900), and letters of one script joined by full
        // stops (卸.写, 写.屑.薪).
        "Ч-б.png",
        "Σ&ε.txt",
        "Τ&ι",
        "(γ. 1900).txt",
        "ж.д",
        "д.м.н.pdf",
        // Words of two letters, whose GBK readings are rare as Chinese words (写邪, 薪邪, 写写).
        "да.txt",
        "на",
        "дд.мм.гггг",
    };
    for (const char* name : utf8Names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FsNameFormOf(name, FolderNaming::Utf8), FsNameForm::Utf8);
        EXPECT_EQ(FsNameFormOf(name, FolderNaming::Gbk), FsNameForm::Utf8);
    }
    // Their UTF-8 readings: "ҕӍ DVD.mp4", "늝{.txt", "朽Y(copy).pdf", "퓴a", "EFI ϵͳ", "ϵͳtask.jpg",
    // "һЩ-Che", "Alice ǰ̨", "loginͨѶ.txt".
    const Text gbkNames[] = {
        "視訊 DVD.mp4"_t,
        "電漿.txt"_t,
        "鏈結(copy).pdf"_t,
        "頁碼"_t,
        "EFI 系统"_t,
        "系统task.jpg"_t,
        "一些-Che"_t,
        "Alice 前台"_t,
        "login通讯.txt"_t,
        "詳見(SunOS).pdf"_t,
        "冒號"_t,
        "試試SCO2.zip"_t,
        "一些"_t,  // "һЩ": a capital after a small letter
        "也要"_t,  // "ҲҪ": a Tajik letter beside a Bashkir one
        // A Chinese character against a number, as names write it: "Office 32λ.iso" in UTF-8.
        "Office 32位.iso"_t,
        "8位.bmp"_t,
        "2位.txt"_t,
        // ... or a common one whose bytes are a modifier letter: "10ʱ.txt" in UTF-8.
        "10时.txt"_t,
        // A Chinese word against ASCII letters whose bytes are two odd Latin letters: "Javaȱʧ".
        "Java缺失.txt"_t,
        // Two everyday characters whose bytes are a word of two letters no language writes: "ιι",
        // "ҶҶ" in UTF-8.
        "喂喂.mp3"_t,
        "叶叶"_t,
        // ... also where GBK reads them outside GB2312: "Λρ".
        "螞蟻"_t,
    };
    for (const Text& name : gbkNames) {
        const std::string bytes = name.bytes();
        SCOPED_TRACE(name.TryToUtf8().value());
        ASSERT_TRUE(IsWellFormedUtf8(bytes));  // else no reading is in doubt
        EXPECT_EQ(FsNameText(bytes, nullptr, FolderNaming::Gbk), name);
        EXPECT_TRUE(NameReadingWaitsOnFolder(bytes));
    }
}
