// The automatic-preview worker delivers only what a run that really ran computed, and its owner
// never waits for it without end.

#include "batch/fileops/CreateSettings.h"
#include "batch/run/AutoPreview.h"
#include "batch/run/RunBatch.h"
#include "core/services/Threads.h"
#include "support/BatchTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace batchtest;
using namespace std::chrono_literals;

TEST(AutoPreviewWorker, ARefusedRunDeliversNothingAndARunWithoutTextsEmptiesTheColumn)
{
    RecordingHosts hosts;
    MemoryFileList list;
    list.AddRow(Text("/nowhere"), Text(".."), true);  // the only row: nothing to preview
    std::atomic<int> deliveries{0};
    std::atomic<size_t> cells{99};
    AutoPreviewWorker worker(hosts.services, [&](AutoPreviewResult result) {
        cells = result.cells.size();
        ++deliveries;
    });

    // A manual execution is going: the preview is refused and must not empty what that run shows.
    hosts.services.Run().batchRunning = true;
    hosts.services.Run().taskRunning = true;
    hosts.services.Run().taskIdle = false;
    TriggerAutoPreview(worker, true, NewExtensionRequest(Text("x")), list);
    ASSERT_TRUE(worker.WaitUntilIdle(10s));
    EXPECT_EQ(deliveries.load(), 0);
    hosts.services.Run().batchRunning = false;
    hosts.services.Run().taskRunning = false;
    hosts.services.Run().taskIdle = true;

    TriggerAutoPreview(worker, true, NewExtensionRequest(Text("x")), list);
    ASSERT_TRUE(worker.WaitUntilIdle(10s));
    EXPECT_EQ(deliveries.load(), 1) << "no text is news too: older texts go";
    EXPECT_EQ(cells.load(), 0u);
}

// 创建 fills the list with the paths it would make: none of them is a text for the rows listed.
TEST(AutoPreviewWorker, AColumnThatFillsTheListAnewGivesNoTextToTheRowsListedBefore)
{
    RecordingHosts hosts;
    MemoryFileList list;
    list.AddRow(Text("/nowhere"), Text("a.txt"), false);
    list.AddRow(Text("/nowhere"), Text("b.txt"), false);
    int deliveries = 0;
    std::vector<ListSnapshot::Cell> cells;
    AutoPreviewWorker worker(hosts.services, [&](AutoPreviewResult result) {
        cells = std::move(result.cells);
        ++deliveries;
    });
    BatchRequest request;
    request.settings =
        CreateSettings{.mode = CreateSettings::Dynamic, .pathTemplate = Text("/nowhere/new.txt"), .limit = 2};
    TriggerAutoPreview(worker, true, request, list);
    ASSERT_TRUE(worker.WaitUntilIdle(10s));
    EXPECT_EQ(deliveries, 1);
    EXPECT_TRUE(cells.empty()) << cells.front().text.ToUtf8() << " for row " << cells.front().row;
}

TEST(AutoPreviewWorker, GoingAwayWaitsABoundedTimeForAHangingRowAndNothingIsDeliveredAfter)
{
    RecordingHosts hosts;
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    hosts.services.Executors().Set(ColumnId::Extract, [&](BatchRun& run) {
        started = true;
        while (!release)  // a row on a folder that does not answer
            std::this_thread::sleep_for(1ms);
        run.list.SetCellText(0, kColumnPreview, Text("late"));
        return true;
    });
    MemoryFileList list;
    list.AddRow(Text("/nowhere"), Text("a.txt"));
    std::atomic<int> deliveries{0};
    auto worker =
        std::make_unique<AutoPreviewWorker>(hosts.services, [&](AutoPreviewResult) { ++deliveries; });
    BatchRequest request;
    request.settings = ExtractRenameSettings{};
    TriggerAutoPreview(*worker, true, request, list);
    while (!started)
        std::this_thread::sleep_for(1ms);

    const auto begin = std::chrono::steady_clock::now();
    worker.reset();
    const auto waited = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(waited, AutoPreviewWorker::kStopBound - 50ms);
    EXPECT_LT(waited, AutoPreviewWorker::kStopBound + 2s);

    release = true;
    EXPECT_TRUE(JoinAllWorkers(10s));
    EXPECT_EQ(deliveries.load(), 0);
}
