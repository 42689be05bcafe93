#include "panels/ui/CreatePanel.h"

#include "batch/fileops/CreateSettings.h"
#include "core/ui/InfoInputDialog.h"
#include "panels/ui/BrowseFolderIntoEditBox.h"
#include "panels/ui/WidgetControls.h"
#include "ui_CreatePanel.h"

#include <QIntValidator>

namespace {

Text Lines(std::initializer_list<const char*> lines)
{
    Text text;
    for (const char* line : lines) {
        if (!text.empty())
            text += Text("\r\n");
        text += Text::FromUtf8(line);
    }
    return text;
}

}  // namespace

CreatePanel::CreatePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Create, context, parent), ui(std::make_unique<Ui::CreatePanel>())
{
    ui->setupUi(this);
    ui->编辑框上限->setValidator(new QIntValidator(0, 1000000, ui->编辑框上限));
    for (QWidget* w : {ui->单选框彼此, ui->单选框动态, ui->单选框绝对})
        RefreshAndTriggerOnChange(w);
    for (QWidget* w : {ui->单选框文件, ui->单选框文件夹})
        TriggerOnChange(w);
    for (QWidget* w : {ui->编辑框动态, ui->编辑框上限, ui->编辑框副名})
        TriggerOnChange(w);
    TriggerOnChange(ui->编辑框绝对);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框动态);

    connect(ui->按钮此, &QAbstractButton::clicked, this, [this] {
        if (EditHeldText(ui->按钮此,
                         Lines({"● 请输入A列表，每行一个", "● 输入本地文件路径时，将复制到B列表下",
                                "● 输入一般文本时，将在B列表下创建空文件(夹)"})))
            TriggerAutoPreview();
    });
    connect(ui->按钮彼, &QAbstractButton::clicked, this, [this] {
        if (EditHeldText(ui->按钮彼,
                         Lines({"● 请输入B列表（目录路径），每行一个，尾部不带‘/’",
                                "● 支持多级不存在的目录自动创建", "● 用于将A列表创建到B列表的每个目录下"})))
            TriggerAutoPreview();
    });
    connect(ui->按钮内容, &QAbstractButton::clicked, this,
            [this] { EditHeldText(ui->按钮内容, "请输入【此列表】中被创建的新文件的默认内容："_t); });
    connect(ui->按钮动态, &QAbstractButton::clicked, this, [this] {
        BrowseFolderIntoEditBox(ui->编辑框动态, "● 选择一个文件夹地址作为模板，再搭配元符以构件动态路径："_t);
    });
    connect(ui->按钮绝对, &QAbstractButton::clicked, this, [this] {
        EditTextInDialog(ui->编辑框绝对,
                         Lines({"● 请输入绝对路径列表，每行一个。",
                                "● 绝对路径如‘/home/用户/123.txt’，可直接粘贴事先导出的路径列表",
                                "● 依设定创建空文件或空文件夹"}));
    });
}

CreatePanel::~CreatePanel() = default;

bool CreatePanel::EditHeldText(QAbstractButton* button, const Text& heading)
{
    Text entered;
    if (!ShowInfoInputDialog(HeldText(button), heading, Text(), window(), &entered))
        return false;
    SetHeldText(button, entered);
    return true;
}

ColumnSettings CreatePanel::Settings() const
{
    CreateSettings s;
    s.mode = ui->单选框彼此->isChecked()   ? CreateSettings::AIntoB
             : ui->单选框动态->isChecked() ? CreateSettings::Dynamic
                                           : CreateSettings::Absolute;
    s.createFiles = ui->单选框文件->isChecked();
    s.listA = HeldText(ui->按钮此);
    s.listB = HeldText(ui->按钮彼);
    s.extension = BoxText(ui->编辑框副名);
    s.content = HeldText(ui->按钮内容).bytes();
    s.pathTemplate = BoxText(ui->编辑框动态);
    s.limit = static_cast<int>(BoxNumber(ui->编辑框上限));
    s.absolutePaths = BoxText(ui->编辑框绝对);
    return s;
}

void CreatePanel::Refresh()
{
    const bool aIntoB = ui->单选框彼此->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->按钮此, ui->按钮彼, ui->编辑框副名, ui->按钮内容})
        w->setEnabled(aIntoB);
    const bool dynamic = ui->单选框动态->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->编辑框动态, ui->编辑框上限, ui->按钮元符})
        w->setEnabled(dynamic);
    const bool absolute = ui->单选框绝对->isChecked();
    ui->编辑框绝对->setEnabled(absolute);
    ui->按钮绝对->setEnabled(absolute);
}
