// The main road over FTP in one window: FTP rows loaded from a served folder, 常用 previewed
// without touching the server, executed (the items renamed on the server) and undone (every
// name back), a clash with an existing remote item failing only its row; and afterwards the
// site's password in none of the ini, the list's cells, the status texts, the messages, the path
// bar, the history or the undo records.

#include "FtpRoadKit.h"
#include "support/widgets/ChooseFunctionItem.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/secrets/SecretStore.h"
#include "panels/ui/FunctionPanel.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ftproad;
namespace fs = std::filesystem;

namespace {

struct Variant {
    const char* label;
    QStringList serverArguments;
};

const Variant kVariants[] = {
    {"Utf8Mlsd", {}},
    {"GbkList", {QStringLiteral("--encoding"), QStringLiteral("gbk"), QStringLiteral("--no-mlsd")}},
};

struct ListedRow {
    Text folder;
    Text name;
    Text preview;
    bool remote = false;
    bool folderRow = false;
    Text size;
    friend bool operator<(const ListedRow& a, const ListedRow& b)
    {
        return std::tie(a.folder, a.name) < std::tie(b.folder, b.name);
    }
};

std::vector<ListedRow> RowsOf(const FileListModel& model)
{
    std::vector<ListedRow> rows;
    for (int r = 0; r < model.RowCount(); ++r)
        rows.push_back({model.CellText(r, kColumnFolder), model.CellText(r, kColumnName),
                        model.CellText(r, kColumnPreview), model.Row(r).isRemote, model.RowIsFolder(r),
                        model.CellText(r, kColumnSize)});
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The served path of a row: its 目录 cell without the site root, then its name.
std::string ServedPath(const Text& siteRoot, const Text& folder, const Text& name)
{
    Text relative = folder.substr(siteRoot.size());
    if (relative.startsWith(Text("/")))
        relative = relative.substr(1);
    return (relative.empty() ? name : relative + Text("/") + name).ToUtf8();
}

class FtpMainRoad : public FtpRoadFixture, public ::testing::WithParamInterface<Variant> {
protected:
    void SetUp() override { StartRoad(GetParam().serverArguments); }

    // Every text the run showed or kept so far, gathered for the password search.
    void Gather(const std::vector<Text>& texts) { seen_.insert(seen_.end(), texts.begin(), texts.end()); }
    void GatherCells()
    {
        const FileListModel& model = window_->ListModel();
        for (int r = 0; r < model.RowCount(); ++r)
            for (ListColumn c : kListColumns)
                seen_.push_back(model.CellText(r, c));
    }
    void GatherUndoHistory()
    {
        for (std::size_t e = 1; e <= services_->History().Size(); ++e) {
            const RenameUndoList& renames = services_->History().Entry(e).EntriesOf<RenameUndoEntry>();
            for (std::size_t i = 0; i < renames.size(); ++i) {
                const RenameUndoEntry rename = renames[i];
                Gather({rename.FolderText(), rename.OldNameText(), rename.NewNameText()});
            }
        }
    }
    // The status panes, the path bar, the list, the trees and the history of visited folders.
    void GatherWindowTexts()
    {
        Gather(TextsOfWidget(window_.get()));
        Gather(window_->Loader().History().VisitedPaths());
    }

    void LoadSite()
    {
        window_->Loader().StartLoad({SiteRoot()}, false);
        ASSERT_TRUE(
            WaitFor([&] { return !window_->Loader().IsLoading() && window_->Loader().Run().taskIdle; }));
        GatherCells();
    }

    // Chooses 常用 with a template and a number; waits until the automatic preview named every row.
    void PreviewCommonNames(const Text& main)
    {
        ChooseTreeItem(*window_, 1);
        FunctionPanel* panel = window_->Panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->CurrentPanel()->Column(), ColumnId::Common);
        auto* mode = panel->CurrentPanel()->findChild<QComboBox*>(QStringLiteral("组合框主名"));
        auto* name = panel->CurrentPanel()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框新主名"));
        ASSERT_TRUE(mode && name);
        mode->setCurrentIndex(1);  // template + number
        name->setPlainText(main.toQString());
        ASSERT_TRUE(WaitFor([&] {
            const std::vector<ListedRow> rows = RowsOf(window_->ListModel());
            return std::all_of(rows.begin(), rows.end(),
                               [&](const ListedRow& row) { return row.preview.find(main) != Text::npos; });
        })) << "the automatic preview fills 预览: "
            << [&] {
                   std::string shown;
                   for (const ListedRow& row : RowsOf(window_->ListModel()))
                       shown += row.name.ToUtf8() + " -> '" + row.preview.ToUtf8() + "'; ";
                   return shown;
               }();
        GatherCells();
    }

    void Click(const char* button)
    {
        ClickToolbarButton(*window_->Panel(), button);
        ASSERT_TRUE(WaitFor([&] { return !window_->Loader().Run().batchRunning; }));
        GatherCells();
    }

    // The served tree after renaming each row to its preview.
    ServedTree Renamed(const ServedTree& before, const std::vector<ListedRow>& rows,
                       const Text& skip = Text())
    {
        ServedTree after = before;
        for (const ListedRow& row : rows) {
            if (row.name == skip)
                continue;
            const auto node = after.extract(ServedPath(SiteRoot(), row.folder, row.name));
            EXPECT_FALSE(node.empty()) << row.name.ToUtf8();
            if (!node.empty())
                after[ServedPath(SiteRoot(), row.folder, row.preview)] = node.mapped();
        }
        return after;
    }

    std::vector<Text> seen_;
};

}  // namespace

