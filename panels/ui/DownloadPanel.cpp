#include "panels/ui/DownloadPanel.h"

#include "core/ui/InfoInputDialog.h"
#include "net/ui/LinkExtractorWindow.h"
#include "panels/ui/BrowseFolderIntoEditBox.h"
#include "panels/ui/WidgetControls.h"
#include "ui_DownloadPanel.h"

#include <QIntValidator>

#include <algorithm>
#include <climits>

DownloadPanel::DownloadPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Download, context, parent), ui(std::make_unique<Ui::DownloadPanel>())
{
    ui->setupUi(this);
    for (QLineEdit* box : {ui->编辑框开始, ui->编辑框结束, ui->编辑框增量})
        box->setValidator(new QIntValidator(box));
    ui->编辑框毫秒->setValidator(new QIntValidator(0, INT_MAX, ui->编辑框毫秒));

    for (QWidget* w : {static_cast<QWidget*>(ui->单选框固定), static_cast<QWidget*>(ui->选择框英文递进)})
        RefreshAndTriggerOnChange(w);
    TriggerOnChange(ui->选择框零补齐);
    connect(ui->选择框延迟, &QAbstractButton::toggled, this, [this] {
        if (!Filling())
            Refresh();
    });
    for (QWidget* w : {static_cast<QWidget*>(ui->编辑框固定), static_cast<QWidget*>(ui->编辑框递进),
                       static_cast<QWidget*>(ui->编辑框开始), static_cast<QWidget*>(ui->编辑框结束),
                       static_cast<QWidget*>(ui->编辑框增量)})
        TriggerOnChange(w);
    connect(ui->按钮固定, &QAbstractButton::clicked, this,
            [this] { EditTextInDialog(ui->编辑框固定, "请输入要批量下载的网络地址，每行一个："_t); });
    connect(ui->按钮文件夹, &QAbstractButton::clicked, this,
            [this] { BrowseFolderIntoEditBox(ui->编辑框文件夹, "选择一个文件夹用于保存下载的文件："_t); });
    ConfigStore* store = context.store;
    connect(ui->按钮提取, &QAbstractButton::clicked, this, [this, store] {
        if (store)
            (new LinkExtractorWindow(*store, window()))->show();
    });
}

DownloadPanel::~DownloadPanel() = default;

ColumnSettings DownloadPanel::Settings() const
{
    DownloadColumnSettings s;
    s.fixedList = ui->单选框固定->isChecked();
    s.addresses = s.fixedList ? BoxText(ui->编辑框固定) : BoxText(ui->编辑框递进);
    s.zeroPad = ui->选择框零补齐->isChecked();
    s.letters = ui->选择框英文递进->isChecked();
    s.start = BoxNumber(ui->编辑框开始);
    s.end = BoxNumber(ui->编辑框结束);
    s.step = BoxNumber(ui->编辑框增量);
    s.saveFolder = BoxText(ui->编辑框文件夹);
    if (ui->选择框延迟->isChecked())
        s.delayMs = static_cast<int>(std::clamp<std::int64_t>(BoxNumber(ui->编辑框毫秒), 0, INT_MAX));
    return s;
}

void DownloadPanel::Refresh()
{
    const bool fixed = ui->单选框固定->isChecked();
    ui->编辑框固定->setEnabled(fixed);
    ui->按钮固定->setEnabled(fixed);
    for (QWidget* w : {static_cast<QWidget*>(ui->编辑框递进), static_cast<QWidget*>(ui->编辑框开始),
                       static_cast<QWidget*>(ui->编辑框结束), static_cast<QWidget*>(ui->编辑框增量),
                       static_cast<QWidget*>(ui->选择框英文递进)})
        w->setEnabled(!fixed);
    ui->选择框零补齐->setEnabled(!fixed && !ui->选择框英文递进->isChecked());
    ui->编辑框毫秒->setEnabled(ui->选择框延迟->isChecked());
}
