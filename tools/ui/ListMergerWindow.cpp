#include "tools/ui/ListMergerWindow.h"

#include "core/config/SettingsSection.h"
#include "core/services/Messages.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "tools/merger/ListMerger.h"
#include "ui_ListMergerWindow.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Section 列表替换合并器: the template and every group's lines (MergerGroupsToText).
struct ListMergerSettings {
    Text templateText;
    Text groups;
};

SettingsSection<ListMergerSettings> ListMergerSection()
{
    return {"列表替换合并器",
            {
                {"模板", &ListMergerSettings::templateText},
                {"分组", &ListMergerSettings::groups},
            }};
}

QString GroupCaption(int index)
{
    return QStringLiteral("第 %1 组 *").arg(index + 1);
}

}  // namespace

ListMergerWindow::ListMergerWindow(ConfigStore& store, std::function<std::vector<Text>()> fileNames,
                                   QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::ListMergerWindow>()),
      store_(store),
      fileNames_(std::move(fileNames))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->按钮合并, &QPushButton::clicked, this, &ListMergerWindow::MergeLists);
    connect(ui->按钮加, &QPushButton::clicked, this, &ListMergerWindow::AddGroup);
    connect(ui->按钮减, &QPushButton::clicked, this, &ListMergerWindow::RemoveSelectedGroup);
    connect(ui->按钮清空, &QPushButton::clicked, this, &ListMergerWindow::ClearGroups);
    connect(ui->按钮清空内容, &QPushButton::clicked, this,
            [this] { ReplacePlainText(ui->编辑框列表, QString()); });
    connect(ui->按钮粘贴, &QPushButton::clicked, this, [this] {
        ReplacePlainText(ui->编辑框列表, QApplication::clipboard()->text().remove(QLatin1Char('\r')));
    });
    connect(ui->按钮读入文件名, &QPushButton::clicked, this, [this] {
        Text names;
        for (const Text& name : fileNames_ ? fileNames_() : std::vector<Text>()) {
            if (!names.empty())
                names += Text("\r\n");
            names += name;
        }
        ReplacePlainText(ui->编辑框列表, ToEditText(names));
    });
    connect(ui->按钮关闭, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->列表框组, &QListWidget::currentRowChanged, this, &ListMergerWindow::ShowGroup);
    connect(ui->编辑框列表, &QPlainTextEdit::textChanged, this, &ListMergerWindow::OnListEdited);
    PersistListMergerSettings(false);
}

ListMergerWindow::~ListMergerWindow()
{
    PersistListMergerSettings(true);
}

void ListMergerWindow::MergeLists()
{
    const Text merged = ::MergeLists(Text::FromQString(ui->编辑框模板->text()), groups_);
    ReplacePlainText(ui->编辑框结果, ToEditText(merged));
}

void ListMergerWindow::AddGroup()
{
    groups_.emplace_back();
    ui->列表框组->addItem(GroupCaption(ui->列表框组->count()));
    ui->列表框组->setCurrentRow(ui->列表框组->count() - 1);
    ReplacePlainText(ui->编辑框列表, QString());
}

void ListMergerWindow::RemoveSelectedGroup()
{
    const int index = ui->列表框组->currentRow();
    if (index < 0)
        return;
    // The list's own selection moves while the item goes; choose it afterwards as the rule says.
    {
        const QSignalBlocker quiet(ui->列表框组);
        delete ui->列表框组->takeItem(index);
        groups_.erase(groups_.begin() + index);
        ui->列表框组->setCurrentRow(-1);
    }
    RenumberFrom(index);
    ui->列表框组->setCurrentRow(index < ui->列表框组->count() ? index : index - 1);
}

void ListMergerWindow::ClearGroups()
{
    if (ShowMessage("确定要删除全部分组吗？"_t, kButtonsOkCancel) != kButtonOk)
        return;
    {
        const QSignalBlocker quiet(ui->列表框组);
        ui->列表框组->clear();
    }
    groups_.clear();
    ReplacePlainText(ui->编辑框列表, QString());
}

void ListMergerWindow::ShowGroup(int index)
{
    if (index < 0 || index >= static_cast<int>(groups_.size()))
        return;
    ReplacePlainText(ui->编辑框列表, ToEditText(groups_[static_cast<size_t>(index)]));
}

// Without a selected group the text belongs to no group.
void ListMergerWindow::OnListEdited()
{
    const int index = ui->列表框组->currentRow();
    if (index >= 0 && index < static_cast<int>(groups_.size()))
        groups_[static_cast<size_t>(index)] = FromEditText(PlainTextOf(ui->编辑框列表));
}

void ListMergerWindow::RenumberFrom(int index)
{
    for (int i = index; i < ui->列表框组->count(); ++i)
        ui->列表框组->item(i)->setText(GroupCaption(i));
}

void ListMergerWindow::PersistListMergerSettings(bool save)
{
    ListMergerSettings settings;
    settings.templateText = Text::FromQString(ui->编辑框模板->text());
    if (save) {
        settings.groups = MergerGroupsToText(groups_);
        ListMergerSection().Save(store_, settings);
        return;
    }
    ListMergerSection().Load(store_, settings);
    ui->编辑框模板->setText(settings.templateText.toQString());
    groups_ = MergerGroupsFromText(settings.groups);
    const QSignalBlocker quiet(ui->列表框组);
    ui->列表框组->clear();
    for (size_t i = 0; i < groups_.size(); ++i)
        ui->列表框组->addItem(GroupCaption(static_cast<int>(i)));
    ui->列表框组->setCurrentRow(-1);
}
