// The main window's menu items that change a setting, and the values the loaders read from the
// menus and the filter controls.

#include "browser/list/FileListModel.h"
#include "browser/list/FilterHistory.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FilterHistoryBox.h"
#include "core/ProgramPaths.h"
#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "core/text/TextReaders.h"
#include "core/ui/ControlItems.h"
#include "core/ui/InfoInputDialog.h"
#include "net/ui/LinkExtractorWindow.h"
#include "panels/ui/FunctionPanel.h"
#include "panels/ui/TagEditPanel.h"
#include "shell/SendToEntry.h"
#include "shell/ui/MainWindow.h"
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

void MainWindow::WireMenus()
{
    // 打开 and 读子列表 are the two choices of one setting.
    auto* doubleClick = new QActionGroup(this);
    doubleClick->addAction(ui->打开);
    doubleClick->addAction(ui->读子列表);

    connect(ui->设置文本类型, &QAction::triggered, this, [this] {
        EditTypes(&MainTexts::textTypes, MainTexts::Defaults().textTypes,
                  "任何纯文本格式的文件类型（以英文逗号 , 分隔副名）："_t);
    });
    connect(ui->设置媒体类型, &QAction::triggered, this, [this] {
        EditTypes(
            &MainTexts::mediaTypes, MainTexts::Defaults().mediaTypes,
            "音视频格式的文件类型，基本上 GStreamer 支持的本程序都支持，不支持的格式请安装相应的 GStreamer 插件（以英文逗号 , 分隔副名）："_t);
    });
    connect(ui->网页格式, &QAction::triggered, this, [this] {
        EditTypes(&MainTexts::webTypes, MainTexts::Defaults().webTypes,
                  "请输入要在鼠标移过时预览网页标题的网页文件格式："_t);
    });
    connect(ui->查看图像类型, &QAction::triggered, this, [] {
        ShowMessage("本程序仅支持以下格式的图片文件浏览：\r\n\r\njpg,jpeg,bmp,gif,tiff,tif,ico,cur,png"_t);
    });
    for (QAction* item : {ui->图标32, ui->图标24, ui->图标16})
        connect(item, &QAction::triggered, this, [this, item] { SelectIconSize(item); });
    for (QAction* item : {ui->流派中英文, ui->流派中文, ui->流派English})
        connect(item, &QAction::triggered, this, [this, item] { SelectGenreLanguage(item); });
    for (QAction* item : {ui->顺序ID3v1, ui->顺序ID3v2, ui->顺序Apev2, ui->顺序ID3v2先, ui->顺序ID3v1先,
                          ui->顺序ID3先, ui->顺序Apev2先})
        connect(item, &QAction::triggered, this, [this, item] { SelectMp3Order(item); });
    for (QAction* item : {ui->预览列, ui->大小列, ui->类型列, ui->属性列, ui->创建列, ui->修改列, ui->访问列})
        connect(item, &QAction::triggered, this, [this] { OnColumnMenuToggled(); });
    // At most one of the two is on.
    connect(ui->忽略目录输入, &QAction::triggered, this, [this](bool on) {
        if (on)
            ui->忽略文件输入->setChecked(false);
    });
    connect(ui->忽略文件输入, &QAction::triggered, this, [this](bool on) {
        if (on)
            ui->忽略目录输入->setChecked(false);
    });
    connect(ui->右键发送到, &QAction::triggered, this, [this] { UpdateSendToShortcut(); });
    connect(ui->组合框过滤, qOverload<int>(&QComboBox::activated), this,
            [this] { ApplyFilterEngineChoice(true); });
    connect(ui->显示说明, &QAction::triggered, this, [] {
        ShowMessage(
            "没有勾选的列将不显示和不读数据，而显示的列若是无数据也将被隐藏。\r\n\r\n显示的列越少，读入速度越快！"_t);
    });
    connect(ui->退出, &QAction::triggered, this, &QWidget::close);
    // The assistant's expression library and help pages live beside the ini file.
    const auto dataFolder = [this] {
        const Text ini = store_.GetPath();
        return ini.empty() ? WritableDataFolder() : PathFolderPart(ini, true).ToFsName();
    };
    connect(ui->正则调试器, &QAction::triggered, this,
            [this, dataFolder] { OpenRegexAssistant(store_, dataFolder(), this); });
    connect(ui->正则入门教程, &QAction::triggered, this,
            [dataFolder] { OpenRegexHelpPage(RegexHelpPage::Primer, dataFolder()); });
    connect(ui->正则进阶教程, &QAction::triggered, this,
            [dataFolder] { OpenRegexHelpPage(RegexHelpPage::Article, dataFolder()); });
    connect(ui->下载地址提取器, &QAction::triggered, this,
            [this] { (new LinkExtractorWindow(store_, this))->show(); });
    // The tool windows destroy themselves when closed; the string converter has no owner.
    connect(ui->字符串转换器, &QAction::triggered, this,
            [this] { (new StringConverterWindow(store_, this))->show(); });
    connect(ui->序列文本生成器, &QAction::triggered, this,
            [this] { (new SequenceGeneratorWindow(store_, this))->show(); });
    connect(ui->列表替换合并器, &QAction::triggered, this, [this] {
        const auto names = [this] {
            std::vector<Text> out;
            for (int row = 0; row < model_->RowCount(); ++row)
                out.push_back(model_->CellText(row, kColumnName));
            return out;
        };
        (new ListMergerWindow(store_, names, this))->show();
    });
    connect(ui->导出, &QAction::triggered, this, [this] { OpenExportWindow(); });
    connect(ui->打印, &QAction::triggered, this, [this] {
        const auto source = [this] { return ReportSourceOf(ui->列表框); };
        (new ReportSettingsWindow(source, ReportSettingsStore(), this))->show();
    });
    connect(ui->文件地址拆分器, &QAction::triggered, this,
            [this] { (new PathSplitterWindow(store_, this))->show(); });

    // 读入's arrow pops up the load settings (遍历子目录, 忽略目录输入, 忽略文件输入).
    ui->按钮读入->setMenu(ui->读入设置);
    if (auto* button = qobject_cast<QToolButton*>(ui->工具条->widgetForAction(ui->按钮读入)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    // The filter box shows the history followed by two fixed items.
    new FilterHistoryBox(ui->编辑框过滤, &loader_->FilterTexts());
}

ListColumnFlags MainWindow::ColumnFlagsFromMenus() const
{
    ListColumnFlags flags;
    flags.preview = ui->预览列->isChecked();
    flags.size = ui->大小列->isChecked();
    flags.type = ui->类型列->isChecked();
    flags.attributes = ui->属性列->isChecked();
    flags.created = ui->创建列->isChecked();
    flags.modified = ui->修改列->isChecked();
    flags.accessed = ui->访问列->isChecked();
    flags.iconMode = ui->图标24->isChecked()   ? ListIconMode::BuiltIn24
                     : ui->图标16->isChecked() ? ListIconMode::System16
                                               : ListIconMode::System32;
    return flags;
}

ListLoadOptions MainWindow::ReadListOptions() const
{
    ListLoadOptions options;
    options.recurse = ui->遍历子目录->isChecked();
    options.ignoreFolders = ui->忽略目录输入->isChecked();
    options.ignoreFiles = ui->忽略文件输入->isChecked();
    options.filter.engine = ui->组合框过滤->currentIndex();
    options.filter.text = Text::FromQString(ui->编辑框过滤->currentText());
    options.filter.ignoreCase = ui->忽略大小写->isChecked();
    options.filter.wholeMatch = ui->完全匹配->isChecked();
    options.filter.invert = ui->反向匹配->isChecked();
    if (options.filter.engine == 5)
        options.filter.extended = ExtendedFilterSnapshot();
    options.columns = ColumnFlagsFromMenus();
    return options;
}

void MainWindow::OnColumnMenuToggled()
{
    model_->SetColumnFlags(ColumnFlagsFromMenus());
}

void MainWindow::EditTypes(Text MainTexts::*field, const Text& defaultText, const Text& heading)
{
    const Text current = (texts_.*field).empty() ? defaultText : texts_.*field;
    Text entered;
    if (!ShowInfoInputDialog(current, heading, Text(), this, &entered))
        return;
    texts_.*field = entered;
    SetCurrentMainTexts(texts_);
    SetWebPageTypes(texts_.webTypes);
}

void MainWindow::ListImageList()
{
    ListColumnFlags flags = model_->ColumnFlags();
    flags.iconMode = ColumnFlagsFromMenus().iconMode;
    model_->SetColumnFlags(flags);
    const int size = model_->Icons().IconSize();
    ui->列表框->setIconSize(QSize(size, size));
    // Rows are as high as their icons, and never lower than a line of text.
    ui->列表框->verticalHeader()->setDefaultSectionSize(
        std::max(ui->列表框->fontMetrics().height() + 6, size + 2));
}

void MainWindow::SelectIconSize(QAction* chosen)
{
    for (QAction* item : {ui->图标32, ui->图标24, ui->图标16})
        item->setChecked(item == chosen);
    ListImageList();
    model_->FitColumns(0);
}

int MainWindow::GenreLanguage() const
{
    return ui->流派中文->isChecked() ? 1 : ui->流派English->isChecked() ? 2 : 0;
}

void MainWindow::SelectGenreLanguage(QAction* chosen)
{
    for (QAction* item : {ui->流派中英文, ui->流派中文, ui->流派English})
        item->setChecked(item == chosen);
    services_.Tags().LoadGenreNames(GenreLanguage());
    if (functionPanel_)
        if (auto* tagPanel = qobject_cast<TagEditPanel*>(functionPanel_->Panel(ColumnId::TagWrite)))
            tagPanel->FillLists();
}

// The seven MP3 order items act as one choice.
void MainWindow::SelectMp3Order(QAction* chosen)
{
    for (QAction* item : {ui->顺序ID3v1, ui->顺序ID3v2, ui->顺序Apev2, ui->顺序ID3v2先, ui->顺序ID3v1先,
                          ui->顺序ID3先, ui->顺序Apev2先})
        item->setChecked(item == chosen);
}

void MainWindow::UpdateSendToShortcut()
{
    const QString program = QCoreApplication::applicationFilePath();
    const bool present = UpdateSendToEntry(ui->右键发送到->isChecked(), program);
    ui->右键发送到->setChecked(present);
}

void MainWindow::ApplyFilterEngineChoice(bool announce)
{
    const int engine = ui->组合框过滤->currentIndex();
    if (engine != 5) {
        // The extended filter window puts the combo back to this engine when it closes.
        ui->组合框过滤->setItemData(0, engine, kItemValueRole);
        Text tip;
        switch (engine) {
            case 1:
                tip = "简单无规则的字符串匹配"_t;
                break;
            case 2:
                tip =
                    "文件查找时第一关口，速度最快，支持多字符 (*) 和单字符 (?)。\r\n"
                    "仅读目录树时有效，选定列表、导入文本、拖放等皆无效，并且不支持【忽略大小写、完全匹配、反向匹配】设置。"_t;
                break;
            case 3:
                tip =
                    "* 匹配零个或更多\r\n? 匹配零个或一个\r\n| 并行多个匹配表达式，符合其一即可\r\n\r\n格式范例：*.jpg|*.png"_t;
                break;
            case 4:
                tip = "Visual Basic 的正则语法（仅适用于掌握正则的高级用户）"_t;
                break;
            default:
                break;
        }
        ui->组合框过滤->setToolTip(tip.toQString());
        ui->编辑框过滤->setToolTip(tip.toQString());
        if (announce)
            ShowStatus(tip);
    }
    if (engine == 5)
        ShowExtendedFilterWindow();
    else
        HideExtendedFilterWindow();
    UpdateFilterControls();
}

void MainWindow::UpdateFilterControls()
{
    const int engine = ui->组合框过滤->currentIndex();
    const bool boxEnabled = engine != 0 && engine != 5;
    ui->编辑框过滤->setEnabled(boxEnabled);
    const bool optionsEnabled = boxEnabled && engine != 2;
    for (QAction* item : {ui->忽略大小写, ui->完全匹配, ui->反向匹配})
        item->setEnabled(optionsEnabled);
}
