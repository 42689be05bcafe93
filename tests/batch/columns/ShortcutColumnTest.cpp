// The column 快捷 on real shortcut files, checked with our reader and, where it is installed, with
// lnkinfo.

#include "batch/columns/ShortcutSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "platform/ShellLinkReader.h"
#include "platform/ShellLinkWriter.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <fstream>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::string LnkInfo(const fs::path& link)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("lnkinfo"));
    if (program.isEmpty())
        return std::string();
    QProcess process;
    process.start(program, {QString::fromStdString(link.string())});
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

class ShortcutColumnTest : public testing::Test {
protected:
    void SetUp() override
    {
        Write(dir / "b.txt", "b");
        std::string path = S(dir / "b.txt.lnk");
        platform::ShellLinkFields fields;
        fields.target = S(dir / "b.txt");
        fields.description = "old description";
        fields.arguments = "--old";
        fields.workingDirectory = S(dir.path());
        ASSERT_TRUE(platform::WriteShortcutFile(path, fields));
        Write(dir / "plain.txt", "not a shortcut");
        AddRows(list, dir.path(), {"b.txt.lnk", "plain.txt"});
    }

    void Run(const ShortcutSettings& settings, bool preview = false)
    {
        BatchRequest request;
        request.settings = settings;
        RunBatch(hosts.services, request, list, preview ? BatchMode::Preview : BatchMode::Execute);
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
};

}  // namespace

TEST_F(ShortcutColumnTest, RewritingOneDetailKeepsTheOthersAndUndoGivesBackTheFile)
{
    const std::string before = Read(dir / "b.txt.lnk");
    const std::string infoBefore = LnkInfo(dir / "b.txt.lnk");
    ShortcutSettings settings;
    settings.description = "新的说明"_t;
    settings.windowStyle = ShortcutWindowStyle::Maximised;

    Run(settings, true);
    EXPECT_EQ(list.CellText(0, kColumnPreview), "启动风格：2.最大化<描述信息：新的说明>"_t);
    EXPECT_EQ(Read(dir / "b.txt.lnk"), before);

    Run(settings);
    const auto link = platform::ReadShellLinkFile(S(dir / "b.txt.lnk"));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->description.value_or(""), "新的说明");
    EXPECT_EQ(link->showCommand, 3u);
    EXPECT_EQ(link->target, S(dir / "b.txt"));
    EXPECT_EQ(link->arguments.value_or(""), "--old");
    EXPECT_EQ(link->workingDirectory.value_or(""), S(dir.path()));
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t) << "not a shortcut";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("plain.txt（不是快捷方式文件）"), std::string::npos);
    if (!infoBefore.empty()) {
        const std::string info = LnkInfo(dir / "b.txt.lnk");
        EXPECT_NE(info.find("新的说明"), std::string::npos) << info;
        EXPECT_NE(info.find("--old"), std::string::npos) << info;
        EXPECT_NE(info.find(S(dir / "b.txt")), std::string::npos) << info;
    }

    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_EQ(Read(dir / "b.txt.lnk"), before);
}

TEST_F(ShortcutColumnTest, APlainReplacementInTheTargetIgnoresCase)
{
    ShortcutSettings settings;
    settings.targetMatch = Text("B.TXT");
    settings.targetReplace = Text("c.txt");
    Run(settings);
    const auto link = platform::ReadShellLinkFile(S(dir / "b.txt.lnk"));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->target, S(dir / "c.txt"));
}

namespace {

// Bytes this process has read through system calls so far.
long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

}  // namespace

// A large file among the rows (a video, say) costs one small read, in the preview and in an
// execution; the shortcut beside it is still read and rewritten.
TEST_F(ShortcutColumnTest, AnUnrelatedLargeFileIsNotReadWhole)
{
    {
        std::ofstream video(dir / "video.mp4", std::ios::binary);
        video << "not a shortcut";
    }
    fs::resize_file(dir / "video.mp4", 512ull << 20);  // sparse: costs no disk
    AddRows(list, dir.path(), {"video.mp4"});
    ShortcutSettings settings;
    settings.arguments = Text("--new");
    const long long before = BytesReadSoFar();
    ASSERT_GE(before, 0) << "no /proc/self/io";
    Run(settings, true);
    Run(settings);
    EXPECT_LT(BytesReadSoFar() - before, 4 << 20) << "the large file was read";
    EXPECT_EQ(platform::ReadShellLinkFile(S(dir / "b.txt.lnk"))->arguments,
              std::optional<std::string>("--new"));
    EXPECT_EQ(list.CellText(2, kColumnPreview), "×"_t);
}
