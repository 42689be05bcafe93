#include "tools/ui/PathSplitterWindow.h"

#include "core/config/SettingsSection.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "tools/StoredLines.h"
#include "tools/splitter/AddressSplitter.h"
#include "ui_PathSplitterWindow.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Section 工具_文件地址拆分器: the two separators, each in its stored-lines form.
struct PathSplitterSettings {
    Text addressSeparator;
    Text itemSeparator;
};

SettingsSection<PathSplitterSettings> PathSplitterSection()
{
    return {"工具_文件地址拆分器",
            {
                {"地址间隔符", &PathSplitterSettings::addressSeparator},
                {"项目间隔符", &PathSplitterSettings::itemSeparator},
            }};
}

}  // namespace

PathSplitterWindow::PathSplitterWindow(ConfigStore& store, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::PathSplitterWindow>()), store_(store)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->编辑框项目符->setPlainText(QStringLiteral("\n"));  // one line break: CR LF
    connect(ui->按钮拆分, &QPushButton::clicked, this, &PathSplitterWindow::SplitAddressPairs);
    connect(ui->按钮粘贴, &QPushButton::clicked, this, [this] {
        ReplacePlainText(ui->编辑框元数据, QApplication::clipboard()->text().remove(QLatin1Char('\r')));
    });
    connect(ui->按钮复制, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(PlainTextOf(ui->编辑框源地址)); });
    connect(ui->按钮复制2, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(PlainTextOf(ui->编辑框目标地址)); });
    PersistPathSplitterSettings(false);
}

PathSplitterWindow::~PathSplitterWindow()
{
    PersistPathSplitterSettings(true);
}

void PathSplitterWindow::SplitAddressPairs()
{
    const SplitAddresses result = ::SplitAddressPairs(FromEditText(PlainTextOf(ui->编辑框元数据)),
                                                      FromEditText(ui->编辑框地址符->text()),
                                                      FromEditText(PlainTextOf(ui->编辑框项目符)));
    ReplacePlainText(ui->编辑框源地址, ToEditText(result.sources));
    ReplacePlainText(ui->编辑框目标地址, ToEditText(result.targets));
}

void PathSplitterWindow::PersistPathSplitterSettings(bool save)
{
    PathSplitterSettings settings;
    settings.addressSeparator = EncodeStoredLines(FromEditText(ui->编辑框地址符->text()));
    settings.itemSeparator = EncodeStoredLines(FromEditText(PlainTextOf(ui->编辑框项目符)));
    if (save) {
        PathSplitterSection().Save(store_, settings);
        return;
    }
    PathSplitterSection().Load(store_, settings);
    ui->编辑框地址符->setText(ToEditText(DecodeStoredLines(settings.addressSeparator)));
    ReplacePlainText(ui->编辑框项目符, ToEditText(DecodeStoredLines(settings.itemSeparator)));
}
