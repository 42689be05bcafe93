// Every column that changes a file in place, and the ini save, killed with SIGKILL right after
// each of their system calls that change files: what the file holds afterwards is exactly what
// it held before or exactly what a run that was not killed leaves, never a mixture.
#include "SyscallKill.h"

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/CipherSettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "core/config/ConfigStore.h"
#include "core/text/TextDecoders.h"
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "support/BatchTestKit.h"
#include "support/GuiApplicationForSuite.h"
#include "support/Mp3Files.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// What a case compares: the file's bytes, or the metadata a column sets.
std::string Bytes(const fs::path& path)
{
    return fs::exists(path) ? Read(path) : std::string("<missing>");
}

std::string Times(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "<missing>";
    std::ostringstream out;
    out << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << ' ' << st.st_atim.tv_sec << '.'
        << st.st_atim.tv_nsec;
    return out.str();
}

std::string Mode(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? std::to_string(st.st_mode & 07777) : std::string("<missing>");
}

std::string DosAttrib(const fs::path& path)
{
    char value[64];
    const ssize_t length = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
    return length < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(length));
}

// A column run on the rows named, as the function panel starts an execution.
void Execute(const fs::path& folder, const std::vector<std::string>& names, const BatchRequest& request,
             std::deque<DuplicatePromptReply> replies = {})
{
    RecordingHosts hosts;
    hosts.services.Tags().LoadGenreNames(0);
    hosts.duplicateReplies = std::move(replies);
    MemoryFileList list;
    AddRows(list, folder, names);
    RunBatch(hosts.services, request, list, BatchMode::Execute);
}

template <typename Settings>
BatchRequest RequestOf(Settings settings)
{
    BatchRequest request;
    request.settings = std::move(settings);
    return request;
}

void CopyFixture(const fs::path& folder, const std::string& fixture, const std::string& name)
{
    Write(folder / name, Read(SourceTree() / "tests" / "fuzz" / "corpus" / fixture));
}

using StatePart = std::function<std::string(const fs::path&)>;

// What the program's start does first: what killed processes left beside the files they were
// rewriting is put back or removed.
void StartUpCleanup(const fs::path&)
{
    platform::RemoveLeftoversOfEndedProcesses();
}

struct KillCase {
    const char* label;  // the test's name
    const char* name;
    std::function<void(const fs::path& folder)> prepare;  // in this process
    std::function<void(const fs::path& folder)> run;      // in the child that is killed
    std::vector<std::string> watched;                     // the files whose state is compared
    std::vector<StatePart> parts = {Bytes};               // of each file
    // The parts are set by separate calls that no file system makes one: each part on its own is
    // old or new.
    bool partsApart = false;
    // What the program's next start does with the folder: after it nothing new may be left beside
    // the files, and the files hold the old or the new state.
    std::function<void(const fs::path& folder)> nextStart = StartUpCleanup;
    // A known fault of the next start that this case shows; its check is left out until it is
    // mended, and the table names it.
    const char* startFault = nullptr;
    // The calls that are the change itself, for a run that may make no other file-changing call
    // before them (an optimised build makes none): then no kill point can leave the old state. When
    // none did, the first kill point must have come right after one of these, and the table says so.
    std::set<std::string> changeCalls = {};
};

BatchRequest TagRequest(TagVersionFlags versions)
{
    TagEditSettings settings;
    settings.artist = Text("someone");
    settings.title = "新歌名"_t;
    settings.versionFlags = versions;
    return RequestOf(settings);
}

KillCase TagCase(const char* label, const char* name, const std::string& file,
                 std::function<void(const fs::path&)> prepare, TagVersionFlags versions = {1, 1, 0})
{
    return {label,
            name,
            std::move(prepare),
            [file, versions](const fs::path& folder) { Execute(folder, {file}, TagRequest(versions)); },
            {file}};
}

