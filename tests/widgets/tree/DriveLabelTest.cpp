// A drive's label, written by the disk service: the client against a stand-in of the service on
// a private bus (taken, refused, a file system without labels, a volume it does not manage, no
// service, no bus), and F2 on the root drive's node in the tree window.
#include "PrivateDiskService.h"
#include "TreeWindowKit.h"

#include "platform/VolumeLabelWriter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace treetest;
using platform::VolumeLabelOutcome;

namespace {

const std::vector<std::string> kVolumes = {
    "root|/dev/zbtest0|/|ext4||ok",
    "cd|/dev/zbtest1|/media/cd|iso9660|CD|unsupported",
    "usb|/dev/zbtest2|/media/usb|vfat|USB|refuse",
};

bool WaitFor(const std::function<bool()>& condition, int limitMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

std::vector<std::string> JournalLines(const fs::path& journal)
{
    std::vector<std::string> lines;
    std::string text = fs::exists(journal) ? ReadFileBytes(journal) : std::string();
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

#define REQUIRE_SERVICE(service)                                \
    if (!(service).BusRuns())                                   \
        GTEST_SKIP() << "dbus-daemon (package dbus) is needed"; \
    if (!(service).Start(kVolumes))                             \
    GTEST_SKIP() << "python3-dbusmock is needed"

TEST(VolumeLabelWriter, EachAnswerOfTheDiskService)
{
    PrivateDiskService service;
    REQUIRE_SERVICE(service);
    const struct {
        const char* mountPoint;
        const char* device;
        VolumeLabelOutcome outcome;
        const char* fileSystem;
    } cases[] = {
        {"/", "", VolumeLabelOutcome::Written, "ext4"},
        {"/media/cd", "/dev/zbtest1", VolumeLabelOutcome::NotSupported, "iso9660"},
        {"/media/usb", "/dev/zbtest2", VolumeLabelOutcome::NotAuthorized, "vfat"},
        // Not mounted where the service says: found by its device.
        {"/mnt/elsewhere", "/dev/zbtest2", VolumeLabelOutcome::NotAuthorized, "vfat"},
        {"/mnt/unknown", "/dev/unknown", VolumeLabelOutcome::NotManaged, ""},
        {"/media", "", VolumeLabelOutcome::NotManaged, ""},  // above a mount point is not it
    };
    for (const auto& c : cases) {
        const auto result = platform::WriteVolumeLabel(c.mountPoint, c.device, "备份");
        EXPECT_EQ(result.outcome, c.outcome) << c.mountPoint << ": " << result.detail;
        EXPECT_EQ(result.fileSystem, c.fileSystem) << c.mountPoint;
    }
    // Only the one that was taken reached the file system.
    EXPECT_EQ(JournalLines(service.Journal()), std::vector<std::string>{"备份"});
}

TEST(VolumeLabelWriter, NoServiceOnTheBusAndNoBusAtAll)
{
    {
        PrivateDiskService service;
        if (!service.BusRuns())
            GTEST_SKIP() << "dbus-daemon (package dbus) is needed";
        EXPECT_EQ(platform::WriteVolumeLabel("/", "", "x").outcome, VolumeLabelOutcome::NoService);
    }
    const QByteArray saved = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/zb-test-bus");
    EXPECT_EQ(platform::WriteVolumeLabel("/", "", "x").outcome, VolumeLabelOutcome::NoService);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
    if (saved.isEmpty())
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

class DriveLabelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = &f.Open();
        const int computer = f.Model().FindRootNode(TreeNodeKind::Computer);
        for (const int node : f.Driver().GetChildItems(computer))
            if (f.Model().DriveRootOfNode(node) == Text("/"))
                root = node;
        ASSERT_GE(root, 0);
        f.Driver().SelectItem(root);
        original = Caption();
    }
    std::string Caption() { return f.Driver().GetItemText(root).ToUtf8(); }
    // F2 on the selected node: its editor, or nothing.
    QLineEdit* PressF2()
    {
        QTest::keyClick(window->TreeControl(), Qt::Key_F2);
        return window->TreeControl()->viewport()->findChild<QLineEdit*>();
    }
    void Finish(QLineEdit* editor, Qt::Key key, const char* text = nullptr)
    {
        if (text)
            editor->setText(QString::fromUtf8(text));
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TreeWindowFixture f;
    DirectoryTreeWindow* window = nullptr;
    int root = -1;
    std::string original;
};

TEST_F(DriveLabelWindow, F2EditsTheBareLabelAndTheCaptionFollowsWhatTheServiceTook)
{
    PrivateDiskService service;
    REQUIRE_SERVICE(service);
    const std::string kind = f.Model().DriveKindWordOfNode(root).ToUtf8();
    ASSERT_FALSE(kind.empty());

    QLineEdit* editor = PressF2();
    ASSERT_NE(editor, nullptr);
    // The caption without " (/)".
    EXPECT_EQ(editor->text().toStdString() + " (/)", original);
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR")) {
        window->resize(960, 640);
        QCoreApplication::processEvents();
        window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/drive-label-edit.png"));
    }
    Finish(editor, Qt::Key_Return, "备份");
    ASSERT_TRUE(WaitFor([&] { return Caption() == "备份 (/)"; })) << Caption();
    EXPECT_EQ(JournalLines(service.Journal()), std::vector<std::string>{"备份"});

    // Esc writes nothing and leaves the caption.
    editor = PressF2();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("备份"));
    Finish(editor, Qt::Key_Escape, "丢弃");
    QTest::qWait(300);
    EXPECT_EQ(Caption(), "备份 (/)");

    // An empty label writes the drive's kind word.
    editor = PressF2();
    ASSERT_NE(editor, nullptr);
    Finish(editor, Qt::Key_Return, "");
    ASSERT_TRUE(WaitFor([&] { return Caption() == kind + " (/)"; })) << Caption();
    EXPECT_EQ(JournalLines(service.Journal()), (std::vector<std::string>{"备份", kind}));
    EXPECT_TRUE(f.host.Messages().empty());

    // A folder's rename still takes its caption from the editor.
    fs::create_directories(f.home / "folder");
    ASSERT_GE(f.NodeOf(f.home / "folder"), 0);
    editor = PressF2();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("folder"));
    Finish(editor, Qt::Key_Return, "renamed");
    EXPECT_TRUE(fs::is_directory(f.home / "renamed"));
}

