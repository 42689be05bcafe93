// A file with two names rewritten in place, and that rewrite undone, with the process killed by
// SIGKILL at a random moment of the write each time: after the next start the file holds its old
// or its new bytes, never a mix, under both names; no working file remains and the start blames
// no one for a change.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "platform/rewrite/SafeRewrite.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/LeftoverNotice.h"
#include "support/BatchTestKit.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>

using namespace batchtest;
namespace fs = std::filesystem;

namespace randomkill {

// The child tells the test when the write in place begins; the test then kills it at a moment
// of its choosing.
int gBegun = -1;
bool gArmed = false;

void TellWhenTheWriteBegins(RewriteStep step)
{
    if (gArmed && step == RewriteStep::OriginalKept) {
        char byte = 1;
        [[maybe_unused]] const ssize_t told = ::write(gBegun, &byte, 1);
    }
}

std::string Lines(const char* word, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string("line ") + std::to_string(i) + " " + word + "\n";
    return text;
}

bool HasWorkFile(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (platform::IsWorkFileName(entry.path().filename().string()))
            return true;
    return false;
}

}  // namespace randomkill

using namespace randomkill;

TEST(KilledAtRandom, AnInPlaceRewriteAndItsUndoLeaveOldOrNewBytes)
{
    constexpr int kKills = 30;
    const std::string oldText = Lines("old", 200000);  // several chunks of the write
    std::string newText = oldText;
    for (std::size_t at = 0; (at = newText.find("old", at)) != std::string::npos; at += 3)
        newText.replace(at, 3, "new");
    std::mt19937 random(std::random_device{}());
    for (const bool undo : {false, true}) {
        int old = 0, whole = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            SCOPED_TRACE(testing::Message() << (undo ? "undo" : "rewrite") << ", kill " << kill);
            TempDir dir;
            const ScopedStateFolder state(dir / "state");
            fs::create_directory(dir / "files");
            const fs::path file = dir / "files" / "a.txt";
            Write(file, oldText);
            fs::create_hard_link(file, dir / "files" / "b.txt");
            int begun[2];
            ASSERT_EQ(::pipe(begun), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(begun[0]);
                gBegun = begun[1];
                gArmed = !undo;
                SetRewriteStepHook(TellWhenTheWriteBegins);
                RecordingHosts hosts;
                MemoryFileList list;
                AddRows(list, dir / "files", {"a.txt"});
                RunBatch(hosts.services, OldToNewRequest(), list, BatchMode::Execute);
                if (undo) {
                    gArmed = true;
                    MemoryFileList undone;
                    UndoBatchRun(hosts.services, 0, undone);
                }
                for (;;)
                    ::pause();  // the kill may come after the end
            }
            ::close(begun[1]);
            char byte = 0;
            ASSERT_EQ(::read(begun[0], &byte, 1), 1);
            // Somewhere in the write, or a little after it.
            std::uniform_int_distribution<int> moment(0, 12000);
            ::usleep(static_cast<useconds_t>(moment(random)));
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, nullptr, 0), child);
            ::close(begun[0]);

            RecordingHosts hosts;
            const platform::LeftoverCleanup cleanup = RemoveLeftoversAndTell();
            const std::string bytes = Read(file);
            // Before the undo the file held the new bytes; the undo writes the old ones back.
            const std::string& before = undo ? newText : oldText;
            const std::string& after = undo ? oldText : newText;
            EXPECT_TRUE(bytes == before || bytes == after)
                << "a mix of " << bytes.size() << " bytes; the old ones are " << oldText.size();
            (bytes == before ? old : whole) += 1;
            EXPECT_EQ(Read(dir / "files" / "b.txt"), bytes) << "both names see one file";
            EXPECT_TRUE(cleanup.kept.empty()) << "nothing is laid at the user's door";
            EXPECT_TRUE(hosts.messages.empty()) << hosts.messages.front().ToUtf8();
            EXPECT_FALSE(HasWorkFile(dir / "files"));
        }
        // Which way each kill went depends on the machine; both are told apart above.
        std::printf("%s: %d kills left the bytes before it, %d after it\n", undo ? "undo" : "rewrite", old,
                    whole);
    }
}
