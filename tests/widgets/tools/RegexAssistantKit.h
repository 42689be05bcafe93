#pragma once
// An assistant window over an ini file and a data folder in a temporary folder, with a message
// host that records every box, and helpers that act as the user does.

#include "core/config/ConfigStore.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"
#include "tools/ui/RegexAssistantWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class RegexAssistantKit {
public:
    RegexAssistantKit();
    ~RegexAssistantKit();

    // Opens the window (again), as the main window's menu does.
    void Open();
    // Closes it as the user does; the settings are saved.
    void Close();

    template <typename T>
    T* Child(const char* name) const
    {
        return window->findChild<T*>(QString::fromUtf8(name));
    }
    QLabel* Label(const char* name) const { return Child<QLabel>(name); }
    QPlainTextEdit* Box(const char* name) const { return Child<QPlainTextEdit>(name); }

    // Clicks into the box, deletes what it holds and types the text: keys for ASCII and line breaks,
    // input-method commits for Chinese characters.
    void Type(const char* box, const QString& text) const;
    void Press(const char* label, Qt::MouseButton button = Qt::LeftButton) const;
    void ShowPage(int index) const;
    // The texts of the result list's rows, cells joined by "|".
    QStringList ResultRows() const;

    TempDir dir;
    ScriptedUiHost host;
    std::unique_ptr<ConfigStore> store;
    RegexAssistantWindow* window = nullptr;
};

// Processes events until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000);
