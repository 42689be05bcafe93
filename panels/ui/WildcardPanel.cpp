#include "panels/ui/WildcardPanel.h"

#include "core/services/Messages.h"
#include "panels/ui/WidgetControls.h"
#include "ui_WildcardPanel.h"

Text WildcardExampleText()
{
    const Text crlf("\r\n");
    return "直接举例子好了。比如要将【歌手 - 歌名.mp3】中的歌手歌名对调，那么"_t + crlf + crlf +
           "通配表达式为【* - *.mp3】"_t + crlf + "结果表达式为【*2 - *1.mp3】"_t + crlf + crlf +
           "*2 指的是【通配】表达式中的第二个 * 通配到的字符串"_t + crlf +
           "*1 指的是【通配】表达式中的第一个 * 通配到的字符串"_t + crlf + crlf +
           "*3、*4、*5....等等都一样引用"_t;
}

WildcardPanel::WildcardPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Wildcard, context, parent), ui(std::make_unique<Ui::WildcardPanel>())
{
    ui->setupUi(this);
    TriggerOnChange(ui->编辑框通配);
    TriggerOnChange(ui->编辑框结果);
    connect(ui->按钮通配改名, &QAbstractButton::clicked, this,
            [] { ShowMessage(WildcardExampleText(), kButtonsOk | kIconInformation); });
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框结果);
}

WildcardPanel::~WildcardPanel() = default;

ColumnSettings WildcardPanel::Settings() const
{
    WildcardRenameSettings s;
    s.wildcard = BoxText(ui->编辑框通配);
    s.resultByStar = BoxText(ui->编辑框结果);
    return s;
}
