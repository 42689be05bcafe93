#include "batch/run/AutoPreview.h"
#include "batch/run/RunBatch.h"
#include "core/RunState.h"
#include "core/services/Threads.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace batchtest;

namespace {
const bool kStartedOnTheUiThread = IsUiThread();
}

TEST(TaskClaim, AClaimFromInsideAUiTaskIsRefusedInsteadOfWaiting)
{
    ASSERT_TRUE(kStartedOnTheUiThread);
    RecordingHosts hosts;
    RunState& run = hosts.services.Run();
    ASSERT_TRUE(run.BeginListTask(true));
    run.StopTask();  // the user pressed stop; the task has not reached its check yet
    EXPECT_FALSE(run.BeginListTask(false));
    ASSERT_EQ(hosts.messages.size(), 1u);
    EXPECT_EQ(hosts.messages[0], "当前正在执行批处理任务，请先手动暂停或等待完成！"_t);
    EXPECT_TRUE(run.ReleaseTaskClaim());
    EXPECT_FALSE(run.userStopped.load()) << "a stop ends with the task it stopped";
    EXPECT_TRUE(run.BeginListTask(true));
    EXPECT_TRUE(run.ReleaseTaskClaim());
}

TEST(TaskClaim, ARunningExecutionRefusesAndAWorkerTaskIsTakenOver)
{
    RecordingHosts hosts;
    RunState& run = hosts.services.Run();
    run.batchRunning = true;
    run.taskRunning = true;
    run.taskIdle = false;
    EXPECT_FALSE(run.BeginListTask(true));
    EXPECT_TRUE(hosts.messages.empty());
    run.batchRunning = false;

    // A worker task that ends once told to; the UI thread's claim waits for it.
    std::thread worker([&run] {
        while (run.taskRunning)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(run.ReleaseTaskClaim()) << "taken over, not stopped by the user";
    });
    EXPECT_TRUE(run.BeginListTask(true));
    worker.join();
    EXPECT_TRUE(run.taskRunning.load());
    EXPECT_TRUE(run.ReleaseTaskClaim());
}

// A preview or execution the user starts just as an automatic preview claims the run gets the run:
// the automatic preview that took it while the user's claim waited is told to stop and gives way.
TEST(TaskClaim, AnAutomaticPreviewThatTakesTheRunWhileAUsersClaimWaitsGivesWay)
{
    RecordingHosts hosts;
    RunState& run = hosts.services.Run();
    std::thread preview;
    std::atomic<bool> previewDone{false};
    std::atomic<bool> previewClaimed{false};
    std::atomic<bool> previewTakenOver{false};
    bool userClaimStarted = false;
    // The user's claim calls this hook between telling the holder to stop and waiting for the run:
    // the automatic preview claims exactly then.
    run.SetClaimHooks({{}, [&] {
                           if (!IsUiThread() || userClaimStarted)
                               return;
                           userClaimStarted = true;
                           preview = std::thread([&] {
                               if (run.BeginListTask(true, true)) {
                                   previewClaimed = true;
                                   const auto end =
                                       std::chrono::steady_clock::now() + std::chrono::seconds(5);
                                   while (run.taskRunning && std::chrono::steady_clock::now() < end)
                                       std::this_thread::yield();
                                   previewTakenOver = !run.ReleaseTaskClaim();
                               }
                               previewDone = true;
                           });
                           while (!previewClaimed && !previewDone)
                               std::this_thread::yield();
                       }});
    EXPECT_TRUE(run.BeginListTask(true)) << "the user's claim lost the run to an automatic preview";
    preview.join();
    EXPECT_TRUE(previewClaimed.load());
    EXPECT_TRUE(previewTakenOver.load());
    EXPECT_TRUE(run.taskRunning.load());
    EXPECT_TRUE(run.ReleaseTaskClaim());
    EXPECT_TRUE(hosts.messages.empty());
}

