// Sorting a large list while the automatic preview works on it: the sort takes the run, the
// preview's texts land on the rows they were computed for, whatever order the rows are in then.
// Also run under ThreadSanitizer (build option ZB_TSAN).

#include "batch/run/AutoPreview.h"
#include "browser/list/FileListModel.h"
#include "browser/list/SortFileList.h"
#include "support/BatchTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <set>

using namespace std::chrono_literals;

namespace {

// Messages and status texts come from the worker and the test's thread at once.
class LockedHost : public UiHost {
public:
    LockedHost() { InstallUiHost(this); }
    ~LockedHost() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text& text, int, const Text&) override
    {
        std::lock_guard lock(mutex_);
        messages_.push_back(text.ToUtf8());
        return kButtonOk;
    }
    void ShowStatus(const Text&) override {}
    std::vector<std::string> Messages()
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

}  // namespace

TEST(SortDuringPreview, TheRowsStayWholeAndEveryPreviewTextStaysWithItsRow)
{
    batchtest::RecordingHosts hosts;
    LockedHost host;
    constexpr int kRows = 100000;
    constexpr int kPreviewed = 2000;
    FileListModel model;
    std::vector<FileRow> rows;
    rows.reserve(kRows);
    const auto folder = RowFolder::Shown(Text("ftp://host/d"));
    for (int i = 0; i < kRows; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%06d.txt", (i * 7919) % kRows);  // a shuffled order
        FileRow row;
        row.name = Text::FromBytes(name);
        row.size = (i * 31) % 1000;
        row.details = kDetailSize;
        row.folder = folder;
        row.isRemote = true;
        rows.push_back(std::move(row));
    }
    model.AppendRows(std::move(rows));

    // The worker hands its texts to the UI thread, which applies them after the sorts.
    std::mutex mutex;
    std::vector<AutoPreviewResult> delivered;
    AutoPreviewWorker worker(hosts.services, [&](AutoPreviewResult result) {
        std::lock_guard lock(mutex);
        delivered.push_back(std::move(result));
    });
    BatchRequest request = batchtest::NewExtensionRequest(Text("x"));
    request.functionPanel.preview20Checked = false;
    request.functionPanel.previewCount = kPreviewed;

    // Each text on the row it was computed for; returns how many rows hold one.
    const auto checkTexts = [&model] {
        int withText = 0;
        for (int row = 0; row < model.RowCount(); ++row) {
            const std::string name = model.CellText(row, kColumnName).ToUtf8();
            const std::string preview = model.CellText(row, kColumnPreview).ToUtf8();
            if (preview.empty())
                continue;
            ++withText;
            EXPECT_EQ(preview, name.substr(0, name.size() - 3) + "x") << "row " << row;
        }
        return withText;
    };

    ListSortState state;
    int sorted = 0;
    for (int round = 0; round < 2; ++round) {
        const std::uint64_t run = TriggerAutoPreview(worker, true, request, model);
        ASSERT_NE(run, 0u);
        // Sort while the preview runs (or waits for the run the sort holds).
        for (ListColumn column : {kColumnSize, kColumnName})
            sorted += SortFileList(hosts.services.Run(), model, state, column, std::nullopt) ? 1 : 0;
        ASSERT_TRUE(worker.WaitUntilIdle(60s));
        std::lock_guard lock(mutex);
        for (const AutoPreviewResult& result : delivered)
            if (worker.IsNewest(result.runId))
                ApplyAutoPreview(result, model);
        delivered.clear();
        checkTexts();
    }
    EXPECT_EQ(sorted, 4) << "a running preview gives the run up to a sort";
    EXPECT_TRUE(host.Messages().empty());

    // A preview of the rows as they are now, applied after a sort has moved them all.
    ListSortState byName;
    ASSERT_TRUE(SortFileList(hosts.services.Run(), model, byName, kColumnName, std::nullopt));
    std::set<std::string> previewed;
    for (int row = 0; row < kPreviewed; ++row)
        previewed.insert(model.CellText(row, kColumnName).ToUtf8());
    TriggerAutoPreview(worker, true, request, model);
    ASSERT_TRUE(worker.WaitUntilIdle(60s));
    ListSortState bySize;
    ASSERT_TRUE(SortFileList(hosts.services.Run(), model, bySize, kColumnSize, std::nullopt));
    ListSortState again;
    ASSERT_TRUE(SortFileList(hosts.services.Run(), model, again, kColumnName,
                             std::nullopt));  // ascending names again
    {
        std::lock_guard lock(mutex);
        for (const AutoPreviewResult& result : delivered)
            if (worker.IsNewest(result.runId))
                ApplyAutoPreview(result, model);
    }

    ASSERT_EQ(model.RowCount(), kRows);
    std::set<std::string> names;
    for (int row = 0; row < kRows; ++row) {
        names.insert(model.CellText(row, kColumnName).ToUtf8());
        if (row > 0) {
            ASSERT_LE(model.CellText(row - 1, kColumnName).bytes(), model.CellText(row, kColumnName).bytes())
                << "the last sort was by name, ascending";
        }
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kRows)) << "no row lost or doubled";
    EXPECT_EQ(checkTexts(), kPreviewed);
    for (int row = 0; row < kRows; ++row) {
        const bool hasText = !model.CellText(row, kColumnPreview).empty();
        ASSERT_EQ(hasText, previewed.count(model.CellText(row, kColumnName).ToUtf8()) == 1) << "row " << row;
    }
}
