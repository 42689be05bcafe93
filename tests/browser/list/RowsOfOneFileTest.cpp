// Two rows of the list that name one file (the file listed twice, two hard links, a link and its
// target): whichever of them a column changes the file through, both show the file as it is after
// the run, and after its undo. Every column that changes a file's contents, times or attributes
// is tried, through either row, and through both; and every column that puts a new file where a
// listed one was, when the duplicate prompt answers 覆盖.

#include "RowChecks.h"
#include "batch/columns/AttributeSettings.h"
#include "batch/columns/ChangedFileRows.h"
#include "batch/columns/CipherSettings.h"
#include "batch/columns/ClassifySettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/fileops/CreateSettings.h"
#include "batch/fileops/PathTransferSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "browser/list/FileListModel.h"
#include "platform/FileAttributes.h"
#include "platform/ShellLinkWriter.h"
#include "support/BatchTestKit.h"
#include "support/GuiApplicationForSuite.h"
#include "support/Mp3Files.h"
#include "support/OnOneCore.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"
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

// The second row of a file: the same path, a hard link, a symbolic link to it.
struct SecondName {
    const char* what;
    const char* stem;  // of the second name, in the file's folder; none: the file's own name
    void (*make)(const fs::path& file, const fs::path& second);
};

const SecondName kSecondNames[] = {
    {"listed twice", nullptr, [](const fs::path&, const fs::path&) {}},
    {"a hard link", "twin",
     [](const fs::path& file, const fs::path& second) { fs::create_hard_link(file, second); }},
    {"a link to it", "link",
     [](const fs::path& file, const fs::path& second) { fs::create_symlink(file.filename(), second); }},
};

fs::path SecondPath(const SecondName& second, const fs::path& file)
{
    if (!second.stem)
        return file;
    return file.parent_path() / (std::string(second.stem) + file.extension().string());
}

// Rows 0 and 1 of `model`: the column's file "a", made old, and its second name.
void ListFileTwice(const TempDir& dir, const ChangingColumn& column, const SecondName& second,
                   FileListModel& model)
{
    const fs::path file = dir / (std::string("a") + column.extension);
    const fs::path other = SecondPath(second, file);
    column.make(file);
    second.make(file, other);
    MakeOld(file);
    model.AddFileRow(P(file));
    model.AddFileRow(P(other));
}

