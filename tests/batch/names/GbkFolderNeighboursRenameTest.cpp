// A rename in a folder of GBK names, on disk: the names beside a GBK-only one whose bytes are valid
// UTF-8 too are shown as they read there (a × between letters as ×, Chinese in UTF-8 as itself,
// traditional Chinese in GBK, a Chinese character against a number and an everyday Chinese word
// as Chinese, not as the letters its bytes make in UTF-8; an inch sign against a number and a sign
// beside Chinese in UTF-8 as themselves, a letter alone beside ASCII letters as itself where it
// stands so more often than its GBK reading or where that reading is a character names seldom hold,
// a word with a letter of another script in it where its GBK reading is of such characters), a
// rule's new name is written in UTF-8 from that reading, and a name the rule leaves as it was keeps
// its bytes.
#include "batch/run/RunBatch.h"
#include "core/text/CharLength.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

struct Item {
    std::string bytes;  // on disk
    Text shown;         // as the list shows it
};

// The folder's items: one name that is GBK and not UTF-8 makes it a GBK folder; the others are
// valid UTF-8, whatever they were written in.
std::vector<Item> Items()
{
    const auto gbk = [](const Text& name) { return Item{name.bytes(), name}; };
    const auto utf8 = [](const char* name) { return Item{name, Text::FromUtf8(name)}; };
    return {
        gbk("测试.txt"_t),  // GBK only
        utf8("A×B.txt"),
        utf8("1920×1080.png"),
        utf8("n°2.txt"),
        utf8("café.txt"),
        utf8("Москва.txt"),
        gbk("視訊 DVD.mp4"_t),    // "ҕӍ DVD.mp4" in UTF-8
        gbk("電漿.txt"_t),        // "늝{.txt"
        gbk("EFI 系统.txt"_t),    // "EFI ϵͳ.txt"
        gbk("鏈結(copy).pdf"_t),  // "朽Y(copy).pdf"
        // Chinese in UTF-8 whose GBK reading is of rare characters of both scripts (纰硷細), and a
        // no-break space, which GBK reads as 聽.
        utf8("价格：.xls"),
        utf8("PIN 碼：.txt"),
        utf8("50\u00A0%.txt"),
        utf8("Prix\u00A0: 3.pdf"),
        // A Chinese character against a number: "Office 32λ.iso", "8λ.bmp", "16ʱ.log" in UTF-8.
        gbk("Office 32位.iso"_t),
        gbk("8位.bmp"_t),
        gbk("16时.log"_t),
        gbk("Log缺失.txt"_t),  // "Logȱʧ.txt": two odd Latin letters together
        // An everyday Chinese word, outside GB2312, whose bytes are a word of two letters that no
        // language writes: "Λρ.png".
        gbk("螞蟻.png"_t),
        // A modifier letter against a digit whose GBK reading is a character names seldom hold
        // (19屎), and Chinese words in UTF-8 beside a sign whose GBK reading is of rare characters
        // outside GB2312 (录瑕栫獥, 鐩哥墖卤).
        utf8("19ʺ.bmp"),
        utf8("¼視窗.png"),
        utf8("相片±.jpg"),
        // Two letters joined by a hyphen or a full stop, abbreviations (效-斜, 卸.写 in GBK).
        utf8("Ч-б Kodak.jpg"),
        utf8("ж.д.txt"),
        // A letter standing alone beside ASCII letters where it stands so more often than its GBK
        // reading does in Chinese names (GLib-斋, A 谐).
        utf8("GLib-ի.txt"),
        utf8("A г.pdf"),
        // A letter standing alone among ASCII words whose GBK reading names seldom hold (R2 47 惟),
        // and one whose GBK reading names write ("Linux д.txt" in UTF-8).
        utf8("R2 47 Ω.txt"),
        gbk("Linux 写.txt"_t),
        // A living word with a letter of another script in it, a stress mark typed on a Latin á,
        // whose GBK reading is of characters names seldom hold (锌懈褋谩褌械谢褜).
        utf8("писáтель.doc"),
    };
}

class GbkFolderNeighboursRename : public testing::Test {
protected:
    GbkFolderNeighboursRename()
    {
        fs::create_directories(folder);
        for (const Item& item : Items())
            Write(folder / item.bytes, item.bytes);  // its bytes as content, to follow it
    }

    // Previews and executes the request on a row per item; gives the rows' names as shown.
    std::vector<Text> Run(const BatchRequest& request)
    {
        MemoryFileList list;
        for (const Item& item : Items())
            list.AddFsRow(folder.string(), item.bytes);
        std::vector<Text> shown;
        for (int row = 0; row < list.RowCount(); ++row)
            shown.push_back(list.CellText(row, kColumnName));
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        return shown;
    }

