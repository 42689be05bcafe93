// Two rows of the list that name one file (the file listed twice, two hard links, a link and its
// target): whichever of them a column changes the file through, both show the file as it is after
// the run, and after its undo. Every column that changes a file's contents, times or attributes
// is tried, through either row, and through both.

#include "RowChecks.h"
#include "batch/columns/AttributeSettings.h"
#include "batch/columns/CipherSettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "browser/list/FileListModel.h"
#include "platform/FileAttributes.h"
#include "platform/ShellLinkWriter.h"
#include "support/BatchTestKit.h"
#include "support/Mp3Files.h"
#include "support/OnOneCore.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QItemSelectionModel>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace batchtest;
using namespace rowchecks;
namespace fs = std::filesystem;

namespace {

// A column that changes the file it is given, with a file it changes.
struct ChangingColumn {
    const char* name;
    const char* extension;  // of the file and its other names
    std::function<void(const fs::path&)> make;
    BatchRequest request;
};

std::vector<ChangingColumn> ChangingColumns()
{
    const auto text = [](const fs::path& path) { Write(path, "some text"); };
    std::vector<ChangingColumn> columns;
    columns.push_back({"文本", ".txt", text, InsertAtFileStartRequest(Text("+"))});

    BatchRequest times;
    times.settings =
        FileTimeSettings{.setModified = true, .modified = QDateTime(QDate(2020, 1, 1), QTime(0, 0))};
    columns.push_back({"时间x", ".txt", text, times});

    BatchRequest attributes;
    attributes.settings = AttributeSettings{.attributes = platform::kAttributeReadOnly};
    columns.push_back({"属性", ".txt", text, attributes});

    BatchRequest shortcut;
    shortcut.settings = ShortcutSettings{.description = "新的说明"_t};
    const auto lnk = [](const fs::path& path) {
        Write(path.parent_path() / "target.txt", "t");
        platform::ShellLinkFields fields;
        fields.target = S(path.parent_path() / "target.txt");
        fields.description = "old";
        std::string lnkPath = S(path);
        ASSERT_TRUE(platform::WriteShortcutFile(lnkPath, fields));
    };
    columns.push_back({"快捷", ".lnk", lnk, shortcut});

    BatchRequest tags;
    tags.settings = TagEditSettings{};
    std::get<TagEditSettings>(tags.settings).artist = Text("someone");
    columns.push_back(
        {"曲目x", ".mp3", [](const fs::path& path) { Write(path, Mp3WithId3v1("old")); }, tags});

    BatchRequest picture;
    picture.settings = ImageColumnSettings{.resize = true, .percent = 50, .keepName = true};
    columns.push_back(
        {"图片", ".png", [](const fs::path& path) { Write(path, RedPngBytes(40, 30)); }, picture});

    BatchRequest cipher;
    cipher.settings = CipherColumnSettings{.key = "钥匙"_t};
    columns.push_back({"密钥", ".txt", text, cipher});
    return columns;
}

// The second row of the file "a": the same path, a hard link, a symbolic link to it.
struct SecondName {
    const char* what;
    const char* stem;
    void (*make)(const fs::path& file, const fs::path& second);
};

const SecondName kSecondNames[] = {
    {"listed twice", "a", [](const fs::path&, const fs::path&) {}},
    {"a hard link", "twin",
     [](const fs::path& file, const fs::path& second) { fs::create_hard_link(file, second); }},
    {"a link to it", "link",
     [](const fs::path& file, const fs::path& second) { fs::create_symlink(file.filename(), second); }},
};

// Rows 0 and 1 of `model`: the column's file "a", made old, and its second name.
void ListFileTwice(const TempDir& dir, const ChangingColumn& column, const SecondName& second,
                   FileListModel& model)
{
    const fs::path file = dir / (std::string("a") + column.extension);
    const fs::path other = dir / (std::string(second.stem) + column.extension);
    column.make(file);
    second.make(file, other);
    MakeOld(file);
    model.AddFileRow(P(file));
    model.AddFileRow(P(other));
}

// Pictures are drawn with the GUI application (offscreen).
class RowsOfOneFile : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QGuiApplication::instance())
            return;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    static std::unique_ptr<QGuiApplication> app_;
};
std::unique_ptr<QGuiApplication> RowsOfOneFile::app_;