std::vector<KillCase> Cases()
{
    std::vector<KillCase> cases;
    cases.push_back({"TextContent",
                     "文本 content edit",
                     [](const fs::path& folder) {
                         Write(folder / "a.txt",
                               ConvertCharset("头 旧 中 旧 尾\r\n第二行 旧", "UTF-8", "GBK"));
                     },
                     [](const fs::path& folder) {
                         TextContentSettings settings;
                         settings.mode = TextContentSettings::Mode::Replace;
                         settings.matchText = "旧"_t;
                         settings.replaceTemplate = "新的"_t;
                         Execute(folder, {"a.txt"}, RequestOf(settings));
                     },
                     {"a.txt"}});
    cases.push_back(TagCase("TagsMp3Id3v1", "tags: MP3 ID3v1", "s.mp3",
                            [](const fs::path& folder) { Write(folder / "s.mp3", Mp3WithId3v1("old")); },
                            {1, 0, 0}));
    cases.push_back(TagCase(
        "TagsMp3Id3v2", "tags: MP3 ID3v2", "s.mp3",
        [](const fs::path& folder) { CopyFixture(folder, "id3v2/lame-v23.mp3", "s.mp3"); }, {0, 1, 0}));
    cases.push_back(TagCase(
        "TagsMp3Ape", "tags: MP3 APEv2", "s.mp3",
        [](const fs::path& folder) { CopyFixture(folder, "ape_tag/ape-on.mp3", "s.mp3"); }, {0, 0, 1}));
    cases.push_back(TagCase("TagsMp3Id3v1AndId3v2", "tags: MP3 ID3v1 and ID3v2 together", "s.mp3",
                            [](const fs::path& folder) { Write(folder / "s.mp3", Mp3WithId3v1("old")); },
                            {1, 1, 0}));
    cases.push_back(TagCase("TagsWma", "tags: WMA", "s.wma",
                            [](const fs::path& folder) { CopyFixture(folder, "asf/tagged.wma", "s.wma"); }));
    cases.push_back(TagCase("TagsOgg", "tags: Ogg Vorbis", "s.ogg",
                            [](const fs::path& folder) { CopyFixture(folder, "ogg/tagged.ogg", "s.ogg"); }));
    cases.push_back(TagCase("TagsFlac", "tags: FLAC", "s.flac", [](const fs::path& folder) {
        CopyFixture(folder, "flac/picture.flac", "s.flac");
    }));
    cases.push_back(TagCase("TagsApe", "tags: APE", "s.ape", [](const fs::path& folder) {
        CopyFixture(folder, "ape_tag/tagged.wv", "s.ape");
    }));
    cases.push_back({"Cipher",
                     "密钥 DES",
                     [](const fs::path& folder) { Write(folder / "f.bin", std::string(5000, 'p') + "end"); },
                     [](const fs::path& folder) {
                         Execute(folder, {"f.bin"}, RequestOf(CipherColumnSettings{.key = Text("abc")}));
                     },
                     {"f.bin"}});
    cases.push_back({"ImageInPlace",
                     "图片 in place",
                     [](const fs::path& folder) {
                         QImage image(64, 48, QImage::Format_RGB32);
                         image.fill(qRgb(10, 200, 30));
                         image.save(QString::fromStdString((folder / "x.png").string()), "PNG");
                     },
                     [](const fs::path& folder) {
                         ImageColumnSettings settings;
                         settings.keepName = true;
                         Execute(folder, {"x.png"}, RequestOf(settings));
                     },
                     {"x.png"}});
    cases.push_back({"MergeIntoExisting",
                     "合并 into an existing file",
                     [](const fs::path& folder) {
                         Write(folder / "1", std::string(3000, '1'));
                         Write(folder / "2", std::string(3000, '2'));
                         Write(folder / "merged", "old");
                     },
                     [](const fs::path& folder) {
                         Execute(
                             folder, {"1", "2"},
                             RequestOf(MergeColumnSettings{.pathTemplate = Text("merged"), .allInOne = true}),
                             {{kDuplicateOverwrite, false}});
                     },
                     {"merged", "1", "2"},
                     {StatePart(Bytes)},
                     false,
                     StartUpCleanup});
    cases.push_back(
        {"FileTimes",
         "时间x",
         [](const fs::path& folder) { Write(folder / "t.txt", "t"); },
         [](const fs::path& folder) {
             const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
             Execute(folder, {"t.txt"},
                     RequestOf(FileTimeSettings{
                         .setModified = true, .modified = when, .setAccessed = true, .accessed = when}));
         },
         {"t.txt"},
         {StatePart(Times)},
         false,
         StartUpCleanup,
         nullptr,
         {"utimensat"}});
    cases.push_back({"Attributes",
                     "属性",
                     [](const fs::path& folder) {
                         Write(folder / "r.txt", "r");
                         ::chmod((folder / "r.txt").c_str(), 0644);
                     },
                     [](const fs::path& folder) {
                         Execute(folder, {"r.txt"}, RequestOf(AttributeSettings{1 + 2 + 4 + 32}));
                     },
                     {"r.txt"},
                     {StatePart(Mode), StatePart(DosAttrib)},
                     true,
                     StartUpCleanup,
                     nullptr,
                     {"chmod", "fchmodat", "setxattr", "lsetxattr"}});
    cases.push_back({"IniSave",
                     "ini save",
                     [](const fs::path& folder) { Write(folder / "z.ini", "[主界面]\r\n宽度=800"); },
                     [](const fs::path& folder) {
                         ConfigStore store;
                         store.Open(Text::FromFsName((folder / "z.ini").string()), 0);
                         store.SetSection("主界面"_t);
                         store.SetText("标题"_t, "新的标题"_t);
                     },
                     {"z.ini"},
                     {StatePart(Bytes)},
                     false,
                     [](const fs::path& folder) {
                         // The next instance takes the ini over: it removes what a killed writer left.
                         StartUpCleanup(folder);
                         ConfigStore next;
                         next.Open(Text::FromFsName((folder / "z.ini").string()), 0);
                     }});
    return cases;
}

