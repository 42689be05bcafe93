// The program's spine: start-up in a fixed order, the event loop, and the exit routine.

#include "batch/run/BatchServices.h"
#include "browser/tree/TreeFtpSites.h"
#include "browser/ui/tree/FolderDialogSetup.h"
#include "core/ExitRoutine.h"
#include "core/Globals.h"
#include "core/ProgramPaths.h"
#include "core/config/ConfigStore.h"
#include "core/secrets/KeychainBackend.h"
#include "core/secrets/KeyringGivenUpNotice.h"
#include "core/secrets/KeyringSecretStore.h"
#include "core/services/Threads.h"
#include "core/ui/QtTranslations.h"
#include "core/ui/QtUiHost.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/PlaceholderStore.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "platform/FileLease.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/CommandLine.h"
#include "shell/LeftoverNotice.h"
#include "shell/ui/BlockedCloseRequests.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>

#include <filesystem>
#include <memory>

namespace {

// Every global object exists from here to FreeGlobals; the configuration store comes first.
void InitGlobals()
{
    InitCoreGlobals();
}

void FreeGlobals()
{
    FreeCoreGlobals();
}

// What an earlier run left when it was killed during a rewrite goes first, off the UI thread (a
// folder on a slow mount must not hold the window up); what it keeps or leaves alone it tells.
void RemoveLeftoversOfEndedRuns()
{
    StartThread([](std::intptr_t) { RemoveLeftoversAndTell(); });
}

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace

int main(int argc, char** argv)
{
    // Process-wide settings first, before any thread or lease exists: a lease's break is seen by
    // asking, so its signal must not end the program.
    platform::IgnoreLeaseBreakSignal();
    QApplication app(argc, argv);
    // The installed desktop entry (desktop/): the desktop shows its name and icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkbrenvik.ZelkBrenvik"));
    InstallQtChineseTranslations(app);
    InitGlobals();

    {
        QtUiHost host;
        InstallUiHost(&host);

        // Start-up: the configuration, then the main window, whose creation loads the main
        // settings. A missing ini is created empty; a store that cannot write reports that
        // itself when a change cannot be saved. The command-line paths are listed when the
        // window is first shown.
        ConfigObject().OpenFsPath(IniFsPath(), 0);
        // The folder and file dialogs start where the directory tree does, and keep their
        // hidden switch in the ini.
        InstallProgramFolderDialogs(ConfigObject());
        RemoveLeftoversOfEndedRuns();
        // What the runs, the undo and the previews share (the run state, the placeholders, the
        // tag engine); FTP folders in the list and the tree and FTP renames go through the network
        // layer, which finds the sites the tree keeps and their passwords. Both outlive the window
        // and its workers.
        auto ftpSites = std::make_unique<TreeFtpSites>(TreeData());
        auto services = std::make_unique<BatchServices>(std::make_unique<NetworkFtpBackend>(*ftpSites));
        // The placeholders are loaded before any window exists, so every panel finds all roots.
        PersistPlaceholderStore(services->Placeholders(), ConfigObject(), 0);
        // FTP passwords live in the desktop keyring; one that does not answer within a few
        // seconds (locked, absent) gives way to memory for this run, and says so once.
        InstallSecretStore(
            std::make_unique<KeyringSecretStore>(std::make_shared<KeychainBackend>(Text("zelkbrenvik")),
                                                 std::chrono::seconds(3), ShowKeyringGivenUpNotice));
        // The command line is read before the windows exist, so its paths win over the
        // remembered folder.
        CommandLineArgs() =
            CommandLinePaths(ArgumentsOf(argc, argv), std::filesystem::current_path().string());
        auto window = std::make_unique<MainWindow>(ConfigObject(), *services);
        host.SetStatusPane(window->StatusPane(2));
        // Closing the main window ends the program, whatever else is open: a box, whose loop
        // ends with the program's, a window of its own, or a box opened while the close is
        // handled, which would otherwise keep the program running without its window.
        QObject::connect(window.get(), &MainWindow::Destroying, &app, [] { QCoreApplication::exit(0); });
        BlockedCloseRequests closeRequests(window.get());
        app.installNativeEventFilter(&closeRequests);
        services->Run().taskIdle = true;
        window->show();

        app.exec();
        app.removeNativeEventFilter(&closeRequests);

        // Exit routine: stop the tasks, then let no worker reach the message host or the globals
        // after they are gone.
        InstallUiHost(nullptr);
        UninstallProgramFolderDialogs();
        services->Run().SetClaimHooks({});
        const bool workersEnded = StopTasksAndJoinWorkers(services->Run(), std::chrono::seconds(2));
        window.reset();
        // The items that the answer 覆盖 kept aside for undo go with the history (after a crash
        // they stay where they are, under their hidden names).
        services->History().Clear();
        if (workersEnded) {
            // Nothing is left for a later start to finish: the journal of the working files goes.
            platform::EndWorkFileJournal();
            services.reset();
            ftpSites.reset();
            InstallSecretStore(nullptr);  // ends the keyring's thread while the application exists
            FreeGlobals();
        } else {
            // A worker still running may reach the engine or the FTP backend: they stay.
            static_cast<void>(services.release());
            static_cast<void>(ftpSites.release());
        }
    }
    return 0;
}
