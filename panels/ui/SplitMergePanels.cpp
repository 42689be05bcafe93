#include "panels/ui/SplitMergePanels.h"

#include "batch/fileops/SplitMergeSettings.h"
#include "core/ui/InfoInputDialog.h"
#include "panels/ui/BrowseFolderIntoEditBox.h"
#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "ui_MergePanel.h"
#include "ui_SplitPanel.h"

#include <QIntValidator>

namespace {

// The row of 自定义保存路径 that both panels have: the box, the path, its two buttons.
struct OwnPathRow {
    QAbstractButton* box;
    QLineEdit* path;
    QWidget* placeholderButton;
    QAbstractButton* folderButton;
};

// The tool tip quotes the default template; the folder button writes into the path box; ticking
// the box runs the panel's rules.
void ConnectOwnPathRow(ColumnPanel* panel, const OwnPathRow& row, const Text& made,
                       const Text& defaultTemplate, const Text& folderTitle)
{
    row.box->setToolTip(
        (made + "默认保存路径为【"_t + defaultTemplate + "】，你也可以自定义路径"_t).toQString());
    QObject::connect(row.box, &QAbstractButton::toggled, panel, [panel] { panel->Refresh(); });
    QObject::connect(row.folderButton, &QAbstractButton::clicked, panel,
                     [row, folderTitle] { BrowseFolderIntoEditBox(row.path, folderTitle); });
}

// The path and its buttons only while the box is ticked.
void EnableOwnPathRow(const OwnPathRow& row)
{
    for (QWidget* w :
         {static_cast<QWidget*>(row.path), row.placeholderButton, static_cast<QWidget*>(row.folderButton)})
        w->setEnabled(row.box->isChecked());
}

template <typename Form>
OwnPathRow OwnPathOf(Form& ui)
{
    return {ui.选择框路径, ui.编辑框路径, ui.按钮元符, ui.按钮文件夹};
}

}  // namespace

SplitPanel::SplitPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Split, context, parent), ui(std::make_unique<Ui::SplitPanel>())
{
    ui->setupUi(this);
    ui->编辑框数->setValidator(new QIntValidator(ui->编辑框数));
    ConnectOwnPathRow(this, OwnPathOf(*ui), "分割生成的子文件"_t, DefaultSplitPathTemplate(),
                      "选择一个文件夹作为模板，借此搭建一个动态路径来保存分割后的子文件："_t);
    connect(ui->组合框类型, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(ui->按钮标记, &QAbstractButton::clicked, this,
            [this] { EditTextInDialog(ui->编辑框标记, "输入要以此为分割标记的字符串："_t); });
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框路径);
}

SplitPanel::~SplitPanel() = default;

ColumnSettings SplitPanel::Settings() const
{
    SplitColumnSettings s;
    s.method = static_cast<SplitMethod>(std::clamp(ui->组合框类型->currentIndex(), 0, 4));
    s.count = std::max<long long>(BoxNumber(ui->编辑框数), 1);
    s.marker = BoxText(ui->编辑框标记);
    s.pathTemplate = ui->选择框路径->isChecked() ? BoxText(ui->编辑框路径) : DefaultSplitPathTemplate();
    s.deleteSource = ui->选择框删除->isChecked();
    s.listParts = ui->选择框输出->isChecked();
    return s;
}

void SplitPanel::Refresh()
{
    const bool byMarker = ComboChoice<SplitMethod>(ui->组合框类型) == SplitMethod::ByMarker;
    ui->编辑框标记->setEnabled(byMarker);
    ui->按钮标记->setEnabled(byMarker);
    ui->编辑框数->setEnabled(!byMarker);
    EnableOwnPathRow(OwnPathOf(*ui));
}

MergePanel::MergePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Merge, context, parent), ui(std::make_unique<Ui::MergePanel>())
{
    ui->setupUi(this);
    ConnectOwnPathRow(this, OwnPathOf(*ui), "合并生成的文件"_t, DefaultMergePathTemplate(),
                      "选择一个文件夹作为模板，借此搭建一个动态路径来保存合并后的文件："_t);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框路径);
}

MergePanel::~MergePanel() = default;

ColumnSettings MergePanel::Settings() const
{
    MergeColumnSettings s;
    s.pathTemplate = ui->选择框路径->isChecked() ? BoxText(ui->编辑框路径) : DefaultMergePathTemplate();
    s.deleteSources = ui->选择框删除->isChecked();
    s.listMerged = ui->选择框输出->isChecked();
    s.allInOne = ui->单选框全部->isChecked();
    return s;
}

void MergePanel::Refresh()
{
    EnableOwnPathRow(OwnPathOf(*ui));
}
