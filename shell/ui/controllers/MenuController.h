#pragma once
// The main window's menus: the items that change a setting (the list's columns and icon size,
// the song tags' read order and genre language, the send-to entry, the file types of the viewers),
// the tool windows they open, and the notes and help of 帮助 (also the toolbar's 关于 and 求助).
// The list reads its column flags from the menus' checks here.

#include "browser/list/ListOptions.h"
#include "core/text/Text.h"
#include "shell/MainTexts.h"

#include <QObject>

class BatchAreaController;
class BatchServices;
class ConfigStore;
class FileListModel;
class QAction;
class QWidget;

namespace Ui {
class MainWindow;
}

class MenuController : public QObject {
    Q_OBJECT
public:
    // Wires the menu items; `window` owns the tool windows and closes on 退出.
    MenuController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services, FileListModel& model,
                   const BatchAreaController& batchArea, QWidget* window);

    ListColumnFlags ColumnFlagsFromMenus() const;
    // The list's icons and row height follow the icon size chosen in the menu.
    void ListImageList();
    // The desktop's send-to entry follows 右键发送到 (and the check what was done).
    void UpdateSendToShortcut();
    // 0 Chinese and English, 1 Chinese, 2 English.
    int GenreLanguage() const;
    // The file types the viewers and the hover tips go by (查看).
    MainTexts& Texts() { return texts_; }
    const MainTexts& Texts() const { return texts_; }

    // The 求助 button: the contact page set under [帮助] 求助页面 when there is one, else the
    // offer of the help pages that ship with the program (HelpOfferText).
    void AskForHelp();
    static Text HelpOfferText();

private:
    void EditTypes(Text MainTexts::*field, const Text& defaultText, const Text& heading);
    void SelectIconSize(QAction* chosen);
    void SelectGenreLanguage(QAction* chosen);
    void SelectMp3Order(QAction* chosen);
    void OnColumnMenuToggled();

    Ui::MainWindow& ui_;
    ConfigStore& store_;
    BatchServices& services_;
    FileListModel& model_;
    const BatchAreaController& batchArea_;
    QWidget* window_;
    MainTexts texts_ = MainTexts::Defaults();
};