TEST_F(DriveLabelWindow, ARefusalOrAMissingServiceIsToldAndTheCaptionStays)
{
    const struct {
        const char* what;
        std::vector<std::string> volumes;  // empty: no service on the bus
        const char* told;
    } cases[] = {
        {"refused", {"root|/dev/zbtest0|/|vfat|DATA|refuse"}, "没有得到修改卷标的授权"},
        {"no labels", {"root|/dev/zbtest0|/|iso9660|CD|unsupported"}, "文件系统（iso9660）不支持修改卷标"},
        {"no service", {}, "没有可用的磁盘管理服务（UDisks2）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrivateDiskService service;
        if (!service.BusRuns())
            GTEST_SKIP() << "dbus-daemon (package dbus) is needed";
        if (!c.volumes.empty() && !service.Start(c.volumes))
            GTEST_SKIP() << "python3-dbusmock is needed";
        const size_t before = f.host.Messages().size();
        QLineEdit* editor = PressF2();
        ASSERT_NE(editor, nullptr);
        Finish(editor, Qt::Key_Return, "新卷标");
        ASSERT_TRUE(WaitFor([&] { return f.host.Messages().size() > before; }));
        const std::string told = f.host.Messages().back();
        EXPECT_EQ(told.rfind("修改卷标失败！\r\n\r\n/\r\n", 0), 0u) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_EQ(Caption(), original);
        EXPECT_TRUE(JournalLines(service.Journal()).empty());
    }
}

}  // namespace