TEST(AutoPreviewWorker, OnlyTheNewestRequestIsDelivered)
{
    RecordingHosts hosts;
    RunState& run = hosts.services.Run();
    MemoryFileList list;
    for (int i = 0; i < 200; ++i)
        list.AddRow(Text("/nowhere"), Text::FromBytes(Concatenated("n", std::to_string(i), ".txt")));
    std::mutex mutex;
    std::vector<AutoPreviewResult> delivered;
    AutoPreviewWorker worker(hosts.services, [&](AutoPreviewResult result) {
        std::lock_guard lock(mutex);
        delivered.push_back(std::move(result));
    });
    std::uint64_t last = 0;
    for (int i = 0; i < 20; ++i) {
        BatchRequest request = NewExtensionRequest(Text::FromBytes(Concatenated("e", std::to_string(i))));
        request.functionPanel.preview20Checked = false;
        request.functionPanel.previewCount = 0;  // every row
        last = TriggerAutoPreview(worker, true, request, list);
    }
    ASSERT_TRUE(worker.WaitUntilIdle(std::chrono::seconds(10)));
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered.back().runId, last);
    EXPECT_TRUE(worker.IsNewest(last));
    for (const AutoPreviewResult& result : delivered)
        EXPECT_TRUE(result.runId == last || result.cells.size() == 200u);
    ASSERT_EQ(delivered.back().cells.size(), 200u);
    EXPECT_EQ(delivered.back().cells[5].row, 5);
    EXPECT_EQ(delivered.back().cells[5].text, Text("n5.e19"));
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_TRUE(list.CellText(row, kColumnPreview).empty()) << "the worker never writes the real list";
    EXPECT_TRUE(run.taskIdle.load());

    run.SetPanelLoading(true);
    EXPECT_EQ(TriggerAutoPreview(worker, true, NewExtensionRequest(Text("x")), list), 0u);
    run.SetPanelLoading(false);
    EXPECT_EQ(TriggerAutoPreview(worker, false, NewExtensionRequest(Text("x")), list), 0u);
}

TEST(AutoPreviewWorker, SnapshotKeepsSelectionOrderAndLimit)
{
    MemoryFileList list;
    for (int i = 0; i < 50; ++i)
        list.AddRow(Text("/f"), Text::FromBytes(std::to_string(i)));
    list.SetSelectedRows({40, 3, 7});
    auto snapshot = ListSnapshot::Take(list, 2);
    ASSERT_EQ(snapshot->RowCount(), 3);
    EXPECT_EQ(snapshot->CellText(0, kColumnName), Text("40"));
    snapshot->SetCellText(1, kColumnPreview, Text("x"));
    ASSERT_EQ(snapshot->PreviewCells().size(), 1u);
    EXPECT_EQ(snapshot->PreviewCells()[0].row, 3);
    list.SetSelectedRows({});
    EXPECT_EQ(ListSnapshot::Take(list, 20)->RowCount(), 21);
    EXPECT_EQ(ListSnapshot::Take(list, 0)->RowCount(), 50);
}

TEST(RunOptions, ReadFromTheFunctionPanel)
{
    FunctionPanelState state;
    state.targetFolder = Text("/tmp/out/");
    state.moveButtonChecked = true;
    state.extensionChecked = true;
    state.preview20Checked = false;
    state.previewCount = 45;
    BatchRunOptions options = ReadRunOptions(state);
    EXPECT_EQ(options.targetFolder, Text("/tmp/out"));
    EXPECT_EQ(options.nameScope, 2);
    EXPECT_EQ(options.previewLimit, 45);
    state.moveButtonEnabled = false;
    state.previewCount = 0;  // no usable count was chosen
    options = ReadRunOptions(state);
    EXPECT_TRUE(options.targetFolder.empty()) << "a disabled 转移 means no target folder";
    EXPECT_EQ(options.previewLimit, 0);
    for (const char* typed : {"many", "0", "-5", "+3", ""})
        EXPECT_FALSE(PreviewCount(Text::FromUtf8(typed)).has_value()) << typed;
    EXPECT_EQ(PreviewCount(Text(" 12 ")), 12);
    state.moveButtonEnabled = true;
    state.targetFolder = Text("C:\\") + "测试\\x"_t;
    EXPECT_EQ(ReadRunOptions(state).targetFolder, Text("C:/") + "测试/x"_t);
}
