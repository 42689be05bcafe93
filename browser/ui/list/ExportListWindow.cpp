#include "browser/ui/list/ExportListWindow.h"

#include "batch/run/FailureReason.h"
#include "browser/list/FileListModel.h"
#include "core/config/SettingsSection.h"
#include "core/services/Messages.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/Tooltips.h"
#include "platform/ShellOpen.h"
#include "ui_ExportListWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

namespace {

// Section 导出窗口: the choices of the export window; the radio and check keys are the names of
// their controls.
struct ExportChoices {
    bool selectedRows = false;
    bool unselectedRows = false;
    bool allRows = false;
    bool fullPath = false;
    bool oneColumn = false;
    bool customLine = false;
    int column = 0;  // the list column's index
    Text expression;
    bool openAfterwards = false;
    bool batFile = false;
    bool relativePath = false;
};

SettingsSection<ExportChoices> ExportChoicesSection()
{
    using S = ExportChoices;
    return {"导出窗口",
            {
                {"单选框已选定", &S::selectedRows},
                {"单选框未选定", &S::unselectedRows},
                {"单选框全部", &S::allRows},
                {"单选框完整路径", &S::fullPath},
                {"单选框指定列", &S::oneColumn},
                {"单选框自定义", &S::customLine},
                {"列", &S::column},
                {"表达式", &S::expression},
                {"选择框打开", &S::openAfterwards},
                {"选择框bat", &S::batFile},
                {"选择框相对路径", &S::relativePath},
            }};
}

}  // namespace

ExportListWindow::ExportListWindow(ConfigStore& store, QTableView* list, FileListModel& model, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::ExportListWindow>()),
      store_(store),
      list_(list),
      model_(model),
      dialog_(new CommonFileDialog(this, QStringLiteral("对话框导出")))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Two independent choices: which rows, and what each line holds.
    auto* rows = new QButtonGroup(this);
    for (QAbstractButton* button : {ui->单选框已选定, ui->单选框未选定, ui->单选框全部})
        rows->addButton(button);
    auto* form = new QButtonGroup(this);
    for (QAbstractButton* button : {ui->单选框完整路径, ui->单选框指定列, ui->单选框自定义})
        form->addButton(button);
    // The form's defaults, which one group shared by all six radios had cut to one.
    ui->单选框全部->setChecked(true);
    ui->单选框完整路径->setChecked(true);

    for (int column = 0; column < kListColumnCount; ++column)
        ui->组合框列->addItem(model_.headerData(column, Qt::Horizontal).toString());
    ui->组合框列->setCurrentIndex(0);
    SaveLoadExportSettings(false);
    UpdateExportOptionStates();
    SetTooltips();

    for (QAbstractButton* button : {ui->单选框完整路径, ui->单选框指定列, ui->单选框自定义})
        connect(button, &QAbstractButton::clicked, this, &ExportListWindow::UpdateExportOptionStates);
    connect(ui->选择框bat, &QAbstractButton::clicked, this, &ExportListWindow::UpdateExportOptionStates);
    connect(ui->按钮导出, &QPushButton::clicked, this, &ExportListWindow::OnExportToFile);
    ui->按钮导出->installEventFilter(this);
    connect(ui->按钮关闭, &QPushButton::clicked, this, &QWidget::close);

    dialog_->kind = CommonFileDialog::Kind::Save;
    dialog_->title = "导出到文件"_t;
    dialog_->filter = "Win文本|*.txt|Ini配置|*.ini|Bat执行|*.bat|所有文件|*.*"_t;
    dialog_->defaultSuffix = Text("txt");
    dialog_->fileName = "导出列表.txt"_t;  // later the path chosen last
}

ExportListWindow::~ExportListWindow()
{
    SaveLoadExportSettings(true);
}

void ExportListWindow::SetListFolder(const std::string& fsFolder)
{
    dialog_->listFsFolder = fsFolder;
}

void ExportListWindow::SetTooltips()
{
    AddTooltip(ui->单选框已选定, "导出已被选定（反蓝）的项目"_t);
    AddTooltip(ui->单选框未选定, "导出未被选定的项目"_t);
    AddTooltip(ui->单选框全部, "导出全部项目"_t);
    AddTooltip(ui->单选框完整路径, "导出完整路径，如 /usr/bin/gedit"_t);
    AddTooltip(ui->单选框指定列, "仅导出指定的列"_t);
    AddTooltip(ui->组合框列, "选择要导出的列（要导出多列，请选择自定义）"_t);
    AddTooltip(ui->单选框自定义, "自定义要导出的列，可使用表达式"_t);
    AddTooltip(
        ui->编辑框表达式,
        "表达式中，可使用【井号+列号】的方式引用该列，如【#1】表示引用第一列。可自由插入引用符和其他字符"_t);
    AddTooltip(ui->按钮导出, "选择一个文件地址以将其导出保存；右击复制到系统剪贴板，可供任何程序粘贴"_t);
    AddTooltip(ui->按钮关闭, "关闭导出对话框"_t);
    AddTooltip(ui->选择框打开, "导出到文件时是否打开，或导出到剪贴板时是否显示内容"_t);
    AddTooltip(ui->选择框bat, "是否导出为Bat快捷启动。"_t);
    AddTooltip(
        ui->选择框相对路径,
        "当被Bat快捷启动的文件处于经常变动的磁盘如移动盘（从而导致其盘符也经常变动）时，可使用相对路径。"_t +
            Text("\r\n") +
            "相对路径时Bat自动取当前Bat所处盘符（如‘G:’）加上相对路径如‘\\Ebook\\魔是怎样练就的.txt’，来打开该 txt 文件"_t);
}