    // Name bytes on disk -> content.
    std::map<std::string, std::string> OnDisk() const
    {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found[entry.path().filename().string()] = Read(entry.path());
        return found;
    }

    TempDir dir;
    const fs::path folder = dir / "downloads";
    RecordingHosts hosts;
};

BatchRequest ReplaceRequest(const char* pattern, const Text& replacement)
{
    BatchRequest request;
    request.settings = ReplaceRenameSettings{
        .findText = Text::FromUtf8(pattern), .replacement = replacement, .useRegex = true};
    return request;
}

}  // namespace

TEST_F(GbkFolderNeighboursRename, TheRulesNewNameIsWrittenInUtf8FromTheNameAsShown)
{
    const std::vector<Text> shown = Run(ReplaceRequest("^(.+)$", "新_$1"_t));
    const std::vector<Item> items = Items();
    std::map<std::string, std::string> expected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        EXPECT_EQ(shown[i], item.shown) << item.shown.ToUtf8();
        expected["新_" + item.shown.ToUtf8()] = item.bytes;
    }
    // "新_A×B.txt", "新_視訊 DVD.mp4", "新_電漿.txt" in UTF-8: never "新_A脳B.txt" nor "新_ҕӍ DVD.mp4".
    EXPECT_EQ(OnDisk(), expected);
    for (const auto& [name, content] : OnDisk())
        EXPECT_TRUE(IsWellFormedUtf8(name)) << content;
}

TEST_F(GbkFolderNeighboursRename, ANameTheRuleLeavesKeepsItsBytes)
{
    Run(ReplaceRequest("DVD", "HD"_t));
    std::map<std::string, std::string> expected;
    for (const Item& item : Items())
        expected[item.bytes] = item.bytes;
    expected.erase("視訊 DVD.mp4"_t.bytes());
    expected["視訊 HD.mp4"] = "視訊 DVD.mp4"_t.bytes();
    EXPECT_EQ(OnDisk(), expected);
}

// A folder of GBK names, as an archive from a Chinese Windows system leaves it, and a UTF-8 folder
// where one stray GBK name landed: a name whose UTF-8 reading rests on weak evidence only ("Сд" is
// 小写 in GBK, "ó" 贸, "ĪĪ" 莫莫) is shown and renamed as GBK in the first, as UTF-8 in the second;
// the folder is read from disk as a row is added.
TEST(GbkFolderOfGbkNamesRename, WeakUtf8ReadingsReadAsGbkOnlyAmongGbkNames)
{
    const auto gbk = [](const Text& name) { return Item{name.bytes(), name}; };
    const auto utf8 = [](const char* name) { return Item{name, Text::FromUtf8(name)}; };
    struct Folder {
        const char* name;
        std::vector<Item> items;
    };
    const Folder folders[] = {
        {"archive",
         {gbk("测试.txt"_t), gbk("说明文档.doc"_t), gbk("照片 2024.jpg"_t), gbk("小写.txt"_t), gbk("贸易"_t),
          gbk("贸.txt"_t), gbk("莫莫.png"_t), utf8("readme.txt")}},
        {"mixed", {gbk("测试.txt"_t), utf8("Сд.txt"), utf8("ó.txt"), utf8("ĪĪ.png"), utf8("readme.txt")}},
    };
    TempDir dir;
    RecordingHosts hosts;
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        const fs::path path = dir / folder.name;
        fs::create_directories(path);
        for (const Item& item : folder.items)
            Write(path / item.bytes, item.bytes);
        MemoryFileList list;
        for (const Item& item : folder.items)
            list.AddFsRow(path.string(), item.bytes);
        std::map<std::string, std::string> expected;
        for (int row = 0; row < list.RowCount(); ++row) {
            const Item& item = folder.items[static_cast<std::size_t>(row)];
            EXPECT_EQ(list.CellText(row, kColumnName), item.shown) << item.shown.ToUtf8();
            expected["新_" + item.shown.ToUtf8()] = item.bytes;
        }
        const BatchRequest request = ReplaceRequest("^(.+)$", "新_$1"_t);
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        std::map<std::string, std::string> onDisk;
        for (const auto& entry : fs::directory_iterator(path))
            onDisk[entry.path().filename().string()] = Read(entry.path());
        EXPECT_EQ(onDisk, expected);  // "新_小写.txt" in UTF-8, never "新_Сд.txt", in the archive
    }
    EXPECT_TRUE(hosts.summaries.empty());
}
