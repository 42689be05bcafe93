#pragma once
// What the previewer tests share: a main window shown with files in its list, rows chosen with
// the mouse as a user chooses them, and outside tools run to check what the previewers show.

#include "MainWindowSession.h"

#include <QTableView>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class PreviewSession : public MainWindowSession {
public:
    // The main window shown, its list holding one row per file, in this order.
    explicit PreviewSession(const std::vector<std::filesystem::path>& files);
    // A second start of the program on the same ini, with the same files listed.
    void RestartWithFiles();
    QTableView* List() const;
    // A left click on the row (a right click with `right`), as the user makes it.
    void ClickRow(int row, bool right = false);

private:
    void ShowWithFiles();
    std::vector<std::filesystem::path> files_;
};

// The output of a command run without a shell; nothing when it cannot be run or fails.
std::optional<std::string> ToolOutput(const std::vector<std::string>& arguments);
bool ToolPresent(const std::string& name);
