// The count a stopped run gives ("已手动停止，完成 X / N 项！") is the number of rows it did: the
// workers of 文本 and of its undo finish the files they had begun after the stop button, and
// those count too, as every other file they changed.

#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/RunState.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 2000;

// Presses the stop button when the progress reaches `stopAt`, once `before` holds (or, should it
// never, after a long while: the count must be right either way).
class StopWhenHosts : public RecordingHosts {
public:
    void SetProgressPosition(int position) override
    {
        RecordingHosts::SetProgressPosition(position);
        if (position != stopAt)
            return;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (before && !before() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        services.Run().StopTask();
    }
    int stopAt = -1;
    std::function<bool()> before;
};

// X of the closing status "…已手动停止，完成 X / N 项！…", or -1.
int DoneCount(const Text& status)
{
    const std::string text = status.ToUtf8();
    const std::string mark = "已手动停止，完成 ";
    const std::size_t at = text.find(mark);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + mark.size()));
}

class StoppedRunCount : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kFiles; ++i) {
            names.push_back(Concatenated("f", std::to_string(i), ".txt"));
            Write(dir / names.back(), "an old line\n");
        }
    }

    int FilesHolding(const std::string& bytes) const
    {
        int count = 0;
        for (const std::string& name : names)
            count += Read(dir / name) == bytes;
        return count;
    }

    bool Changed(int row) const
    {
        return Read(dir / names[static_cast<std::size_t>(row)]) == "an new line\n";
    }

    TempDir dir;
    std::vector<std::string> names;
    StopWhenHosts hosts;
};

}  // namespace

TEST_F(StoppedRunCount, IsTheNumberOfFilesChanged)
{
    int finishedAfterStop = 0;  // moments at which the workers were ahead of the stop
    // Stop moments of the run and of its undo; the last row's position stops a run that has no row
    // left to begin.
    const std::vector<std::pair<int, int>> moments = {{1, 1}, {40, 25}, {700, 300}, {kFiles, kFiles / 2}};
    for (const auto& [runStop, undoStop] : moments) {
        SCOPED_TRACE("stopped at " + std::to_string(runStop) + ", its undo at " + std::to_string(undoStop));
        MemoryFileList list;
        AddRows(list, dir.path(), names);
        hosts.statuses.clear();
        hosts.stopAt = runStop;
        // The stop comes once the workers changed the file of a later row, where there is one.
        hosts.before = [&, runStop = runStop] { return runStop >= kFiles || Changed(runStop + 3); };
        RunBatch(hosts.services, OldToNewRequest(), list, BatchMode::Execute);
        ASSERT_FALSE(hosts.statuses.empty());
        const int changed = FilesHolding("an new line\n");
        EXPECT_EQ(DoneCount(hosts.statuses.back()), changed) << hosts.statuses.back().ToUtf8();
        int marked = 0;
        for (const std::string& mark : PreviewColumn(list))
            marked += mark == "√";
        EXPECT_EQ(marked, changed);
        finishedAfterStop += changed > runStop;
        ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();

        // Its undo, newest change first, stopped: the files given back are what it counts.
        hosts.statuses.clear();
        hosts.stopAt = undoStop;
        std::vector<int> changedRows;  // the order of the run's changes
        for (int row = 0; row < kFiles; ++row)
            if (Changed(row))
                changedRows.push_back(row);
        // The stop comes once the workers gave back a file some changes past the stop's, where there is
        // one: the undo gives the newest change back first.
        hosts.before = [&, undoStop = undoStop] {
            const int ahead = changed - undoStop - 3;
            return ahead < 0 || !Changed(changedRows[static_cast<std::size_t>(ahead)]);
        };
        MemoryFileList undone;
        UndoNewestRun(hosts.services, undone);
        ASSERT_FALSE(hosts.statuses.empty());
        const int restored = changed - FilesHolding("an new line\n");
        if (undoStop < changed) {
            EXPECT_EQ(DoneCount(hosts.statuses.back()), restored) << hosts.statuses.back().ToUtf8();
            finishedAfterStop += restored > undoStop;
        }
        ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();

        // The rest comes back with the next undo.
        hosts.stopAt = -1;
        if (!hosts.services.History().Empty())
            UndoNewestRun(hosts.services, undone);
        EXPECT_EQ(FilesHolding("an old line\n"), kFiles);
        EXPECT_TRUE(hosts.services.History().Empty());
    }
    EXPECT_GT(finishedAfterStop, 0) << "no stop came while the workers were ahead: the test saw nothing";
}
