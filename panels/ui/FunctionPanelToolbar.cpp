// The execute toolbar and the menus of the function panel: run commands, the name part, the
// move target, the automatic preview and its limit, the placeholder windows and help.

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/ui/InfoInputDialog.h"
#include "panels/ui/FunctionPanel.h"
#include "ui_FunctionPanel.h"

#include <QToolButton>

#include <string>
#include <utility>
#include <variant>

namespace {

Text PlaceholderHelpText()
{
    const char* paragraphs[] = {
        "元符(元变量)，它是一种代表(或引用)了某种动态数据的符号串。",
        "元符所引用动态数据，由该元符的属性和具体参数决定。",
        "比如，可以通过元符来引用文件路径中的主名或副名或目录名，或者引用该文件名字串或其内容数据的MD5等摘要"
        "值，等等",
        "在本软件里，元符全是中文，其参数、说明均是中文，这点对于懂汉语的人来说很容易应用。",
        "当然，除了固定的中文元符（根元符），还可以支持英文元符或其他语种元符。因为本软件提供了【衍生元符】，"
        "也就是以根元符的属性为模板而参数自定义的扩展元符，以属性为模板，即是继承根元符的功能，而参数的具体值"
        "自定义，比如元符的【名称】参数等，可以精确定义所需引用的数据的格式。",
        "简单地说，衍生元符所引用的数据与其根元符是同类，只是具体样式不同而已。",
        "引用元符的方式是，在需要插入元符的地方（如编辑框中），输入元符的名称，并名称左右添加特定元符标识，该"
        "标志默认是“[]”（即元符引用格式“[元符名称]”），可由用户自行修改为其他样式。",
    };
    Text body;
    for (const char* paragraph : paragraphs) {
        if (!body.empty())
            body += Text("\r\n\r\n");
        body += Text::FromUtf8(paragraph);
    }
    return body;
}

}  // namespace

