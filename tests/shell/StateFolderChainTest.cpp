// The journals are used only through folders no other user can change: every folder from the state
// folder down to the journal folder belongs to the user or to root and is writable by no one else.
// Otherwise the start names the folder to mend and neither uses nor cleans the journals, so that
// another user who could move them away cannot make the program act on what is left.
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/LeftoverNotice.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// A third party: neither root nor the user the steps run as.
constexpr uid_t kOtherUid = 1;

struct Folder {
    mode_t mode;
    enum Owner { User, Root, Other } owner;
    // The group with the owner's number, or root's (which is root's own primary group, so never a
    // group of the steps' user alone).
    enum Group { OwnersNumber, Shared } group = OwnersNumber;
};

struct Chain {
    const char* what;
    Folder state, program, journals;
    int faultyLevel;  // 0 the state folder, 1 the program's, 2 the journal folder; -1 none
};

const Chain kChains[] = {
    {"all the user's own", {0755, Folder::User}, {0700, Folder::User}, {0700, Folder::User}, -1},
    {"a state folder of root's that only root can write",
     {0755, Folder::Root},
     {0700, Folder::User},
     {0700, Folder::User},
     -1},
    {"a state folder everyone can write to",
     {0777, Folder::User},
     {0700, Folder::User},
     {0700, Folder::User},
     0},
    {"a shared state folder of root's, as /tmp",
     {01777, Folder::Root},
     {0700, Folder::User},
     {0700, Folder::User},
     0},
    {"a state folder its group can write to",
     {0770, Folder::User, Folder::Shared},
     {0700, Folder::User},
     {0700, Folder::User},
     0},
    {"a state folder of another user", {0755, Folder::Other}, {0700, Folder::User}, {0700, Folder::User}, 0},
    {"a program folder its group can write to",
     {0700, Folder::User},
     {0730, Folder::User, Folder::Shared},
     {0700, Folder::User},
     1},
    {"a program folder of another user",
     {0700, Folder::User},
     {0755, Folder::Other},
     {0700, Folder::User},
     1},
    {"a journal folder others can read", {0700, Folder::User}, {0700, Folder::User}, {0750, Folder::User}, 2},
};

uid_t UidOf(Folder::Owner owner)
{
    return owner == Folder::User ? UnprivilegedUid() : owner == Folder::Root ? 0 : kOtherUid;
}

bool MakeFolder(const fs::path& path, const Folder& folder)
{
    fs::create_directory(path);
    const gid_t group = folder.group == Folder::Shared ? 0 : UidOf(folder.owner);
    return ::chown(path.c_str(), UidOf(folder.owner), group) == 0 && ::chmod(path.c_str(), folder.mode) == 0;
}

}  // namespace

// Each chain holds the journal of an ended copy that names a working file it left. The start as
// the user: with every folder sound the journal is acted on and the copy gets its own; otherwise the
// notice names the faulty folder, and the old journal and its working file stay as they were.
TEST(StateFolderChain, EveryFolderFromTheStateFolderDownIsChecked)
{
    for (const Chain& chain : kChains) {
        SCOPED_TRACE(chain.what);
        const auto othersToo = [](const Folder& f) {
            return f.owner != Folder::User || f.group == Folder::Shared;
        };
        const bool needsRoot =
            othersToo(chain.state) || othersToo(chain.program) || othersToo(chain.journals);
        if (needsRoot && ::geteuid() != 0)
            continue;  // only root can give a folder to another owner or group
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const fs::path files = dir / "files";
        const std::string tag = "1.1.00000000000000ab";
        const std::string workFile = ".zb-rewrite-" + tag + "-x";
        Write(files / workFile, "left by a killed copy");
        GiveToUnprivilegedUser(files);

        const fs::path state = dir / "state";
        const fs::path program = state / "zelkbrenvik";
        const fs::path journals = ScopedStateFolder::Journals(state);
        fs::create_directories(journals);
        Write(journals / tag, "boot x\nfolder " + files.string() + "\n");
        GiveToUnprivilegedUser(state);
        ::chmod((journals / tag).c_str(), 0600);
        ASSERT_TRUE(MakeFolder(journals, chain.journals));
        ASSERT_TRUE(MakeFolder(program, chain.program));
        ASSERT_TRUE(MakeFolder(state, chain.state));
        const fs::path levels[] = {state, program, journals};
        const ScopedStateFolder stateFolder(state);

        EXPECT_TRUE(AsUnprivilegedUser([&] {
            RecordingHosts hosts;
            const platform::LeftoverCleanup cleanup = RemoveLeftoversAndTell();
            if (chain.faultyLevel < 0) {
                EXPECT_TRUE(hosts.messages.empty());
                EXPECT_EQ(cleanup.journals, 1);
                EXPECT_FALSE(fs::exists(files / workFile));
                EXPECT_EQ(SortedNamesIn(journals), std::vector<std::string>{platform::ProcessTag()});
                return;
            }
            EXPECT_NE(cleanup.folderProblem, platform::JournalFolderProblem::None);
            EXPECT_EQ(cleanup.journals, 0);
            ASSERT_EQ(hosts.messages.size(), 1u);
            const std::string message = hosts.messages[0].ToUtf8();
            EXPECT_TRUE(message.ends_with("\n" + levels[chain.faultyLevel].string())) << message;
            EXPECT_TRUE(fs::exists(files / workFile));
            // Neither cleaned nor used: no journal of this copy is made there, and so no working
            // file either, which no later start would know of.
            std::string made;
            const int fd = platform::CreateWorkFile(files.string(), platform::WorkFileKind::Rewrite, made);
            EXPECT_LT(fd, 0);
            EXPECT_EQ(SortedNamesIn(files), std::vector<std::string>{workFile});
            EXPECT_EQ(SortedNamesIn(journals), std::vector<std::string>{tag});
        }));
    }
}
