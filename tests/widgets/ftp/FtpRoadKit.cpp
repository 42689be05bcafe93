#include "FtpRoadKit.h"

#include "browser/list/ListLoader.h"
#include "browser/tree/TreeSettings.h"
#include "core/RunState.h"
#include "core/secrets/SecretStore.h"
#include "core/services/Threads.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpUrl.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "support/FakeKeyrings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>

namespace fs = std::filesystem;

namespace ftproad {

int RecordingHost::ShowMessage(const Text& text, int, const Text& title)
{
    QMutexLocker lock(&mutex_);
    messages_.push_back(title);
    messages_.push_back(text);
    return kButtonOk;
}

void RecordingHost::ShowStatus(const Text& text)
{
    {
        QMutexLocker lock(&mutex_);
        statuses_.push_back(text);
    }
    QtUiHost::ShowStatus(text);
}

std::vector<Text> RecordingHost::Statuses()
{
    QMutexLocker lock(&mutex_);
    return statuses_;
}

std::vector<Text> RecordingHost::Messages()
{
    QMutexLocker lock(&mutex_);
    return messages_;
}

ServedTree ReadServedTree(const fs::path& root)
{
    ServedTree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).string();
        tree[relative] = entry.is_directory() ? std::string("<folder>") : ReadFileBytes(entry.path());
    }
    return tree;
}

namespace {

void AddModelTexts(const QAbstractItemModel& model, const QModelIndex& parent, std::vector<Text>& texts)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            for (const int role : {Qt::DisplayRole, Qt::ToolTipRole})
                texts.push_back(Text::FromQString(model.data(index, role).toString()));
            if (column == 0)
                AddModelTexts(model, index, texts);
        }
    }
}

}  // namespace

std::vector<Text> TextsOfWidget(QWidget* widget)
{
    std::vector<Text> texts = {Text::FromQString(widget->windowTitle())};
    const auto add = [&](const QString& text) { texts.push_back(Text::FromQString(text)); };
    for (const QWidget* child : widget->findChildren<QWidget*>())
        add(child->toolTip());
    for (const QLabel* label : widget->findChildren<QLabel*>())
        add(label->text());
    for (const QPlainTextEdit* edit : widget->findChildren<QPlainTextEdit*>())
        add(edit->toPlainText());
    for (const QLineEdit* edit : widget->findChildren<QLineEdit*>())
        add(edit->text());
    for (const QComboBox* box : widget->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            add(box->itemText(i));
    for (const QAbstractItemView* view : widget->findChildren<QAbstractItemView*>())
        if (view->model())
            AddModelTexts(*view->model(), QModelIndex(), texts);
    return texts;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return condition();
}

void FtpRoadFixture::StartRoad(const QStringList& serverArguments)
{
    if (!ServerProcess::HasModule("pyftpdlib"))
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    served_ = std::make_unique<TempDir>();
    const fs::path root = served_->path();
    WriteFileBytes(root / u8"说明.txt", "hello");
    WriteFileBytes(root / "a.txt", "alpha");
    fs::create_directory(root / u8"目录");
    WriteFileBytes(root / u8"目录" / u8"内.txt", "inner");
    server_ = std::make_unique<ServerProcess>(
        "ftp_server.py",
        QStringList{QStringLiteral("--root"), QString::fromStdString(root.string()), QStringLiteral("--user"),
                    QStringLiteral("tester"), QStringLiteral("--password"), kPassword.toQString()} +
            serverArguments);
    ASSERT_NE(server_->port(), 0) << "the FTP server did not start";

    // The user's folders point into a temporary home, as in the other main-window tests.
    home_ = std::make_unique<TempDir>();
    fs::create_directories(home_->path() / "home/Desktop");
    savedXdgData_ = qgetenv("XDG_DATA_HOME");
    savedHome_ = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home_->path() / "home/.local/share").string()));
    qputenv("HOME", QByteArray::fromStdString((home_->path() / "home").string()));

    // An ini of an older version, which kept the password beside the site (and beside a second
    // site on the same host when a test asked for one).
    const auto siteLines = [](int i, int port, const char* name) {
        const std::string n = std::to_string(i);
        return "用户 " + n + "=tester\r\n密码 " + n + "=" + kPassword.ToUtf8() + "\r\n端口 " + n + "=" +
               std::to_string(port) + "\r\n被动 " + n + "=真\r\n地址 " + n + "=127.0.0.1\r\n名称 " + n + "=" +
               name + "\r\n";
    };
    std::string ini = "[远程夹]\r\n项目数=" + std::string(secondSitePort_ ? "2" : "1") + "\r\n" +
                      siteLines(1, server_->port(), "测试站");
    if (secondSitePort_)
        ini += siteLines(2, secondSitePort_, "另一站");
    WriteFileBytes(home_->path() / "z.ini", Text::FromUtf8(ini).bytes());

    if (!keepInstalledSecretStore_) {
        keyring_ = std::make_shared<AnsweringKeyring>();  // a keyring that keeps secrets for good
        InstallSecretStore(LastingTestStore(keyring_));
    }
    CloseFtpConnection();  // the session outlives a test
    services_ = std::make_unique<BatchServices>(std::make_unique<NetworkFtpBackend>(ftpSites_));
    host_ = std::make_unique<RecordingHost>();

    store_ = std::make_unique<ConfigStore>();
    store_->Open(Text::FromFsName((home_->path() / "z.ini").string()), 0);
    window_ = std::make_unique<MainWindow>(*store_, *services_);
    window_->resize(1100, 700);
    host_->SetStatusPane(window_->StatusPane(2));
}

FtpSite FtpRoadFixture::Site() const
{
    return FtpSite{"测试站"_t, Text("127.0.0.1"), Text("tester"), server_->port(), true};
}

Text FtpRoadFixture::SiteRoot() const
{
    return FtpPathOf(Site(), Text("/"));
}

std::string FtpRoadFixture::ExitAndReadIni()
{
    if (window_) {
        // The tree writes its settings when it goes; written here too, whoever docks the tree.
        SaveTreeConfig(*store_, TreeData(), TreeDisplayOptions(), Text());
        window_->close();
        WaitFor([this] { return !window_->Loader().IsLoading(); });
        window_.reset();
    }
    store_.reset();
    return ReadFileBytes(home_->path() / "z.ini");
}

void FtpRoadFixture::TearDown()
{
    if (home_)
        ExitAndReadIni();
    host_.reset();
    CloseFtpConnection();
    {
        std::lock_guard lock(TreeData().sitesMutex);
        TreeData().ftpSites.clear();
        TreeData().iniPasswords.clear();
    }
    // No worker may still use the store (the tree moves an old ini's passwords on one).
    WaitFor([] { return RunningWorkerCount() == 0; }, 10000);
    InstallSecretStore(nullptr);
    if (services_)
        services_->History().Clear();
    services_.reset();
    server_.reset();
    if (home_) {
        qputenv("XDG_DATA_HOME", savedXdgData_);
        qputenv("HOME", savedHome_);
    }
}

}  // namespace ftproad
