#pragma once
// A run of the program's main window over an ini file in a temporary folder, with the user's
// folders (desktop, applications) pointed into that folder, and a message host that records
// every box and status text, and the services a start of the program creates. Restart() closes the window
// (which saves) and opens a new one on the same ini, as a second start of the program would.

#include "batch/run/BatchServices.h"
#include "browser/tree/TreeFtpSites.h"
#include "core/config/ConfigStore.h"
#include "shell/ui/MainWindow.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <QByteArray>

#include <memory>
#include <optional>

class QAction;
class QMenu;

class MainWindowSession {
public:
    // Without a message host the caller installs its own. The window is made 1100 x 700 unless
    // it keeps the size the program gives it at a first start.
    explicit MainWindowSession(bool withHost = true, bool firstStartSize = false);
    ~MainWindowSession();

    // Closes the window as the user would (settings saved) and starts a new one on the same ini.
    void Restart();
    // Closes the window and the store; the ini file holds what was saved.
    void Exit();
    Text IniValue(const Text& section, const Text& key, const Text& missing = Text("<missing>"));

    TempDir dir;
    std::optional<ScriptedUiHost> host;
    TreeFtpSites ftpSites{TreeData()};        // the tree's sites, as the program gives them to the network
    std::unique_ptr<BatchServices> services;  // as the program makes them, for each start
    std::unique_ptr<ConfigStore> store;
    std::unique_ptr<MainWindow> window;

private:
    void Start();
    QByteArray savedXdgData_, savedHome_;
    bool firstStartSize_ = false;
};

// A control of the window by its name in the form.
template <typename T>
T* Child(const MainWindow& window, const char* name)
{
    return window.findChild<T*>(QString::fromUtf8(name));
}

// Processes events until the condition holds or the limit (twenty seconds) passed. The wait ends
// as soon as the condition holds; the limit only bounds a failure, and a loaded machine running
// many suites at once can take several seconds to list a folder.
bool WaitUntil(const std::function<bool()>& condition, int limitMs = 20000);

// Types the text into the widget key by key, as the keyboard does, in any script (QTest's own
// typing knows ASCII keys only).
void TypeText(QWidget* widget, const QString& text);

// Shows the window and makes it the active one, so that its shortcuts and focus work.
bool ShowActive(QWidget& window);

// Clicks the menu's title in the main window's menu bar, as a user opens it; false when the menu
// is not one of the bar's or did not open.
bool OpenMenuBarMenu(MainWindow& window, const char* menu);

// Clicks the item of an open menu; false when the menu does not hold it.
bool ClickMenuItem(QMenu* menu, QAction* item);

// Clicks a button of the function panel's 工具条执行 (by its action's name) as a user does, and
// waits for the run it starts to end.
void ClickToolbarAndWait(const MainWindow& window, const char* action);
