#pragma once
// The program's main window over a served FTP folder: a pyftpdlib server on 127.0.0.1 serving a
// temporary folder, an ini written by an older version that still holds the site's password (the
// program moves it into the secret store, over a keyring that keeps it unless a test installs
// its own store), the FTP lister and renamer installed as start-up installs them, and a message
// host that records every status and message text while the status pane shows them as in the
// program.

#include "batch/run/BatchServices.h"
#include "browser/tree/TreeFtpSites.h"
#include "core/config/ConfigStore.h"
#include "core/ui/QtUiHost.h"
#include "net/ftp/FtpSite.h"
#include "net/servers/ServerProcess.h"
#include "shell/ui/MainWindow.h"
#include "support/FakeKeyrings.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const Text& text, std::ostream* out)
{
    *out << '"' << text.ToUtf8() << '"';
}

namespace ftproad {

// Distinctive, so that a search for it finds nothing by chance.
inline const Text kPassword("Pw-7731-secret");

// Records what engines show, then lets the status pane show it as the program does; messages
// are answered with OK without a box.
class RecordingHost : public QtUiHost {
public:
    RecordingHost() { InstallUiHost(this); }
    int ShowMessage(const Text& text, int, const Text& title) override;
    void ShowStatus(const Text& text) override;
    std::vector<Text> Statuses();
    std::vector<Text> Messages();  // titles and texts

private:
    QMutex mutex_;
    std::vector<Text> statuses_;
    std::vector<Text> messages_;
};

// The served folder as relative path -> content ("<folder>" for folders).
using ServedTree = std::map<std::string, std::string>;
ServedTree ReadServedTree(const std::filesystem::path& root);

// Every text a window shows: its title, the tool tips of its controls, the texts of its labels,
// edit boxes and combo boxes, and the texts and tips of every item of its views.
std::vector<Text> TextsOfWidget(QWidget* widget);

// Processes events until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000);

class FtpRoadFixture : public ::testing::Test {
protected:
    // Serves a new temporary folder (extra server arguments choose the name encoding and the
    // listing command) and starts the main window on an ini that names the site.
    void StartRoad(const QStringList& serverArguments);
    void TearDown() override;

    // The served site as the ini names it, and the FTP path of its root, as the list's 目录
    // cells show it.
    FtpSite Site() const;
    Text SiteRoot() const;
    // Closes the window (it saves its settings) and the store; returns the ini file's bytes.
    std::string ExitAndReadIni();

    std::unique_ptr<TempDir> served_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<TempDir> home_;
    std::unique_ptr<RecordingHost> host_;
    TreeFtpSites ftpSites_{TreeData()};        // the tree's sites, as the program gives them to the network
    std::unique_ptr<BatchServices> services_;  // over the network, as the program's
    std::unique_ptr<ConfigStore> store_;
    std::unique_ptr<MainWindow> window_;
    // The port of a second site of the same user and host in the ini; 0 for none.
    int secondSitePort_ = 0;
    // The keyring behind the secret store, unless the test installed its own store first.
    bool keepInstalledSecretStore_ = false;
    std::shared_ptr<AnsweringKeyring> keyring_;

private:
    QByteArray savedXdgData_, savedHome_;
};

}  // namespace ftproad
