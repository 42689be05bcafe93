// The download-address extractor as its user drives it: typing sources and a rule, clicking
// 执行, editing the rule list with the + and - buttons, and reopening the window.

#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "net/servers/ServerProcess.h"
#include "net/ui/LinkExtractorWindow.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Answers every message box with OK and records what was shown.
class RecordingHost : public UiHost {
public:
    RecordingHost() { InstallUiHost(this); }
    ~RecordingHost() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text& text, int, const Text&) override
    {
        messages.push_back(text);
        return kButtonOk;
    }
    void ShowStatus(const Text& text) override { statuses.push_back(text); }
    std::vector<Text> messages, statuses;
};

class LinkExtractor : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    void Open()
    {
        store_ = std::make_unique<ConfigStore>();
        store_->Open(Text::FromFsName((dir_ / "z.ini").string()), 0);
        window_ = new LinkExtractorWindow(*store_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }
    // Closes the window as the user does; it saves as it goes.
    void Close()
    {
        if (!window_)
            return;
        QPointer<LinkExtractorWindow> closing(window_);
        window_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull()) << "the window is destroyed when closed";
        window_ = nullptr;
        store_.reset();
    }
    void Reopen()
    {
        Close();
        Open();
    }

    template <typename T>
    T* Control(const char* name) const
    {
        T* control = window_->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Replaces a box's text by typing, as the user does.
    void TypeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (box->property("plainText").isValid() && !PlainText(box).isEmpty())
                QTest::keyClick(box, Qt::Key_Return);
            for (const QChar c : line)  // one key per character, Chinese ones included
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Starts the HTTP test server, serving the folder `root` under /files/; false without Python.
    bool StartServer(const std::filesystem::path& root = ".")
    {
        if (!QFile::exists(QString::fromLatin1(ServerProcess::kPython)))
            return false;
        server_ = std::make_unique<ServerProcess>(
            "http_server.py", QStringList{QStringLiteral("--log"), QString::fromStdString(Log()),
                                          QStringLiteral("--root"), QString::fromStdString(root.string())});
        EXPECT_NE(server_->port(), 0);
        return true;
    }
    std::string Log() const { return (dir_ / "log").string(); }
    // Two pages that each take most of a second to come; returns the sources as typed.
    QString TypeTwoSlowSources()
    {
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server_->port());
        const QString sources = base + QStringLiteral("/delay/1\n") + base + QStringLiteral("/delay/2");
        TypeInto(Control<QPlainTextEdit>("编辑框来源"), sources);
        return sources;
    }
    static QString PlainText(QWidget* box) { return box->property("plainText").toString(); }
    QStringList ComboItems() const
    {
        QStringList items;
        auto* combo = Control<QComboBox>("组合框名称");
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // Clicks the check box when its tick differs from `on`.
    void Tick(const char* name, bool on)
    {
        auto* box = Control<QCheckBox>(name);
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_EQ(box->isChecked(), on) << name;
    }
    void Click(const char* button, Qt::MouseButton which = Qt::LeftButton)
    {
        QTest::mouseClick(Control<QPushButton>(button), which);
    }

    RecordingHost host_;
    TempDir dir_;
    std::unique_ptr<ConfigStore> store_;
    LinkExtractorWindow* window_ = nullptr;
    std::unique_ptr<ServerProcess> server_;
};

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(LinkExtractor, FindsEachAddressOnceInALocalFileAndAServedPage)
{
    Write(
        dir_ / "a.htm",
        "<a href='http://dl.example.com/clip12.mp4'>1</a> <a href='http://dl.example.com/CLIP12.mp4'>2</a>\n"
        "<a href='http://dl.example.com/clip12.mp4'>3</a>");
    // A UTF-8 page whose meta tag names its charset: its Chinese address arrives decoded once.
    std::filesystem::create_directories(dir_ / "site");
    Write(dir_ / "site/b.htm",
          "<html><head><meta charset='utf-8'></head><body>\xe4\xb8\x8b\xe8\xbd\xbd "
          "<a href='http://dl.example.com/12.mp4'>x</a> <a href='http://dl.example.com/clip12.mp4'>y</a> "
          "<a href='http://dl.example.com/\xe6\x96\xb0\xe7\x89\x87.mp4'>z</a></body></html>");
    if (!StartServer(dir_ / "site"))
        GTEST_SKIP() << "no /usr/bin/python3 to run the test server";

    const QString page = QStringLiteral("http://127.0.0.1:%1/files/b.htm").arg(server_->port());
    TypeInto(Control<QPlainTextEdit>("编辑框来源"),
             QStringLiteral("  ") + QString::fromStdString((dir_ / "a.htm").string()) +
                 QStringLiteral("  \n\n") + page + QStringLiteral("\n") +
                 QString::fromStdString((dir_ / "missing.htm").string()));
    TypeInto(Control<QLineEdit>("编辑框规则"), QStringLiteral("dl\\.example\\.com/([^'\" ]+)\\.mp4"));
    Tick("选择框只提取一次", false);
    Tick("选择框忽视大小写", true);
    Tick("选择框提取子匹配", true);
    TypeInto(Control<QLineEdit>("编辑框索引"), QStringLiteral("1"));

    Click("按钮执行");
    // clip12 is found in two letter cases and in both sources; "12" ends an earlier line but is
    // an address of its own.
    EXPECT_EQ(PlainText(Control<QPlainTextEdit>("编辑框结果")), QStringLiteral("clip12\n12\n新片\n"));
    EXPECT_EQ(Control<QPushButton>("按钮执行")->text(), QStringLiteral("执行"));
    ASSERT_FALSE(host_.statuses.empty());
    EXPECT_EQ(host_.statuses.back(), "提取完成"_t);
    EXPECT_TRUE(host_.messages.empty()) << "a source that cannot be read is passed over silently";

    // With 只提取一条匹配地址 each source gives at most its first address.
    Tick("选择框只提取一次", true);
    Click("按钮执行");
    EXPECT_EQ(PlainText(Control<QPlainTextEdit>("编辑框结果")), QStringLiteral("clip12\n12\n"));
}

