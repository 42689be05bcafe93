#include "panels/ui/ClearPanel.h"

#include "core/services/Messages.h"
#include "core/text/CodeLists.h"
#include "naming/rules/ClearCodeSets.h"
#include "panels/SettingsText.h"
#include "panels/ui/WidgetControls.h"
#include "tools/ui/CharCodeConverterWindow.h"
#include "ui_ClearPanel.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

constexpr int kAllSingleByte = 0;  // 半角字符 covers items 1-4
constexpr int kAllDoubleByte = 5;  // 全角字符 covers items 6-35
constexpr int kChinese = 6;        // 汉字

Text CodeSetHelp()
{
    const Text crlf("\r\n");
    return "代码集是字符集的代码形式。如果只知道某些字符的代码或甲字符到乙字符的代码有一个递进关系，那么可以指定其代码集。不同字符代码以‘,’分隔，递进字符代码以‘-’分隔"_t +
           crlf + crlf +
           "如代码集‘206210,63,65-90,48-57’中，‘206210’是‘我’，‘63’是‘?’，‘65-90’是大写字母A-Z，‘48-57’是数字‘0-9’"_t +
           crlf + crlf +
           "可点‘取值’链接来取得字符集的代码集，然后输入到‘指定代码集’编辑框中（如果甲字符到乙字符的代码有递进关系，则以递进代码形式如‘48-57’代替）"_t;
}

}  // namespace

Text ClearPresetStatusText(int item)
{
    switch (item) {
        case kAllSingleByte:
            return "半角字符，占 1 个字节，体形看起来比全角字符矮瘦一截"_t;
        case kAllDoubleByte:
            return "全角字符，占 2 个字节，体形看起来比半角字符高胖一截"_t;
        case kChinese:
            return "汉字例：我是谁？我从哪里来？要到哪里去？我为什么会在此？"_t;
        default:
            return ConvertCharCodeList(true, ClearPresetCodes(item));
    }
}

ClearPanel::ClearPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Clear, context, parent), ui(std::make_unique<Ui::ClearPanel>())
{
    ui->setupUi(this);
    for (QWidget* w : {ui->选择框预设集, ui->选择框字符集, ui->选择框代码集})
        RefreshAndTriggerOnChange(w);
    // Typing a set starts no preview: a half-typed code would clear the wrong characters.
    connect(ui->列表框预设集, &QListWidget::itemChanged, this, [this] {
        if (Filling() || settingTicks_)
            return;
        Refresh();
        TriggerAutoPreview();
    });
    connect(ui->列表框预设集, &QListWidget::currentRowChanged, this, &ClearPanel::ShowClassInStatus);
    connect(ui->超级链接框全选, &QPushButton::pressed, this,
            [this] { SetAllTicks([](bool) { return true; }); });
    connect(ui->超级链接框去选, &QPushButton::pressed, this,
            [this] { SetAllTicks([](bool) { return false; }); });
    connect(ui->超级链接框反选, &QPushButton::pressed, this,
            [this] { SetAllTicks([](bool on) { return !on; }); });
    const auto explain = [this](QPushButton* link, Text text) {
        connect(link, &QPushButton::pressed, this,
                [text = std::move(text)] { ShowMessage(text, kButtonsOk | kIconInformation); });
    };
    explain(
        ui->超级链接框预设集问,
        "预设的字符集，打勾的项目对应字符集将被从文件名中清除。单击列表项目，可在状态条查看其字符集内容。"_t);
    explain(
        ui->超级链接框字符集问,
        "字符集中的每个字符都将在文件名中被清除。如要清除‘ABC123我你他’这些字符，那么就直接输入这些字符到指定字符集的编辑框中"_t);
    explain(ui->超级链接框代码集问, CodeSetHelp());
    connect(ui->超级链接框取值, &QPushButton::pressed, this, [this] {
        auto* converter = new CharCodeConverterWindow(window());
        converter->show();
    });
}

ClearPanel::~ClearPanel() = default;

void ClearPanel::PrepareControls()
{
    ui->列表框预设集->clear();
    for (const Text& name : ClearPresetNames()) {
        auto* item = new QListWidgetItem(name.toQString(), ui->列表框预设集);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

ColumnSettings ClearPanel::Settings() const
{
    ClearRenameSettings s;
    ClearPanelChoice& c = s.choice;
    c.presetsOn = ui->选择框预设集->isChecked();
    for (int i = 0; i < ui->列表框预设集->count(); ++i)
        c.presetTicked.push_back(ui->列表框预设集->item(i)->checkState() == Qt::Checked);
    c.charactersOn = ui->选择框字符集->isChecked();
    // A set typed over several lines is one set, as it is stored.
    c.characters = WithoutLineBreaks(BoxText(ui->编辑框字符集));
    c.codesOn = ui->选择框代码集->isChecked();
    c.codes = WithoutLineBreaks(BoxText(ui->编辑框代码集));
    return s;
}

void ClearPanel::Refresh()
{
    QListWidget* list = ui->列表框预设集;
    const bool presets = ui->选择框预设集->isChecked();
    list->setEnabled(presets);
    ui->编辑框字符集->setEnabled(ui->选择框字符集->isChecked());
    ui->编辑框代码集->setEnabled(ui->选择框代码集->isChecked());
    if (!presets || list->count() <= kAllDoubleByte)
        return;
    const QSignalBlocker quiet(list);  // a flag change is no tick
    const auto ticked = [list](int item) { return list->item(item)->checkState() == Qt::Checked; };
    const bool allSingle = ticked(kAllSingleByte);
    const bool allDouble = ticked(kAllDoubleByte);
    for (int i = 0; i < list->count(); ++i) {
        const bool covered =
            (i > kAllSingleByte && i < kAllDoubleByte && allSingle) || (i > kAllDoubleByte && allDouble);
        QListWidgetItem* item = list->item(i);
        item->setFlags(covered ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
    }
}

void ClearPanel::SetAllTicks(bool (*tick)(bool))
{
    QListWidget* list = ui->列表框预设集;
    settingTicks_ = true;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setCheckState(tick(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
    settingTicks_ = false;
    Refresh();
}

void ClearPanel::ShowClassInStatus(int item)
{
    if (item >= 0 && item < ui->列表框预设集->count())
        ShowStatus(ClearPresetStatusText(item));
}