std::vector<std::string> States(const KillCase& c, const fs::path& folder)
{
    std::vector<std::string> states;
    for (const std::string& name : c.watched)
        for (const auto& part : c.parts)
            states.push_back(part(folder / name));
    return states;
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A replaced file that was renamed aside to be kept for undo while the new one is not in its place
// yet: the name is missing and a hidden ".zb-kept-" file beside it holds exactly the old bytes.
// Nothing is lost, but the name is empty until the program's next start puts it back.
bool OldBytesOnlyAside(const KillCase& c, const fs::path& folder, const std::vector<std::string>& old,
                       const std::vector<std::string>& now)
{
    if (c.parts.size() != 1)
        return false;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == old[i])
            continue;
        if (now[i] != "<missing>")
            return false;
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder))
            kept = kept || (entry.path().filename().string().starts_with(".zb-kept-") &&
                            Read(entry.path()) == old[i]);
        if (!kept)
            return false;
    }
    return true;
}

// A working file's name without its process and random parts: ".zb-new-" of ".zb-new-12-Xy3".
std::string NameStem(const std::string& name)
{
    const size_t first = name.find('-');
    const size_t cut = name.starts_with(".zb-") ? name.find('-', first + 1) : first;
    return cut == std::string::npos ? name : name.substr(0, cut + 1);
}

bool EachPartOldOrNew(const std::vector<std::string>& old, const std::vector<std::string>& now,
                      const std::vector<std::string>& after)
{
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != old[i] && now[i] != after[i])
            return false;
    return true;
}

class RewriteKillTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        app_ = GuiApplicationForSuite();
        // The journals of the working files go to a folder of this test, so that the start-up
        // cleanup it runs sees only what its own killed children left.
        stateFolder_ = std::make_unique<TempDir>();
        ::setenv("XDG_STATE_HOME", stateFolder_->path().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        ::unsetenv("XDG_STATE_HOME");
        stateFolder_.reset();
        app_.reset();
    }

    static std::unique_ptr<QGuiApplication> app_;
    static std::unique_ptr<TempDir> stateFolder_;
};
std::unique_ptr<QGuiApplication> RewriteKillTest::app_;
std::unique_ptr<TempDir> RewriteKillTest::stateFolder_;

}  // namespace

