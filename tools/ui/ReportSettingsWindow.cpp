#include "tools/ui/ReportSettingsWindow.h"

#include "core/services/Messages.h"
#include "core/ui/OwnedWindow.h"
#include "platform/DesktopCjkFont.h"
#include "tools/ui/FormulaWindow.h"
#include "tools/ui/ReportPreview.h"
#include "ui_ReportSettingsWindow.h"

#include <QApplication>
#include <QDate>
#include <QFontDialog>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>

#include <cmath>

namespace {

constexpr int kErrorIcon = 16;

bool PreviewIsOpen()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("打印预览"))
            return true;
    return false;
}

QListWidgetItem* CheckItem(QListWidget* list, const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

std::vector<QString> CheckedTexts(const QListWidget* list)
{
    std::vector<QString> texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts.push_back(list->item(i)->text());
    return texts;
}

void RemoveItemsWithText(QListWidget* list, const QString& text)
{
    for (QListWidgetItem* item : list->findItems(text, Qt::MatchExactly))
        delete item;
}

int ColourNumber(const QWidget* picker)
{
    const QColor colour = picker->property("color").value<QColor>();
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);  // the stored RGB form
}

// The picture of a line style: a small table with the rules that style draws.
QIcon LineStyleIcon(int style)
{
    QPixmap picture(40, 28);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(1, 1, 37, 25);
    painter.drawLine(1, 8, 38, 8);  // under the header row
    if (style == 1 || style == 3)
        for (int y : {14, 20})
            painter.drawLine(1, y, 38, y);
    if (style == 1 || style == 4)
        for (int x : {13, 26})
            painter.drawLine(x, 1, x, 26);
    return QIcon(picture);
}

QColor ColourOf(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

}  // namespace

ReportSettingsWindow::ReportSettingsWindow(std::function<ReportSource()> source, ReportSettingsStore store,
                                           QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::ReportSettingsWindow>()),
      source_(std::move(source)),
      store_(std::move(store)),
      titleFont_(QString::fromStdString(DesktopCjkFontFamily()), 18)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->打印预览, &QPushButton::clicked, this, &ReportSettingsWindow::StartReportPreview);
    connect(ui->取消, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->字体, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, titleFont_, this);
        if (chosen)
            titleFont_ = font;
    });
    connect(ui->添加, &QPushButton::clicked, this, &ReportSettingsWindow::AddFormulaColumn);
    ui->新列列表框->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->新列列表框, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* remove = menu.addAction(QStringLiteral("删除"));
        remove->setObjectName(QStringLiteral("删除"));
        connect(remove, &QAction::triggered, this, &ReportSettingsWindow::DeleteFormulaColumn);
        menu.exec(ui->新列列表框->mapToGlobal(at));
    });
    connect(ui->显示列表框, &QListWidget::itemChanged, this, [this] { OnPrintListChanged(); });
    QRadioButton* const lineStyles[] = {ui->线型1, ui->类别2, ui->线型3, ui->线型4};
    for (int style = 1; style <= 4; ++style) {
        QRadioButton* button = lineStyles[style - 1];
        button->setIcon(LineStyleIcon(style));
        button->setIconSize(QSize(40, 28));
    }
    WireColourChoices();
    WireTotalsChoices();
    LoadReportSettings();
}

ReportSettingsWindow::~ReportSettingsWindow() = default;

void ReportSettingsWindow::WireColourChoices()
{
    const std::vector<QWidget*> rowPickers{ui->标题颜色, ui->奇行色, ui->偶行色};
    const std::vector<QWidget*> columnPickers{ui->标题颜色1, ui->奇列色, ui->偶列色};
    const auto enable = [](const std::vector<QWidget*>& pickers, bool on) {
        for (QWidget* picker : pickers)
            picker->setEnabled(on);
    };
    connect(ui->默认色, &QCheckBox::clicked, this, [=, this](bool on) {
        if (!on)
            return;
        for (QCheckBox* other : {ui->自配色, ui->自定义行, ui->自定义列})
            other->setChecked(false);
        enable(rowPickers, false);
        enable(columnPickers, false);
    });
    connect(ui->自配色, &QCheckBox::clicked, this, [=, this](bool on) {
        if (!on)
            return;
        enable(rowPickers, false);
        enable(columnPickers, false);
        for (QCheckBox* other : {ui->自定义行, ui->自定义列, ui->默认色})
            other->setChecked(false);
    });
    connect(ui->自定义行, &QCheckBox::clicked, this, [=, this](bool on) {
        if (on) {
            for (QCheckBox* other : {ui->自定义列, ui->默认色, ui->自配色})
                other->setChecked(false);
            enable(columnPickers, false);
        }
        enable(rowPickers, on);
    });
    connect(ui->自定义列, &QCheckBox::clicked, this, [=, this](bool on) {
        if (on) {
            for (QCheckBox* other : {ui->自定义行, ui->默认色, ui->自配色})
                other->setChecked(false);
            enable(rowPickers, false);
        }
        enable(columnPickers, on);
    });
}