void Select(FileListModel& model, QItemSelectionModel& selection, const std::vector<int>& rows)
{
    model.SetSelectionModel(&selection);
    for (const int row : rows)
        selection.select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The column changes the file through one row alone: the other row shows the change too, and so
// does the row the undo lists.
void ExpectTheRowTheRunLeftOutShowsTheFileAsTheRunLeftIt()
{
    for (const ChangingColumn& column : ChangingColumns()) {
        for (const SecondName& second : kSecondNames) {
            for (const int changed : {0, 1}) {
                const std::string what = std::string(column.name) + ", " + second.what + ", through row " +
                                         std::to_string(changed);
                TempDir dir;
                RecordingHosts hosts;
                hosts.services.Tags().LoadGenreNames(1);
                FileListModel model;
                ListFileTwice(dir, column, second, model);
                QItemSelectionModel selection(&model);
                Select(model, selection, {changed});

                RunBatch(hosts.services, column.request, model, BatchMode::Execute);

                ASSERT_EQ(model.CellText(changed, kColumnPreview).ToUtf8(), "√") << what;
                EXPECT_EQ(model.CellText(1 - changed, kColumnPreview).ToUtf8(), "") << what;
                ExpectRowShowsItem(model, changed, what);
                ExpectRowShowsItem(model, 1 - changed, what + ", the other row");

                ASSERT_TRUE(UndoBatchRun(hosts.services, 0, model)) << what;
                for (int row = 0; row < model.RowCount(); ++row)
                    ExpectRowShowsItem(model, row, what + ", undone");
            }
        }
    }
}

// The column changes the file through both rows, one after the other: the first row shows what
// the second left, and after the undo every row it lists shows the file as it was.
void ExpectBothRowsOfAFileChangedTwiceShowItAsItIs()
{
    for (const ChangingColumn& column : ChangingColumns()) {
        for (const SecondName& second : kSecondNames) {
            const std::string what = std::string(column.name) + ", " + second.what;
            TempDir dir;
            RecordingHosts hosts;
            hosts.services.Tags().LoadGenreNames(1);
            FileListModel model;
            ListFileTwice(dir, column, second, model);

            RunBatch(hosts.services, column.request, model, BatchMode::Execute);

            ASSERT_EQ(model.CellText(0, kColumnPreview).ToUtf8(), "√") << what;
            for (int row = 0; row < model.RowCount(); ++row)
                ExpectRowShowsItem(model, row, what);

            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, model)) << what;
            for (int row = 0; row < model.RowCount(); ++row)
                ExpectRowShowsItem(model, row, what + ", undone");
        }
    }
}

}  // namespace

TEST_F(RowsOfOneFile, TheRowTheRunLeftOutShowsTheFileAsTheRunLeftIt)
{
    ExpectTheRowTheRunLeftOutShowsTheFileAsTheRunLeftIt();
}

// The columns with workers take their rows one after the other on the run's own thread here.
TEST_F(RowsOfOneFile, TheRowTheRunLeftOutShowsTheFileAsTheRunLeftItOnOneCore)
{
    const OnOneCore pinned;
    ASSERT_TRUE(pinned.pinned());
    ExpectTheRowTheRunLeftOutShowsTheFileAsTheRunLeftIt();
}

TEST_F(RowsOfOneFile, BothRowsOfAFileChangedTwiceShowItAsItIs)
{
    ExpectBothRowsOfAFileChangedTwiceShowItAsItIs();
}

TEST_F(RowsOfOneFile, BothRowsOfAFileChangedTwiceShowItAsItIsOnOneCore)
{
    const OnOneCore pinned;
    ASSERT_TRUE(pinned.pinned());
    ExpectBothRowsOfAFileChangedTwiceShowItAsItIs();
}