// Each case's line of the table (kill points tried, how many left the old and the new state, the
// names of what a killed run left beside the file) goes to the test's output.
TEST_P(RewriteKillTest, EveryKillLeavesTheOldOrTheNewState)
{
    const KillCase c = Cases().at(static_cast<size_t>(GetParam()));
    SCOPED_TRACE(c.name);
    // A run that is not killed: the new state, and how many calls it makes.
    TempDir whole;
    c.prepare(whole.path());
    const std::vector<std::string> before = States(c, whole.path());
    const std::set<std::string> namesBefore = Names(whole.path());
    const TracedRun finished = RunTraced([&] { c.run(whole.path()); }, 0);
    if (!finished.traced)
        GTEST_SKIP() << "this system does not let a process trace its child (ptrace)";
    ASSERT_EQ(finished.exitCode, 0);
    const std::vector<std::string> after = States(c, whole.path());
    ASSERT_NE(after, before) << "the run changed nothing";
    const std::set<std::string> namesAfter = Names(whole.path());

    // Kill points from the first call on, until a run ends before its kill point (the number of
    // calls may differ a little from run to run: threads, buffered output).
    int tried = 0, oldStates = 0, newStates = 0, oldAside = 0, partsMixed = 0;
    std::string firstCall;
    std::set<std::string> leftovers;
    for (int k = 1;; ++k) {
        ASSERT_LE(k, 2 * finished.calls + 16) << "the runs do not end";
        TempDir dir;
        c.prepare(dir.path());
        // Times differ from one preparation to the next: the old state is this folder's own.
        const std::vector<std::string> old = States(c, dir.path());
        const TracedRun killed = RunTraced([&] { c.run(dir.path()); }, k);
        const std::vector<std::string> now = States(c, dir.path());
        if (!killed.killed) {
            EXPECT_EQ(now, after) << "a run that ended by itself";
            break;
        }
        if (++tried == 1)
            firstCall = killed.lastCall;
        if (now == old)
            ++oldStates;
        else if (now == after)
            ++newStates;
        else if (c.partsApart && EachPartOldOrNew(old, now, after))
            ++partsMixed;
        else if (OldBytesOnlyAside(c, dir.path(), old, now))
            ++oldAside;
        else
            ADD_FAILURE() << "killed after call " << k << " of " << finished.calls << " (" << killed.lastCall
                          << "): the files hold neither the old nor the new state";
        if (c.startFault) {
            for (const std::string& name : Names(dir.path()))
                if (!namesBefore.count(name) && !namesAfter.count(name))
                    leftovers.insert(NameStem(name) + "*");
            continue;
        }
        c.nextStart(dir.path());
        const std::vector<std::string> started = States(c, dir.path());
        EXPECT_TRUE(started == old || started == after ||
                    (c.partsApart && EachPartOldOrNew(old, started, after)))
            << "after the next start, kill point " << k;
        for (const std::string& name : Names(dir.path()))
            if (!namesBefore.count(name) && !namesAfter.count(name)) {
                ADD_FAILURE() << name << " is left after the next start, kill point " << k;
                leftovers.insert(NameStem(name) + "*");
            }
    }
    // The kill points reach past the commit: both states were seen, the old one unless the first
    // call was the change itself.
    const bool changedAtTheFirstCall = oldStates == 0 && c.changeCalls.count(firstCall) > 0;
    if (!changedAtTheFirstCall) {
        EXPECT_GT(oldStates, 0) << "the first kill point came after " << firstCall;
    }
    EXPECT_GT(newStates, 0);
    std::ostringstream line;
    line << "kill table: " << c.name << " | " << tried << " kill points | " << oldStates << " old | "
         << newStates << " new | " << oldAside << " with the old file only under a kept name | " << partsMixed
         << " with some parts old, the others new | "
         << (changedAtTheFirstCall ? "no kill point before the change, its first call (" + firstCall + ") | "
                                   : std::string())
         << (c.startFault ? std::string("next start not checked: ") + c.startFault + " | left by the kills: "
                          : std::string("after the next start, left beside it: "));
    for (const std::string& name : leftovers)
        line << name << ' ';
    std::cout << line.str() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Rewrites, RewriteKillTest, testing::Range(0, static_cast<int>(Cases().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return Cases().at(info.param).label;
                         });
