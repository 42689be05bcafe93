#pragma once
// File dialogs: the filter form the program stores, the open and save dialogs, and a window's
// common file dialog with the binding that remembers which one later dialogs use. Each is the
// program's own dialog (core/ui/FolderDialog.h), which lists a name in GBK bytes and answers
// with a path's real bytes.

#include "core/text/Text.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// "文本|*.txt;*.ini|全部文件|*.*" (name and patterns in pairs, patterns joined by ";") in Qt's
// form "文本 (*.txt *.ini);;全部文件 (*)". "*.*" means every file, with or without a dot.
QString QtFileFilter(const Text& filter);

// Where an open dialog starts: `folder` (its bytes) when given, else the folder of the last
// choice, else the list's folder (`listFolder`, given by the list's actions, is a place of the
// dialog's tree), else the home folder.
struct FileDialogStart {
    std::string folder;
    std::string listFolder;
};

// The user's choice of files to open (their bytes), in the dialog's order; empty when cancelled.
std::vector<std::string> ChooseFilesToOpen(QWidget* owner, const Text& title, const Text& filter,
                                           const FileDialogStart& start = {});

// Replaces the dialog of ChooseFilesToOpen (tests answer it without a user); an empty function
// restores the real dialog. Returns the chooser that was in place.
using OpenFilesChooser =
    std::function<std::vector<std::string>(QWidget* owner, const QString& title, const QString& filter)>;
OpenFilesChooser SetOpenFilesChooser(OpenFilesChooser chooser);

// One file to open, the dialog opened at `initialFsPath` (a file or a folder, its bytes); "" when
// cancelled.
std::string ChooseFileToOpen(QWidget* owner, const Text& title, const Text& filter,
                             const std::string& initialFsPath);

// A file to write (its bytes): a new name in an existing folder, or an existing file the user
// agreed to replace; "" when cancelled. The 文件名 box proposes `name`.
std::string ChooseFileToSave(QWidget* owner, const Text& title, const Text& filter,
                             const Text& name = Text());

// A common file dialog that belongs to a window: a child object named like its control in the
// form ("通用对话框1"), holding the settings it opens with and the path chosen last.
class CommonFileDialog : public QObject {
    Q_OBJECT
public:
    enum class Kind { Open, Save };

    CommonFileDialog(QWidget* window, const QString& name);

    Kind kind = Kind::Open;
    Text title;
    Text fileName;        // in: proposed (a name, or a whole path); out: the path chosen, as it shows
    std::string fsPath;   // out: the path chosen, its bytes
    Text filter;          // in the stored "|" form
    int filterIndex = 0;  // 1-based; 0 or out of range keeps the first filter
    Text initialFolder;
    Text defaultSuffix;  // without the dot
    // The list's folder for the list's actions: a place of the tree, and where the dialog opens
    // when neither fileName nor initialFolder says.
    std::string listFsFolder;

    // Shows the dialog; on confirmation fileName holds the chosen path. Returns whether the user
    // confirmed.
    bool Open();
};

// Settings that FileDialogWrapper::OpenWith writes into the bound dialog before opening it; an
// absent one keeps the dialog's current value.
struct FileDialogSettings {
    std::optional<Text> title;
    std::optional<Text> fileName;
    std::optional<Text> filter;
    std::optional<int> filterIndex;
    std::optional<Text> initialFolder;
    std::optional<Text> defaultSuffix;
};

// Remembers which common file dialog later file dialogs of the program use.
class FileDialogWrapper {
public:
    void Bind(CommonFileDialog* dialog) { dialog_ = dialog; }

    // Writes the given settings, opens the dialog, returns whether the user confirmed. false
    // when nothing is bound.
    bool OpenWith(const FileDialogSettings& settings);
    // As OpenWith, with every setting written: an absent one becomes empty or 0.
    bool OpenWithAll(const FileDialogSettings& settings);
    // The file name of the bound dialog after it was opened.
    Text SelectedPath() const;

private:
    QPointer<CommonFileDialog> dialog_;
};
