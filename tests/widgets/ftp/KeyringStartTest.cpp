// Start-up with a keyring that does not answer (a locked keyring waiting to be unlocked): the
// window takes input while the secret store waits, the store gives way after its time-out and
// says so once, and the old ini's password still serves the connection and stays in the ini.

#include "FtpRoadKit.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/secrets/KeyringGivenUpNotice.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ftproad;

namespace {

class KeyringStart : public FtpRoadFixture {
protected:
    void SetUp() override
    {
        silent_ = std::make_shared<SilentKeyring>();
        auto store =
            std::make_unique<KeyringSecretStore>(silent_, std::chrono::seconds(3), ShowKeyringGivenUpNotice);
        secrets_ = store.get();
        InstallSecretStore(std::move(store));
        keepInstalledSecretStore_ = true;
        StartRoad({});
    }

    long Notices()
    {
        const std::vector<Text> messages = host_->Messages();
        return std::count(messages.begin(), messages.end(), KeyringGivenUpText());
    }

    void TearDown() override
    {
        if (silent_)
            silent_->Release();  // a request still waiting ends now
        FtpRoadFixture::TearDown();
    }

    std::shared_ptr<SilentKeyring> silent_;
    KeyringSecretStore* secrets_ = nullptr;
};

void PostTyping(QWidget* receiver, const QString& text)
{
    for (const QChar c : text) {
        const int key = Qt::Key_A + (c.unicode() - 'a');
        QCoreApplication::postEvent(receiver,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(receiver,
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    }
}

}  // namespace

TEST_F(KeyringStart, TheWindowTakesInputWhileTheKeyringIsSilentAndTheNoticeComesOnce)
{
    MainWindow& window = *window_;
    window.show();
    // The tree asked the keyring to keep the old ini's password; the keyring does not answer.
    ASSERT_TRUE(WaitFor([&] { return silent_->Requests() == 1; }, 5000));

    // Typing reaches the path bar while the store still waits.
    auto* pathBar = window.findChild<QLineEdit*>(QStringLiteral("编辑框路径"));
    ASSERT_NE(pathBar, nullptr);
    PostTyping(pathBar, QStringLiteral("typed"));
    ASSERT_TRUE(WaitFor([&] { return pathBar->text().endsWith(QStringLiteral("typed")); }, 2000))
        << pathBar->text().toStdString();
    EXPECT_TRUE(secrets_->KeyringAnswers()) << "the keys were handled before the store gave up";
    EXPECT_EQ(Notices(), 0);

    // After its time-out the store gives way to memory and says so, once.
    ASSERT_TRUE(WaitFor([&] { return Notices() == 1; }, 10000));
    EXPECT_FALSE(secrets_->KeyringAnswers());

    // The password still kept in the ini serves the connection: the site is listed.
    window.Loader().StartLoad({SiteRoot()}, false);
    ASSERT_TRUE(WaitFor([&] { return !window.Loader().IsLoading() && window.Loader().Run().taskIdle; }));
    EXPECT_GT(window.ListModel().RowCount(), 0) << "the site was listed with the ini's password";
    EXPECT_EQ(silent_->Requests(), 1) << "the keyring is not asked again";
    EXPECT_EQ(Notices(), 1);

    const std::string ini = ExitAndReadIni();
    EXPECT_NE(ini.find(Text::FromUtf8("密码 1=").bytes() + kPassword.bytes()), std::string::npos)
        << "the password stays in the ini until the secret store keeps it for good";
}
