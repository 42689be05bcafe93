// The tree's ini sections (虚拟夹, 远程夹, 不显示节点, 其他) byte for byte, against files an
// earlier build wrote: tree.ini for a state set through the tree's menu from an older ini, and
// tree-restarted.ini for a start from that file and a close. Every later build must write the same
// bytes for the same state and read them back into the same menu checks and nodes.
//
// To write the fixtures again (only when the ini is meant to change):
//   ZB_REMAKE_INI_FIXTURE=1 test_widgets_tree --gtest_filter='TreeSettingsIni.*'

#include "TreeWindowKit.h"

#include "support/IniFixtures.h"
#include "support/SourceTree.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace treetest;

namespace {

fs::path TreeFixture(const char* name)
{
    return FixturePath(fs::path("shell/settings") / name);
}

// An ini of an older start: two virtual folders (one gone since) and two sites, as the tree's
// editors wrote them.
void WriteEarlierIni(TreeWindowFixture& f)
{
    fs::create_directories(f.home / "音乐/古典");
    const std::string earlier =
        "[虚拟夹]\r\n项目数=2\r\n路径 1=%DIR%/home/音乐\r\n名称 1=我的音乐\r\n路径 2=%DIR%/gone\r\n名称 "
        "2=旧夹\r\n"
        "[远程夹]\r\n项目数=2\r\n用户 1=anonymous\r\n端口 1=21\r\n被动 1=真\r\n地址 1=ftp.example.org\r\n"
        "名称 1=镜像站\r\n用户 2=上传\r\n端口 2=2121\r\n被动 2=假\r\n地址 2=192.0.2.7\r\n名称 2=内网";
    WriteIniFromFixture(f.ini, Text::FromUtf8(earlier).bytes(), f.dir.path());
}

QAction* TreeMenuItem(DirectoryTreeWindow& window, const char* caption)
{
    return window.TreeMenu()->findChild<QAction*>(QString::fromUtf8(caption));
}

std::string CompareWithFixture(const TreeWindowFixture& f, const fs::path& fixtureFile)
{
    const std::string saved = IniWithDirToken(f.ini, f.dir.path());
    const std::string fixture = IniFixtureBytes(fixtureFile, saved);
    if (fixture.empty())
        return "no fixture " + fixtureFile.string();
    return saved == fixture ? std::string()
                            : fixtureFile.string() + ", " + FirstIniDifference(saved, fixture);
}

}  // namespace

TEST(TreeSettingsIni, TheStateSetThroughTheTreeMenuWritesTheFixtureBytes)
{
    TreeWindowFixture f;
    WriteEarlierIni(f);
    DirectoryTreeWindow& window = f.Open();
    for (const char* item : {"我的文档", "FTP  夹", "隐藏文件夹", "只读文件夹", "启动时转到上次路径"})
        TreeMenuItem(window, item)->trigger();
    ASSERT_GE(f.NodeOf(f.home / "音乐/古典"), 0);
    f.Close();
    const std::string difference = CompareWithFixture(f, TreeFixture("tree.ini"));
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST(TreeSettingsIni, TheFixtureLoadsIntoTheMenuAndACloseWritesTheSameBytesAsBefore)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "音乐/古典");
    const std::string fixture = ReadFileBytes(TreeFixture("tree.ini"));
    ASSERT_FALSE(fixture.empty());
    WriteIniFromFixture(f.ini, fixture, f.dir.path());
    DirectoryTreeWindow& window = f.Open();

    for (const auto& [item, checked] : {std::pair{"我的文档", true},
                                        {"系统夹", false},
                                        {"虚拟夹", false},
                                        {"FTP  夹", true},
                                        {"隐藏文件夹", false},
                                        {"系统文件夹", false},
                                        {"只读文件夹", true},
                                        {"启动时转到上次路径", false}})
        EXPECT_EQ(TreeMenuItem(window, item)->isChecked(), checked) << item;
    ASSERT_EQ(TreeData().virtualFolders.size(), 1u) << "the folder that is gone is left out";
    EXPECT_EQ(TreeData().virtualFolders[0].name, "我的音乐"_t);
    ASSERT_EQ(TreeData().ftpSites.size(), 2u);
    EXPECT_EQ(TreeData().ftpSites[1].port, 2121);
    EXPECT_FALSE(TreeData().ftpSites[1].passive);
    EXPECT_EQ(TreeData().ftpSites[1].name, "内网"_t);

    ASSERT_GE(f.NodeOf(f.home / "音乐"), 0);
    f.Close();
    const std::string difference = CompareWithFixture(f, TreeFixture("tree-restarted.ini"));
    EXPECT_TRUE(difference.empty()) << difference;
}
