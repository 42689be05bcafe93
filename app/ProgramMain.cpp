// The program's spine: start-up in a fixed order, the event loop, and the exit routine.

#include "core/ExitRoutine.h"
#include "core/Globals.h"
#include "core/ProgramPaths.h"
#include "core/TaskRunState.h"
#include "core/config/ConfigStore.h"
#include "core/ui/QtUiHost.h"
#include "shell/CommandLine.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>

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

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitGlobals();

    {
        QtUiHost host;
        InstallUiHost(&host);

        // Start-up: the configuration, then the main window, whose creation loads the main
        // settings. A missing ini is created empty; a store that cannot write reports that
        // itself when a change cannot be saved. The command-line paths are listed when the
        // window is first shown.
        ConfigObject().Open(IniFilePath(), 0);

        auto window = std::make_unique<MainWindow>(ConfigObject());
        host.SetStatusPane(window->StatusPane(2));
        CommandLineArgs() = CommandLinePaths(ArgumentsOf(argc, argv), QDir::currentPath().toStdString());
        gTaskRunState.taskIdle = true;
        window->show();

        app.exec();

        // Exit routine: stop the tasks, then let no worker reach the message host or the globals
        // after they are gone.
        InstallUiHost(nullptr);
        const bool workersEnded = StopTasksAndJoinWorkers(std::chrono::seconds(2));
        window.reset();
        if (workersEnded)
            FreeGlobals();
    }
    return 0;
}