void ExportListWindow::SaveLoadExportSettings(bool save)
{
    using S = ExportChoices;
    const std::pair<bool S::*, QAbstractButton*> radios[] = {
        {&S::selectedRows, ui->单选框已选定}, {&S::unselectedRows, ui->单选框未选定},
        {&S::allRows, ui->单选框全部},        {&S::fullPath, ui->单选框完整路径},
        {&S::oneColumn, ui->单选框指定列},    {&S::customLine, ui->单选框自定义}};
    const std::pair<bool S::*, QAbstractButton*> checks[] = {{&S::openAfterwards, ui->选择框打开},
                                                             {&S::batFile, ui->选择框bat},
                                                             {&S::relativePath, ui->选择框相对路径}};
    ExportChoices choices;
    for (const auto& [tick, button] : radios)
        choices.*tick = button->isChecked();
    for (const auto& [tick, box] : checks)
        choices.*tick = box->isChecked();
    choices.column = ui->组合框列->currentIndex();
    choices.expression = Text::FromQString(ui->编辑框表达式->text());
    if (save) {
        ExportChoicesSection().Save(store_, choices);
        return;
    }
    ExportChoicesSection().Load(store_, choices);
    for (const auto& [tick, button] : radios)
        button->setChecked(choices.*tick);
    if (choices.column >= 0 && choices.column < ui->组合框列->count())
        ui->组合框列->setCurrentIndex(choices.column);
    ui->编辑框表达式->setText(choices.expression.toQString());
    for (const auto& [tick, box] : checks)
        box->setChecked(choices.*tick);
}

void ExportListWindow::UpdateExportOptionStates()
{
    const bool fullPath = ui->单选框完整路径->isChecked();
    ui->组合框列->setEnabled(ui->单选框指定列->isChecked());
    ui->编辑框表达式->setEnabled(ui->单选框自定义->isChecked());
    ui->选择框bat->setEnabled(fullPath);
    ui->选择框相对路径->setEnabled(fullPath && ui->选择框bat->isChecked());
}

ExportOptions ExportListWindow::Options() const
{
    ExportOptions options;
    options.rows = ui->单选框全部->isChecked()     ? ExportRowChoice::All
                   : ui->单选框已选定->isChecked() ? ExportRowChoice::Selected
                                                   : ExportRowChoice::Unselected;
    options.form = ui->单选框完整路径->isChecked() ? ExportLineForm::FullPath
                   : ui->单选框指定列->isChecked() ? ExportLineForm::Column
                                                   : ExportLineForm::Expression;
    options.column = ui->组合框列->currentIndex();
    options.expression = Text::FromQString(ui->编辑框表达式->text());
    options.batchFile = options.form == ExportLineForm::FullPath && ui->选择框bat->isChecked();
    options.relativePath = options.batchFile && ui->选择框相对路径->isChecked();
    return options;
}

bool ExportListWindow::ExportList(const Text& path, const std::string& fsPath)
{
    ui->按钮关闭->setEnabled(false);
    exporting_ = true;
    RowSelection selected(static_cast<size_t>(model_.RowCount()), 0);
    if (list_ && list_->selectionModel())
        for (const QModelIndex& index : list_->selectionModel()->selectedRows())
            if (index.row() < model_.RowCount())
                selected[static_cast<size_t>(index.row())] = 1;
    const ExportText out = ExportListText(model_.Rows(), selected, Options());
    int error = 0;
    if (fsPath.empty())
        QApplication::clipboard()->setText(out.text.toQString());
    else
        error = WriteExportFile(fsPath, out.text);
    ui->按钮关闭->setEnabled(true);
    exporting_ = false;
    if (error != 0) {
        ShowMessage("导出失败："_t + path + "（"_t + FailureReasonOf(error) + "）"_t);
        return false;
    }
    if (!out.refused.empty()) {
        Text lines;
        for (const Text& refused : out.refused)
            lines += Text("\r\n") + refused;
        ShowMessage("以下项目的路径含有引号或换行，不能写入批处理文件，未导出："_t + lines);
    }
    return true;
}

void ExportListWindow::OnExportToFile()
{
    if (!dialog_->Open())
        return;
    const Text path = dialog_->fileName;
    if (!ExportList(path, dialog_->fsPath))
        return;
    if (ui->选择框打开->isChecked())
        platform::ShellOpen(dialog_->fsPath);
    ShowMessage("导出完毕："_t + path);
}

void ExportListWindow::OnExportToClipboard()
{
    ExportList(Text(), std::string());
    if (ui->选择框打开->isChecked())
        ShowMessage("已复制到剪辑板！"_t + Text("\r\n\r\n") +
                    Text::FromQString(QApplication::clipboard()->text()));
}

bool ExportListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->按钮导出 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        OnExportToClipboard();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExportListWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !exporting_) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

ExportListWindow* OpenExportWindow(ConfigStore& store, QTableView* list, FileListModel& model, QWidget* owner)
{
    auto* window = new ExportListWindow(store, list, model, owner);
    window->show();
    return window;
}