void ReportSettingsWindow::WireTotalsChoices()
{
    for (QRadioButton* choice : {ui->不打合计, ui->打合计})
        connect(choice, &QRadioButton::clicked, this, [this] { ui->统计列表框->setEnabled(false); });
    connect(ui->打统计, &QRadioButton::clicked, this, [this] {
        ui->统计列表框->setEnabled(true);
        ui->统计列表框->clear();
        for (const QString& title : CheckedTexts(ui->显示列表框))
            CheckItem(ui->统计列表框, title, false);
        for (int i = 0; i < ui->新列列表框->count(); ++i)
            CheckItem(ui->统计列表框, ui->新列列表框->item(i)->text(), false);
    });
}

void ReportSettingsWindow::OnPrintListChanged()
{
    const QListWidgetItem* item = ui->显示列表框->currentItem();
    if (!item)
        return;
    if (item->checkState() == Qt::Checked) {
        if (ui->统计列表框->findItems(item->text(), Qt::MatchExactly).isEmpty())
            CheckItem(ui->统计列表框, item->text(), false);
    } else {
        RemoveItemsWithText(ui->统计列表框, item->text());
    }
}

void ReportSettingsWindow::LoadReportSettings()
{
    if (PreviewIsOpen())
        return;
    const ReportSource source = source_();
    const QSignalBlocker quiet(ui->显示列表框);
    ui->显示列表框->clear();
    ui->统计列表框->clear();
    for (const ReportListColumn& column : source.columns) {
        CheckItem(ui->显示列表框, column.title.toQString(), true);
        CheckItem(ui->统计列表框, column.title.toQString(), false);
    }
    ui->日期->setText(QStringLiteral("打印日期:") +
                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    formulaColumns_.clear();
    if (!store_.Exists())
        return;
    if (const std::optional<ReportStoredSettings> stored = store_.Read())
        FillFromStore(*stored);
    else
        ShowMessage("重要文件丢失！"_t, kErrorIcon, "提示"_t);
}

void ReportSettingsWindow::FillFromStore(const ReportStoredSettings& stored)
{
    ui->标题->setText(stored.title.toQString());
    ui->备注->setText(stored.remark.toQString());
    ui->页号位置->setCurrentIndex(stored.pageNumberPosition);
    ui->纸张->setCurrentIndex(stored.paper);
    ui->字体大小->setText(stored.fontSize.toQString());
    ui->行数->setText(stored.rowsPerPage.toQString());
    ui->序号->setChecked(stored.serial);
    (stored.orientation != 0 ? ui->类别3 : ui->类别4)->setChecked(true);
    ui->默认色->setChecked(stored.defaultColours);
    ui->自配色->setChecked(stored.builtInColours);
    if (stored.customRows) {
        ui->自定义行->setChecked(true);
        for (QWidget* picker : {ui->标题颜色, ui->奇行色, ui->偶行色})
            picker->setEnabled(true);
    } else if (stored.customColumns) {
        ui->自定义列->setChecked(true);
        for (QWidget* picker : {ui->标题颜色1, ui->奇列色, ui->偶列色})
            picker->setEnabled(true);
    }
    const std::pair<QWidget*, int> colours[] = {
        {ui->标题颜色, stored.rowHeader},     {ui->奇行色, stored.oddRow},    {ui->偶行色, stored.evenRow},
        {ui->标题颜色1, stored.columnHeader}, {ui->奇列色, stored.oddColumn}, {ui->偶列色, stored.evenColumn},
    };
    for (const auto& [picker, number] : colours)
        picker->setProperty("color", ColourOf(number));
}

ReportStoredSettings ReportSettingsWindow::StoredFromWindow() const
{
    ReportStoredSettings stored;
    stored.title = Text::FromQString(ui->标题->text());
    stored.remark = Text::FromQString(ui->备注->text());
    stored.pageNumberPosition = ui->页号位置->currentIndex();
    stored.paper = ui->纸张->currentIndex();
    stored.fontSize = Text::FromQString(ui->字体大小->text());
    stored.rowsPerPage = Text::FromQString(ui->行数->text());
    stored.serial = ui->序号->isChecked();
    stored.orientation = ui->类别4->isChecked() ? 0 : 1;
    stored.defaultColours = ui->默认色->isChecked();
    stored.builtInColours = ui->自配色->isChecked();
    stored.customRows = ui->自定义行->isChecked();
    stored.customColumns = ui->自定义列->isChecked();
    stored.rowHeader = ColourNumber(ui->标题颜色);
    stored.oddRow = ColourNumber(ui->奇行色);
    stored.evenRow = ColourNumber(ui->偶行色);
    stored.columnHeader = ColourNumber(ui->标题颜色1);
    stored.oddColumn = ColourNumber(ui->奇列色);
    stored.evenColumn = ColourNumber(ui->偶列色);
    return stored;
}

std::vector<Text> ReportSettingsWindow::CheckedTitles() const
{
    std::vector<Text> titles;
    for (const QString& title : CheckedTexts(ui->显示列表框))
        titles.push_back(Text::FromQString(title));
    return titles;
}

void ReportSettingsWindow::AddFormulaColumn()
{
    FormulaWindow formula(CheckedTitles(), this);
    if (formula.exec() != QDialog::Accepted)
        return;
    formulaColumns_.emplace_back(formula.Name(), formula.Formula());
    ui->新列列表框->addItem(formula.Name().toQString());
    CheckItem(ui->统计列表框, formula.Name().toQString(), false);
}

void ReportSettingsWindow::DeleteFormulaColumn()
{
    QListWidgetItem* selected = ui->新列列表框->currentItem();
    if (!selected || !selected->isSelected()) {
        ShowMessage("没有选择任何要删除的列名！"_t, kIconInformation, "提示"_t);
        return;
    }
    const QString name = selected->text();
    RemoveItemsWithText(ui->统计列表框, name);
    const Text key = Text::FromQString(name);
    for (auto it = formulaColumns_.begin(); it != formulaColumns_.end(); ++it)
        if (it->first == key) {
            formulaColumns_.erase(it);
            break;
        }
    delete selected;
}

void ReportSettingsWindow::StartReportPreview()
{
    if (ui->保存配置->isChecked())
        store_.Write(StoredFromWindow());
    else
        store_.Delete();

    ReportRequest request;
    for (int i = 0; i < ui->显示列表框->count(); ++i)
        if (ui->显示列表框->item(i)->checkState() == Qt::Checked)
            request.printColumns.push_back(i);
    if (request.printColumns.empty()) {
        ShowMessage("没有选择要进行打印的列！"_t, kErrorIcon, "错误"_t);
        return;
    }
    request.lineStyle = ui->线型1->isChecked()   ? 1
                        : ui->类别2->isChecked() ? 2
                        : ui->线型3->isChecked() ? 3
                        : ui->线型4->isChecked() ? 4
                                                 : 0;
    request.rowsPerPage = static_cast<int>(std::trunc(ui->行数->text().toDouble()));
    if (ui->默认色->isChecked())
        request.colours = {0, {}, {}, {}};
    else if (ui->自配色->isChecked())
        request.colours = {1, QColor(222, 223, 206), QColor(239, 239, 222), QColor()};
    else if (ui->自定义列->isChecked())
        request.colours = {3, ui->标题颜色1->property("color").value<QColor>(),
                           ui->奇列色->property("color").value<QColor>(),
                           ui->偶列色->property("color").value<QColor>()};
    else if (ui->自定义行->isChecked())
        request.colours = {2, ui->标题颜色->property("color").value<QColor>(),
                           ui->奇行色->property("color").value<QColor>(),
                           ui->偶行色->property("color").value<QColor>()};
    request.totals = {ui->打统计->isChecked() ? "二"_t : ui->打合计->isChecked() ? "一"_t : "零"_t};
    if (ui->打统计->isChecked()) {
        for (const QString& title : CheckedTexts(ui->统计列表框))
            request.totals.push_back(Text::FromQString(title));
        if (request.totals.size() == 1) {
            ShowMessage("没有选择要进行统计的列！"_t, kErrorIcon, "错误"_t);
            return;
        }
    }
    const ReportSource source = source_();
    request.fontSizeUnits = ui->字体大小->text().isEmpty()
                                ? std::trunc(source.fontPointSize * kReportUnitsPerPoint)
                                : std::trunc(ui->字体大小->text().toDouble());
    request.titleFamily = titleFont_.family();
    request.titleBold = titleFont_.bold();
    request.titleSizeUnits = titleFont_.pointSizeF() * kReportUnitsPerPoint;
    request.landscape = !ui->类别4->isChecked();
    request.paper = ui->纸张->currentIndex();
    request.pageNumberPosition = ui->页号位置->currentIndex();
    request.serial = ui->序号->isChecked();
    request.title = Text::FromQString(ui->标题->text());
    request.dateText = Text::FromQString(ui->日期->text());
    request.remark = Text::FromQString(ui->备注->text());
    request.formulaColumns = formulaColumns_;
    // The preview outlives this window, which closes now.
    OpenReportPreview(BuildReportTable(source, request), request, parentWidget());
    close();
}