TEST_P(FtpMainRoad, RenamesOnTheServerUndoesAndNeverShowsThePassword)
{
    MainWindow& window = *window_;
    window.show();
    ASSERT_TRUE(WaitFor([&] { return !window.Loader().IsLoading() && !host_->Messages().empty(); }))
        << "the first-start notice";
    ASSERT_TRUE(WaitFor([&] { return keyring_->Entries().count(FtpSiteKey(Site())) == 1; }))
        << "the old ini's password moves to the keyring";
    EXPECT_EQ(keyring_->Entries().at(FtpSiteKey(Site())), kPassword);

    // Every column shown, the files of the site and its sub-folder listed without folder rows.
    for (const char* column : {"预览列", "大小列", "类型列", "属性列", "创建列", "修改列", "访问列"})
        if (!window.Action(column)->isChecked())
            window.Action(column)->trigger();
    for (const char* option : {"遍历子目录", "忽略目录输入"})
        if (!window.Action(option)->isChecked())
            window.Action(option)->trigger();

    const fs::path root = served_->path();
    const ServedTree original = ReadServedTree(root);
    const Text site = SiteRoot();
    const Text sub = site + "/目录"_t;
    ASSERT_NO_FATAL_FAILURE(LoadSite());
    std::vector<ListedRow> rows = RowsOf(window.ListModel());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].folder, site);
    EXPECT_EQ(rows[0].name, Text("a.txt"));
    EXPECT_EQ(rows[1].folder, site);
    EXPECT_EQ(rows[1].name, "说明.txt"_t);
    EXPECT_EQ(rows[2].folder, sub);
    EXPECT_EQ(rows[2].name, "内.txt"_t);
    for (const ListedRow& row : rows)
        EXPECT_TRUE(row.remote && !row.folderRow) << row.name.ToUtf8();

    // Preview: every row named in 预览, nothing on the server changed.
    ASSERT_NO_FATAL_FAILURE(PreviewCommonNames("照片"_t));
    rows = RowsOf(window.ListModel());
    EXPECT_EQ(ReadServedTree(root), original) << "a preview never renames";

    // Execute: the items renamed on the server as previewed, the rows updated.
    ASSERT_NO_FATAL_FAILURE(Click("动作执行"));
    EXPECT_EQ(ReadServedTree(root), Renamed(original, rows)) << "execute renames on the server";
    std::vector<ListedRow> executed = RowsOf(window.ListModel());
    ASSERT_EQ(executed.size(), 3u);
    std::vector<std::pair<Text, Text>> newNames, shownNames;
    for (const ListedRow& row : rows)
        newNames.emplace_back(row.folder, row.preview);
    for (const ListedRow& row : executed) {
        shownNames.emplace_back(row.folder, row.name);
        EXPECT_EQ(row.preview, "√"_t) << row.name.ToUtf8();
    }
    std::sort(newNames.begin(), newNames.end());
    EXPECT_EQ(shownNames, newNames) << "the rows carry the new names";
    ASSERT_EQ(services_->History().Size(), 1u);
    EXPECT_EQ(services_->History().Entry(1).EntriesOf<RenameUndoEntry>().size(), 3u);
    GatherUndoHistory();

    // Undo: every name back on the server; the list holds the restored FTP items.
    ASSERT_NO_FATAL_FAILURE(Click("动作撤销"));
    EXPECT_EQ(ReadServedTree(root), original) << "undo renames every item back";
    std::vector<ListedRow> restored = RowsOf(window.ListModel());
    ASSERT_EQ(restored.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(restored[i].folder, rows[i].folder);
        EXPECT_EQ(restored[i].name, rows[i].name);
        EXPECT_TRUE(restored[i].remote) << "a restored FTP item is listed as a remote row";
        EXPECT_FALSE(rows[i].size.empty());
        EXPECT_EQ(restored[i].size, rows[i].size) << "and shows its size";
        EXPECT_FALSE(restored[i].folderRow);
    }
    EXPECT_TRUE(services_->History().Empty());

    // A clash: the new name of a.txt taken on the server meanwhile. Only that row fails, and the
    // item in the way keeps its content; undo then restores the others.
    ASSERT_NO_FATAL_FAILURE(LoadSite());
    ASSERT_NO_FATAL_FAILURE(PreviewCommonNames("图片"_t));
    rows = RowsOf(window.ListModel());
    ASSERT_EQ(rows[0].name, Text("a.txt"));
    const std::string taken = ServedPath(site, rows[0].folder, rows[0].preview);
    WriteFileBytes(root / fs::u8path(taken), "occupied");
    const ServedTree beforeClash = ReadServedTree(root);
    std::vector<Text> summary;
    WhenModalOpens([&](QWidget* dialog) {
        summary = TextsOfWidget(dialog);
        dialog->close();
    });
    ASSERT_NO_FATAL_FAILURE(Click("动作执行"));
    EXPECT_EQ(ReadServedTree(root), Renamed(beforeClash, rows, Text("a.txt")));
    EXPECT_EQ(ReadFileBytes(root / fs::u8path(taken)), "occupied");
    EXPECT_EQ(ReadFileBytes(root / "a.txt"), "alpha");
    executed = RowsOf(window.ListModel());
    const auto failed = std::find_if(executed.begin(), executed.end(),
                                     [](const ListedRow& row) { return row.name == Text("a.txt"); });
    ASSERT_NE(failed, executed.end()) << "the failed row keeps its name";
    EXPECT_EQ(failed->preview, "×"_t);
    EXPECT_EQ(std::count_if(executed.begin(), executed.end(),
                            [](const ListedRow& row) { return row.preview == "√"_t; }),
              2);
    ASSERT_FALSE(summary.empty()) << "the failure summary is shown";
    EXPECT_TRUE(std::any_of(summary.begin(), summary.end(), [&](const Text& text) {
        return text.find(site + Text("/a.txt")) != Text::npos;
    })) << "the summary names the failed item by its FTP path";
    Gather(summary);
    ASSERT_EQ(services_->History().Size(), 1u);
    EXPECT_EQ(services_->History().Entry(1).EntriesOf<RenameUndoEntry>().size(), 2u);
    GatherUndoHistory();

    ASSERT_NO_FATAL_FAILURE(Click("动作撤销"));
    ServedTree expected = original;
    expected[taken] = "occupied";
    EXPECT_EQ(ReadServedTree(root), expected);

    // The password search.
    const std::vector<Text> windowTexts = TextsOfWidget(window_.get());
    EXPECT_TRUE(std::any_of(windowTexts.begin(), windowTexts.end(), [&](const Text& text) {
        return text.startsWith(site);
    })) << "the window's texts include the list's FTP paths";
    GatherWindowTexts();
    Gather(host_->Statuses());
    Gather(host_->Messages());
    EXPECT_GT(seen_.size(), 100u);
    for (const Text& text : seen_)
        EXPECT_EQ(text.find(kPassword), Text::npos) << text.ToUtf8();
    const std::vector<Text> statuses = host_->Statuses();
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "获取 FTP 列表完成..."_t + Text("/")),
              statuses.end())
        << "the FTP status texts were among those searched";

    const std::string ini = ExitAndReadIni();
    EXPECT_NE(ini.find(Text::FromUtf8("地址 1=127.0.0.1").bytes()), std::string::npos) << "the site is kept";
    EXPECT_EQ(ini.find(kPassword.bytes()), std::string::npos) << "the ini holds no password";
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpMainRoad, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.label); });