// Pictures are drawn with the GUI application (offscreen).
class RowsOfOneFile : public testing::Test {
protected:
    static void SetUpTestSuite() { app_ = GuiApplicationForSuite(); }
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

// A column that puts a new file where an existing one was, when the duplicate prompt answers 覆盖.
// `make` writes the files it works on in `dir` (`sources`, the rows of the run) and gives its
// request; `replaced` is the file whose place it takes.
struct ReplacingColumn {
    const char* name;
    std::vector<const char*> sources;
    const char* replaced;
    std::function<BatchRequest(const fs::path& dir)> make;
};

BatchRequest IntoTargetFolder(BatchRequest request, const fs::path& folder)
{
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolder = P(folder);
    return request;
}

std::vector<ReplacingColumn> ReplacingColumns()
{
    std::vector<ReplacingColumn> columns;
    columns.push_back({"合并", {"p1.txt", "p2.txt"}, "out.txt", [](const fs::path& dir) {
                           Write(dir / "p1.txt", "x1");
                           Write(dir / "p2.txt", "x2");
                           BatchRequest request;
                           request.settings =
                               MergeColumnSettings{.pathTemplate = P(dir / "out.txt"), .allInOne = true};
                           return request;
                       }});
    columns.push_back({"分割", {"in.txt"}, "in_2.txt", [](const fs::path& dir) {
                           Write(dir / "in.txt", "aaaabbbb");
                           BatchRequest request;
                           request.settings = SplitColumnSettings{.method = SplitMethod::ByParts,
                                                                  .count = 2,
                                                                  .pathTemplate = P(dir / "in_*.txt")};
                           return request;
                       }});
    columns.push_back({"图片", {"a.png"}, "a_20 × 15.png", [](const fs::path& dir) {
                           Write(dir / "a.png", RedPngBytes(40, 30));
                           BatchRequest request;
                           request.settings = ImageColumnSettings{.resize = true, .percent = 50};
                           return request;
                       }});
    const auto source = [](const fs::path& dir) { Write(dir / "from" / "a.txt", "new"); };
    columns.push_back({"归类", {"from/a.txt"}, "into/a.txt", [source](const fs::path& dir) {
                           source(dir);
                           BatchRequest request;
                           request.settings = ClassifySettings{.mode = ClassifySettings::Copy,
                                                               .folderTemplate = P(dir / "into")};
                           return request;
                       }});
    columns.push_back(
        {"常用 into a target folder", {"from/a.txt"}, "into/a.txt", [source](const fs::path& dir) {
             source(dir);
             return IntoTargetFolder(NewMainNameRequest(Text("a")), dir / "into");
         }});
    // The copy replaced the file, and the column then found nothing to change in it.
    columns.push_back(
        {"文本 into a target folder", {"from/a.txt"}, "into/a.txt", [source](const fs::path& dir) {
             source(dir);
             return IntoTargetFolder(OldToNewRequest(), dir / "into");
         }});
    return columns;
}

// An existing file, older, longer and read-only beside what replaces it.
void MakeFileToReplace(const fs::path& path)
{
    Write(path, "the file that was there before the run");
    MakeOld(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A column that lists what it makes, from a new list, and here makes one file twice: its second
// copy replaces the first.
struct SecondCopyColumn {
    const char* name;
    BatchRequest (*make)(const fs::path& dir);
};

const SecondCopyColumn kSecondCopyColumns[] = {
    {"路径",
     [](const fs::path& dir) {
         BatchRequest request;
         request.settings =
             PathTransferSettings{.sourcePaths = P(dir / "a" / "x.txt") + "\n"_t + P(dir / "b" / "x.txt"),
                                  .targetPaths = P(dir / "out" / "x.txt") + "\n"_t + P(dir / "out" / "x.txt"),
                                  .copy = true};
         return request;
     }},
    {"创建",
     [](const fs::path& dir) {
         BatchRequest request;
         request.settings = CreateSettings{.mode = CreateSettings::AIntoB,
                                           .listA = P(dir / "a" / "x.txt") + "\n"_t + P(dir / "b" / "x.txt"),
                                           .listB = P(dir / "out")};
         return request;
     }},
};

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

// As a user meets it, who has no rights beyond the files' modes (the tests may run as root): the
// read-only attribute, a rewrite beside a hard link and the undo's checks take other roads then.
TEST_F(RowsOfOneFile, TheRowTheRunLeftOutShowsTheFileAsAnOrdinaryUserMeetsIt)
{
    EXPECT_TRUE(AsUnprivilegedUser([] { ExpectTheRowTheRunLeftOutShowsTheFileAsTheRunLeftIt(); }));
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

// The column runs on its sources and replaces a file that the list names in two rows: both
// rows show what is there after the run (the new file at that path, the old one by its other
// name), and every row the undo lists shows the file it gave back.
TEST_F(RowsOfOneFile, RowsOfAFileAColumnReplacedShowWhatIsThere)
{
    for (const ReplacingColumn& column : ReplacingColumns()) {
        for (const SecondName& second : kSecondNames) {
            const std::string what = std::string(column.name) + ", " + second.what;
            TempDir dir;
            RecordingHosts hosts;
            const BatchRequest request = column.make(dir.path());
            for (const char* source : column.sources)
                MakeOld(dir / source);  // the run reads its sources: their access time stays
            const fs::path replaced = dir / column.replaced;
            const fs::path other = SecondPath(second, replaced);
            MakeFileToReplace(replaced);
            second.make(replaced, other);
            FileListModel model;
            std::vector<int> sourceRows;
            for (const char* source : column.sources) {
                sourceRows.push_back(model.RowCount());
                model.AddFileRow(P(dir / source));
            }
            model.AddFileRow(P(replaced));
            model.AddFileRow(P(other));
            QItemSelectionModel selection(&model);
            Select(model, selection, sourceRows);
            hosts.duplicateReplies.push_back({kDuplicateOverwrite, false});

            RunBatch(hosts.services, request, model, BatchMode::Execute);

            ASSERT_EQ(hosts.asked.size(), 1u) << what;
            ASSERT_EQ(hosts.asked[0].second, P(replaced)) << what;
            // The rows first: reading the new file moves its access time.
            for (int row = 0; row < model.RowCount(); ++row)
                ExpectRowShowsItem(model, row, what);
            ASSERT_NE(Read(replaced), "the file that was there before the run") << what;

            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, model)) << what;
            EXPECT_EQ(Read(replaced), "the file that was there before the run") << what;
            for (int row = 0; row < model.RowCount(); ++row)
                ExpectRowShowsItem(model, row, what + ", undone");
        }
    }
}

// The row of the first copy shows the second, which replaced it.
TEST_F(RowsOfOneFile, TheRowOfAFileTheRunMadeAndThenReplacedShowsTheNewFile)
{
    for (const SecondCopyColumn& column : kSecondCopyColumns) {
        TempDir dir;
        RecordingHosts hosts;
        Write(dir / "a" / "x.txt", "the first copy, the longer");
        MakeOld(dir / "a" / "x.txt");
        MakeFileToReplace(dir / "b" / "x.txt");
        fs::create_directories(dir / "out");
        hosts.duplicateReplies.push_back({kDuplicateOverwrite, false});
        FileListModel model;

        RunBatch(hosts.services, column.make(dir.path()), model, BatchMode::Execute);

        ASSERT_EQ(hosts.asked.size(), 1u) << column.name;
        ASSERT_EQ(model.RowCount(), 2) << column.name;
        for (int row = 0; row < model.RowCount(); ++row)
            ExpectRowShowsItem(model, row, column.name);
    }
}

// Another program removes the file (its first name) after the run changed it and before the run's
// end shows its rows: every row that named it by that path or by a link shows what is there now
// (a row for a path where nothing is has no size, attributes or times), not the size and times it
// had, and a row of its other name shows the file the run left. (The same times or attributes
// given to every row of the list leave nothing to show at the end.)
TEST(RowsOfARemovedFile, ShowTheFileGoneAtTheRunsEnd)
{
    struct Case {
        FileChangeKind kind;
        std::vector<int> changedRows;
        bool known;  // the column knew the file before and after its change
    };
    const Case cases[] = {
        {FileChangeKind::Contents, {0}, false},
        {FileChangeKind::Contents, {1}, false},
        {FileChangeKind::Contents, {0, 1}, false},
        {FileChangeKind::Contents, {0}, true},
        {FileChangeKind::Contents, {1}, true},
        {FileChangeKind::Contents, {0, 1}, true},
        {FileChangeKind::SameTimesOrAttributes, {0}, false},
        {FileChangeKind::SameTimesOrAttributes, {1}, false},
    };
    for (const Case& c : cases) {
        for (const SecondName& second : kSecondNames) {
            // Nothing tells that the file a hard link names is the one an unknown change left.
            if (second.stem && std::string(second.stem) == "twin" && !c.known &&
                c.changedRows == std::vector<int>{0})
                continue;
            std::string what = std::string(second.what) + ", kind " +
                               std::to_string(static_cast<int>(c.kind)) +
                               (c.known ? ", known" : ", unknown") + ", rows changed:";
            for (const int row : c.changedRows) {
                what += ' ';
                what += std::to_string(row);
            }
            TempDir dir;
            const fs::path file = dir / "a.txt";
            Write(file, "some text");
            second.make(file, SecondPath(second, file));
            MakeOld(file);
            FileListModel model;
            model.AddFileRow(P(file));
            model.AddFileRow(P(SecondPath(second, file)));
            ASSERT_EQ(model.CellText(0, kColumnSize), Text("9 B")) << what;
            // The run: the file rewritten in place through each changed row, which shows it.
            ChangedFileRows changed;
            Write(file, "what the run wrote");
            for (const int row : c.changedRows) {
                model.RefreshRowDetails(row);
                struct stat status {};
                ASSERT_EQ(::stat(model.RowFsPath(row).c_str(), &status), 0);
                const platform::FileNode node{status.st_dev, status.st_ino};
                changed.Note(row, c.known ? std::optional(FileChange{node, node}) : std::nullopt);
            }
            fs::remove(file);

            changed.ShowOtherRows(model, c.kind);

            EXPECT_EQ(model.CellText(0, kColumnSize), Text()) << what;
            EXPECT_EQ(model.CellText(0, kColumnModified), Text()) << what;
            for (int row = 0; row < model.RowCount(); ++row)
                ExpectRowShowsItem(model, row, what);
        }
    }
}
