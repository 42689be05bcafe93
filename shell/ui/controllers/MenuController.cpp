#include "shell/ui/controllers/MenuController.h"

#include "batch/run/BatchServices.h"
#include "browser/list/FileListModel.h"
#include "core/ProgramPaths.h"
#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/PathParts.h"
#include "core/ui/InfoInputDialog.h"
#include "net/ui/LinkExtractorWindow.h"
#include "panels/ui/FunctionPanel.h"
#include "panels/ui/TagEditPanel.h"
#include "platform/FsPath.h"
#include "platform/ShellOpen.h"
#include "shell/SendToEntry.h"
#include "shell/settings/MainWindowSections.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "tags/TagEngine.h"
#include "tools/regex/HelpPages.h"
#include "tools/ui/ListMergerWindow.h"
#include "tools/ui/PathSplitterWindow.h"
#include "tools/ui/RegexAssistantWindow.h"
#include "tools/ui/ReportPreview.h"
#include "tools/ui/ReportSettingsWindow.h"
#include "tools/ui/SequenceGeneratorWindow.h"
#include "tools/ui/StringConverterWindow.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

MenuController::MenuController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services,
                               FileListModel& model, const BatchAreaController& batchArea, QWidget* window)
    : ui_(form), store_(store), services_(services), model_(model), batchArea_(batchArea), window_(window)
{
    // 打开 and 读子列表 are the two choices of one setting.
    auto* doubleClick = new QActionGroup(window_);
    doubleClick->addAction(ui_.打开);
    doubleClick->addAction(ui_.读子列表);

    connect(ui_.设置文本类型, &QAction::triggered, this, [this] {
        EditTypes(&MainTexts::textTypes, MainTexts::Defaults().textTypes,
                  "任何纯文本格式的文件类型（以英文逗号 , 分隔副名）："_t);
    });
    connect(ui_.设置媒体类型, &QAction::triggered, this, [this] {
        EditTypes(
            &MainTexts::mediaTypes, MainTexts::Defaults().mediaTypes,
            "音视频格式的文件类型，基本上 GStreamer 支持的本程序都支持，不支持的格式请安装相应的 GStreamer 插件（以英文逗号 , 分隔副名）："_t);
    });
    connect(ui_.网页格式, &QAction::triggered, this, [this] {
        EditTypes(&MainTexts::webTypes, MainTexts::Defaults().webTypes,
                  "请输入要在鼠标移过时预览网页标题的网页文件格式："_t);
    });
    connect(ui_.查看图像类型, &QAction::triggered, this, [] {
        ShowMessage("本程序仅支持以下格式的图片文件浏览：\r\n\r\njpg,jpeg,bmp,gif,tiff,tif,ico,cur,png"_t);
    });
    for (QAction* item : {ui_.图标32, ui_.图标24, ui_.图标16})
        connect(item, &QAction::triggered, this, [this, item] { SelectIconSize(item); });
    for (QAction* item : {ui_.流派中英文, ui_.流派中文, ui_.流派English})
        connect(item, &QAction::triggered, this, [this, item] { SelectGenreLanguage(item); });
    for (QAction* item : {ui_.顺序ID3v1, ui_.顺序ID3v2, ui_.顺序Apev2, ui_.顺序ID3v2先, ui_.顺序ID3v1先,
                          ui_.顺序ID3先, ui_.顺序Apev2先})
        connect(item, &QAction::triggered, this, [this, item] { SelectMp3Order(item); });
    for (QAction* item : {ui_.预览列, ui_.大小列, ui_.类型列, ui_.属性列, ui_.创建列, ui_.修改列, ui_.访问列})
        connect(item, &QAction::triggered, this, [this] { OnColumnMenuToggled(); });
    // At most one of the two is on.
    connect(ui_.忽略目录输入, &QAction::triggered, this, [this](bool on) {
        if (on)
            ui_.忽略文件输入->setChecked(false);
    });
    connect(ui_.忽略文件输入, &QAction::triggered, this, [this](bool on) {
        if (on)
            ui_.忽略目录输入->setChecked(false);
    });
    connect(ui_.右键发送到, &QAction::triggered, this, [this] { UpdateSendToShortcut(); });
    connect(ui_.显示说明, &QAction::triggered, this, [] {
        ShowMessage(
            "没有勾选的列将不显示和不读数据，而显示的列若是无数据也将被隐藏。\r\n\r\n显示的列越少，读入速度越快！"_t);
    });
    connect(ui_.退出, &QAction::triggered, window_, &QWidget::close);
    // The assistant's expression library and help pages live beside the ini file.
    const auto dataFolder = [this] {
        const std::string ini = store_.GetFsPath();
        return ini.empty() ? WritableDataFolder() : FsFolderOf(ini);
    };
    connect(ui_.正则调试器, &QAction::triggered, this,
            [this, dataFolder] { OpenRegexAssistant(store_, dataFolder(), window_); });
    connect(ui_.正则入门教程, &QAction::triggered, this,
            [dataFolder] { OpenRegexHelpPage(RegexHelpPage::Primer, dataFolder()); });
    connect(ui_.正则进阶教程, &QAction::triggered, this,
            [dataFolder] { OpenRegexHelpPage(RegexHelpPage::Article, dataFolder()); });
    connect(ui_.下载地址提取器, &QAction::triggered, this,
            [this] { (new LinkExtractorWindow(store_, window_))->show(); });
    // The tool windows destroy themselves when closed; the string converter has no owner.
    connect(ui_.字符串转换器, &QAction::triggered, this,
            [this] { (new StringConverterWindow(store_, window_))->show(); });
    connect(ui_.序列文本生成器, &QAction::triggered, this,
            [this] { (new SequenceGeneratorWindow(store_, window_))->show(); });
    connect(ui_.列表替换合并器, &QAction::triggered, this, [this] {
        const auto names = [this] {
            std::vector<Text> out;
            for (int row = 0; row < model_.RowCount(); ++row)
                out.push_back(model_.CellText(row, kColumnName));
            return out;
        };
        (new ListMergerWindow(store_, names, window_))->show();
    });
    connect(ui_.打印, &QAction::triggered, this, [this] {
        const auto source = [this] { return ReportSourceOf(ui_.列表框); };
        (new ReportSettingsWindow(source, ReportSettingsStore(), window_))->show();
    });
    connect(ui_.文件地址拆分器, &QAction::triggered, this,
            [this] { (new PathSplitterWindow(store_, window_))->show(); });

    // 读入's arrow pops up the load settings (遍历子目录, 忽略目录输入, 忽略文件输入).
    ui_.按钮读入->setMenu(ui_.读入设置);
    if (auto* button = qobject_cast<QToolButton*>(ui_.工具条->widgetForAction(ui_.按钮读入)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    connect(ui_.按钮关于, &QAction::triggered, this, [this] { OpenAboutWindow(window_); });
    connect(ui_.关于, &QAction::triggered, this, [this] { OpenAboutWindow(window_); });
    connect(ui_.按钮求助, &QAction::triggered, this, &MenuController::AskForHelp);
    connect(ui_.什么意思, &QAction::triggered, this, [] {
        ShowMessage(
            "在右击文件时，会出现对应的用于查看内容的菜单项目，如【阅读文本】、【浏览图像】和【播放媒体】，"
            "执行菜单命令，就会弹出内置查看窗口进行对应查看（在查看窗口可视的情况下，直接选择要查看的文件也可切换查看）"_t);
    });
}

ListColumnFlags MenuController::ColumnFlagsFromMenus() const
{
    ListColumnFlags flags;
    flags.preview = ui_.预览列->isChecked();
    flags.size = ui_.大小列->isChecked();
    flags.type = ui_.类型列->isChecked();
    flags.attributes = ui_.属性列->isChecked();
    flags.created = ui_.创建列->isChecked();
    flags.modified = ui_.修改列->isChecked();
    flags.accessed = ui_.访问列->isChecked();
    flags.iconMode = ui_.图标24->isChecked()   ? ListIconMode::BuiltIn24
                     : ui_.图标16->isChecked() ? ListIconMode::System16
                                               : ListIconMode::System32;
    return flags;
}

void MenuController::OnColumnMenuToggled()
{
    model_.SetColumnFlags(ColumnFlagsFromMenus());
}

void MenuController::EditTypes(Text MainTexts::*field, const Text& defaultText, const Text& heading)
{
    const Text current = (texts_.*field).empty() ? defaultText : texts_.*field;
    Text entered;
    if (!ShowInfoInputDialog(current, heading, Text(), window_, &entered))
        return;
    texts_.*field = entered;
    SetCurrentMainTexts(texts_);
    SetWebPageTypes(texts_.webTypes);
}

void MenuController::ListImageList()
{
    ListColumnFlags flags = model_.ColumnFlags();
    flags.iconMode = ColumnFlagsFromMenus().iconMode;
    model_.SetColumnFlags(flags);
    const int size = model_.Icons().IconSize();
    ui_.列表框->setIconSize(QSize(size, size));
    // Rows are as high as their icons, and never lower than a line of text.
    ui_.列表框->verticalHeader()->setDefaultSectionSize(
        std::max(ui_.列表框->fontMetrics().height() + 6, size + 2));
}

void MenuController::SelectIconSize(QAction* chosen)
{
    for (QAction* item : {ui_.图标32, ui_.图标24, ui_.图标16})
        item->setChecked(item == chosen);
    ListImageList();
    model_.FitColumns(0);
}

int MenuController::GenreLanguage() const
{
    return ui_.流派中文->isChecked() ? 1 : ui_.流派English->isChecked() ? 2 : 0;
}

void MenuController::SelectGenreLanguage(QAction* chosen)
{
    for (QAction* item : {ui_.流派中英文, ui_.流派中文, ui_.流派English})
        item->setChecked(item == chosen);
    services_.Tags().LoadGenreNames(GenreLanguage());
    if (FunctionPanel* functionPanel = batchArea_.Panel())
        if (auto* tagPanel = qobject_cast<TagEditPanel*>(functionPanel->Panel(ColumnId::TagWrite)))
            tagPanel->FillLists();
}

// The seven MP3 order items act as one choice.
void MenuController::SelectMp3Order(QAction* chosen)
{
    for (QAction* item : {ui_.顺序ID3v1, ui_.顺序ID3v2, ui_.顺序Apev2, ui_.顺序ID3v2先, ui_.顺序ID3v1先,
                          ui_.顺序ID3先, ui_.顺序Apev2先})
        item->setChecked(item == chosen);
}

void MenuController::UpdateSendToShortcut()
{
    // The program's path by its bytes: a copy in a folder named in GBK is named by them.
    const bool present = UpdateSendToEntry(ui_.右键发送到->isChecked(), ProgramFile());
    ui_.右键发送到->setChecked(present);
}

void MenuController::AskForHelp()
{
    // A contact page is set by whoever distributes the program; none is built in. Without one the
    // button offers the help that ships with the program.
    HelpSettings help;
    HelpSettingsSection().Load(store_, help);
    const Text& page = help.contactPage;
    if (!page.empty()) {
        if (ShowMessage("将打开求助页面：\r\n"_t + page, kButtonsYesNo | kIconInformation, "求助"_t) ==
            kButtonYes)
            platform::ShellOpen(page.ToUtf8());
        return;
    }
    if (ShowMessage(HelpOfferText(), kButtonsYesNo | kIconInformation, "求助"_t) == kButtonYes)
        ui_.正则入门教程->trigger();
}

Text MenuController::HelpOfferText()
{
    return "本程序没有在线求助。能帮上忙的有：\r\n"
           "1、几乎所有控件，鼠标移到上面都有提示\r\n"
           "2、菜单【帮助】里的两篇正则表达式教程（入门和进阶）\r\n\r\n"
           "现在打开正则表达式入门教程吗？"_t;
}