TEST_F(LinkExtractor, ReopeningRestoresTheRulesAndTheSources)
{
    // The first opening shows the built-in rules, the first one selected.
    EXPECT_EQ(ComboItems().size(), 3);
    EXPECT_EQ(Control<QComboBox>("组合框名称")->currentIndex(), 0);
    EXPECT_FALSE(Control<QLineEdit>("编辑框规则")->text().isEmpty());

    // A rule without a name is refused with the box's message.
    TypeInto(Control<QComboBox>("组合框名称"), QString());
    TypeInto(Control<QLineEdit>("编辑框规则"), QStringLiteral("a(b)"));
    Click("按钮加");
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], "请先输入规则名称"_t);
    EXPECT_EQ(ComboItems().size(), 3);

    TypeInto(Control<QComboBox>("组合框名称"), QStringLiteral("我的规则"));
    Tick("选择框提取子匹配", true);
    TypeInto(Control<QLineEdit>("编辑框索引"), QStringLiteral("1"));
    Click("按钮加");
    EXPECT_EQ(ComboItems().last(), QStringLiteral("我的规则"));
    EXPECT_EQ(host_.statuses.back(), "已添加新规则方案"_t);
    TypeInto(Control<QPlainTextEdit>("编辑框来源"),
             QStringLiteral("/tmp/a.htm\nhttp://127.0.0.1/b\n/tmp/c.htm"));

    Reopen();
    EXPECT_EQ(ComboItems().size(), 4);
    EXPECT_EQ(Control<QComboBox>("组合框名称")->currentText(), QStringLiteral("我的规则"));
    EXPECT_EQ(Control<QLineEdit>("编辑框规则")->text(), QStringLiteral("a(b)"));
    EXPECT_TRUE(Control<QCheckBox>("选择框提取子匹配")->isChecked());
    EXPECT_EQ(PlainText(Control<QPlainTextEdit>("编辑框来源")),
              QStringLiteral("/tmp/a.htm\nhttp://127.0.0.1/b\n/tmp/c.htm"));
    ConfigStore reader;
    reader.Load(Text::FromFsName((dir_ / "z.ini").string()), true);
    EXPECT_EQ(reader.ReadValue("工具_下载地址提取器"_t, "来源"_t),
              Text("/tmp/a.htm|nr|http://127.0.0.1/b|nr|/tmp/c.htm"));

    // Deleting the last rule selects the new last one and shows it.
    auto* combo = Control<QComboBox>("组合框名称");
    combo->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 3);
    Click("按钮减");
    EXPECT_EQ(ComboItems().size(), 3);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(host_.statuses.back(), "已删除当前规则方案"_t);

    // A right click on - clears every rule (after OK); the next opening shows an empty list.
    Click("按钮减", Qt::RightButton);
    EXPECT_EQ(host_.messages.back(), "确定要清空规则吗？"_t);
    EXPECT_TRUE(ComboItems().isEmpty());
    Click("按钮减");
    EXPECT_EQ(host_.messages.back(), "请先选择一个规则方案再删除！"_t);
    Reopen();
    EXPECT_TRUE(ComboItems().isEmpty());
}