void FunctionPanel::ConnectToolbar()
{
    connect(ui->动作预览, &QAction::triggered, this, &FunctionPanel::Preview);
    connect(ui->动作执行, &QAction::triggered, this, &FunctionPanel::Execute);
    connect(ui->动作撤销, &QAction::triggered, this, &FunctionPanel::UndoNewest);
    connect(ui->动作改名, &QAction::triggered, this, &FunctionPanel::CycleNameScope);
    connect(ui->动作转移, &QAction::triggered, this, &FunctionPanel::ToggleMoveToFolder);
    connect(ui->动作元符, &QAction::triggered, this, &FunctionPanel::TogglePlaceholders);
    connect(ui->动作方案, &QAction::triggered, this, &FunctionPanel::ToggleSchemeBar);
    // 动作工具 is hidden: no tools yet.
    const std::pair<QAction*, QMenu*> dropDowns[] = {{ui->动作预览, ui->菜单预览},
                                                     {ui->动作撤销, ui->菜单撤销},
                                                     {ui->动作改名, ui->菜单改名},
                                                     {ui->动作转移, ui->菜单转移},
                                                     {ui->动作元符, ui->菜单元符}};
    for (const auto& [action, menu] : dropDowns) {
        if (auto* tool = qobject_cast<QToolButton*>(ui->工具条执行->widgetForAction(action))) {
            tool->setMenu(menu);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

void FunctionPanel::ConnectMenus()
{
    connect(ui->主名, &QAction::triggered, this, [this] { ChooseNameScope(1); });
    connect(ui->副名, &QAction::triggered, this, [this] { ChooseNameScope(2); });
    connect(ui->全名, &QAction::triggered, this, [this] { ChooseNameScope(3); });
    connect(ui->转移目录, &QAction::triggered, this, [this] { ChooseTargetFolder(); });
    connect(ui->自动预览20条, &QAction::triggered, this, [this] { CheckAutoPreview20(); });
    connect(ui->指定自动预览数, &QAction::triggered, this, [this] { SetAutoPreviewCount(); });
    connect(ui->设置元符参数, &QAction::triggered, this, &FunctionPanel::PlaceholderManagerWanted);
    connect(ui->设置元符引用格式, &QAction::triggered, this, &FunctionPanel::PlaceholderFormatWanted);
    connect(ui->元符是什么, &QAction::triggered, this, [this] { ShowPlaceholderHelp(); });
    connect(ui->查看撤销记录, &QAction::triggered, this, &FunctionPanel::UndoViewerWanted);
    // 自动预览 and 非法文件名转为合法 only toggle their own check, which Qt does.
}

void FunctionPanel::Preview()
{
    StartBatch(BatchMode::Preview);
}

void FunctionPanel::Execute()
{
    StartBatch(BatchMode::Execute);
}

void FunctionPanel::CycleNameScope()
{
    ChooseNameScope(ui->全名->isChecked() ? 1 : ui->副名->isChecked() ? 3 : 2);
}

void FunctionPanel::ToggleMoveToFolder()
{
    if (targetFolder_.empty())
        ChooseTargetFolder();
    else
        TriggerAutoPreview();
}

void FunctionPanel::TogglePlaceholders()
{
    TriggerAutoPreview();
}

void FunctionPanel::ToggleSchemeBar()
{
    LayoutSchemeBar();
}

void FunctionPanel::UpdateExecuteToolbar()
{
    if (!shownColumn_)
        return;
    QAction* namePart = ui->动作改名;
    QAction* move = ui->动作转移;
    switch (DescribeColumn(*shownColumn_).toolbar) {
        case ToolbarButtons::MoveOnly:
            namePart->setEnabled(false);
            move->setEnabled(true);
            break;
        case ToolbarButtons::NoNamePart:
            namePart->setEnabled(false);
            break;
        case ToolbarButtons::Neither:
            namePart->setEnabled(false);
            move->setEnabled(false);
            break;
        case ToolbarButtons::NamePartAndMove: {
            const ColumnSettings settings = current_ ? current_->Settings() : ColumnSettings();
            const auto* replace = std::get_if<ReplaceRenameSettings>(&settings);
            const bool pathMode = replace && replace->replacePath;
            namePart->setEnabled(!pathMode);
            move->setEnabled(!pathMode);
            break;
        }
    }
}

void FunctionPanel::SetUndoButtonEnabled(bool enabled)
{
    ui->动作撤销->setEnabled(enabled);
}

FunctionPanelState FunctionPanel::State() const
{
    FunctionPanelState state;
    state.targetFolder = targetFolder_;
    state.moveButtonChecked = ui->动作转移->isChecked();
    state.moveButtonEnabled = ui->动作转移->isEnabled();
    state.fullNameChecked = ui->全名->isChecked();
    state.extensionChecked = ui->副名->isChecked();
    state.preview20Checked = ui->自动预览20条->isChecked();
    state.previewCount = previewCount_;
    state.placeholdersChecked = ui->动作元符->isChecked();
    state.sanitiseChecked = ui->非法文件名转为合法->isChecked();
    return state;
}

void FunctionPanel::ChooseNameScope(int scope)
{
    ui->主名->setChecked(scope == 1);
    ui->副名->setChecked(scope == 2);
    ui->全名->setChecked(scope == 3);
    ui->动作改名->setText(scope == 2   ? QStringLiteral("副名")
                          : scope == 3 ? QStringLiteral("全名")
                                       : QStringLiteral("主名"));
    TriggerAutoPreview();
}

void FunctionPanel::ChooseTargetFolder()
{
    // The folder shows as the list and the tree show it; a run finds its bytes again from that
    // text (core/files/TypedPathBytes.h).
    const std::string chosen =
        dialogs_.pickFolder ? dialogs_.pickFolder(TypedPathBytes(TargetFolderCaption())) : std::string();
    if (!chosen.empty())
        SetTargetFolder(FsPathTextInFolders(chosen));
    if (targetFolder_.empty())
        ui->动作转移->setChecked(false);
    TriggerAutoPreview();
}

void FunctionPanel::SetTargetFolder(const Text& folder)
{
    // The menu item's own name stands for "none chosen", as it does in the ini.
    targetFolder_ = folder == "转移目录"_t ? Text() : folder;
    ui->转移目录->setText(TargetFolderCaption().toQString());
}

Text FunctionPanel::TargetFolderCaption() const
{
    return targetFolder_.empty() ? "转移目录"_t : targetFolder_;
}

void FunctionPanel::CheckAutoPreview20()
{
    ui->自动预览20条->setChecked(true);
    ui->指定自动预览数->setChecked(false);
}

void FunctionPanel::SetAutoPreviewCount()
{
    // The menu toggled the item already; it is checked only when a count is set below.
    ui->指定自动预览数->setChecked(!ui->自动预览20条->isChecked());
    const Text proposal = Text::FromBytes(std::to_string(previewCount_ > 0 ? previewCount_ : 30));
    const std::optional<Text> typed =
        dialogs_.askPreviewCount ? dialogs_.askPreviewCount(proposal) : std::nullopt;
    if (!typed)
        return;
    const std::optional<int> count = PreviewCount(*typed);
    if (!count) {
        ShowMessage("自动预览的项目数必须是大于 0 的整数，未作修改。"_t);
        return;
    }
    previewCount_ = *count;
    ui->自动预览20条->setChecked(false);
    ui->指定自动预览数->setChecked(true);
}

void FunctionPanel::ShowPlaceholderHelp()
{
    ShowInfoInputDialog(PlaceholderHelpText(), "元符是什么？以及它有什么作用？"_t, Text(), this);
}