TEST_F(LinkExtractor, FirstOpeningFitsEveryControl)
{
    const QImage shot = window_->grab().toImage();
    const std::string path = (dir_ / "extractor.png").string();
    shot.save(QString::fromStdString(path));
    if (const char* keep = std::getenv("ZB_SCREENSHOT_DIR"))
        shot.save(QString::fromUtf8(keep) + QStringLiteral("/link-extractor.png"));
    for (QWidget* control : window_->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        const QRect inWindow(control->mapTo(window_, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window_->rect().contains(inWindow)) << control->objectName().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                << button->objectName().toStdString();
        }
    }
}

TEST_F(LinkExtractor, AClickOnStopEndsTheRunAfterTheCurrentMatch)
{
    if (!StartServer())
        GTEST_SKIP() << "no /usr/bin/python3 to run the test server";
    TypeTwoSlowSources();
    TypeInto(Control<QLineEdit>("编辑框规则"), QStringLiteral("del\\w+"));
    Tick("选择框提取子匹配", false);

    // The first page takes a while to come; 停止 is clicked while the window waits for it.
    bool clickedStop = false;
    QTimer::singleShot(200, window_, [&] {
        clickedStop = Control<QPushButton>("按钮执行")->text() == QStringLiteral("停止");
        Click("按钮执行");
    });
    Click("按钮执行");
    EXPECT_TRUE(clickedStop);
    EXPECT_EQ(PlainText(Control<QPlainTextEdit>("编辑框结果")), QStringLiteral("delayed\n"));
    EXPECT_EQ(Control<QPushButton>("按钮执行")->text(), QStringLiteral("执行"));
    EXPECT_EQ(host_.statuses.back(), "提取完成"_t);
    EXPECT_EQ(ReadFileBytes(Log()).find("/delay/2"), std::string::npos) << "the second source is not read";
}

TEST_F(LinkExtractor, ClosingTheWindowDuringARunEndsTheRunAndSaves)
{
    if (!StartServer())
        GTEST_SKIP() << "no /usr/bin/python3 to run the test server";
    const QString sources = TypeTwoSlowSources();

    QPointer<LinkExtractorWindow> closing(window_);
    QTimer::singleShot(200, window_, [this] { window_->close(); });
    Click("按钮执行");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "the window goes once the run has returned";
    window_ = nullptr;
    EXPECT_EQ(ReadFileBytes(Log()).find("/delay/2"), std::string::npos) << "the second source is not read";

    Reopen();
    EXPECT_EQ(PlainText(Control<QPlainTextEdit>("编辑框来源")), sources);
}
