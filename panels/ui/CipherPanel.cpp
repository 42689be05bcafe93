#include "panels/ui/CipherPanel.h"

#include "batch/columns/CipherSettings.h"
#include "core/services/Messages.h"
#include "panels/ui/WidgetControls.h"
#include "ui_CipherPanel.h"

Text AboutDesText()
{
    return "本栏目的 DES 算法是标准的 DES（ECB 模式，PKCS#5 填充），与其他标准的 DES 实现兼容。"_t +
           Text("\r\n\r\n") +
           "DES 与 RC4 都是过时的算法，留在这里是为了读取以前加密的文件，不能保证信息安全。"_t;
}

CipherPanel::CipherPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Cipher, context, parent), ui(std::make_unique<Ui::CipherPanel>())
{
    ui->setupUi(this);
    connect(ui->按钮随机, &QAbstractButton::clicked, this, [this] {
        ui->编辑框密文->setText(RandomKeyText(ui->选择框数字->isChecked(), ui->选择框小字母->isChecked(),
                                              ui->选择框大字母->isChecked())
                                    .toQString());
    });
    connect(ui->超级链接框1, &QLabel::linkActivated, this,
            [] { ShowMessage(AboutDesText(), kButtonsOk | kIconInformation); });
}

CipherPanel::~CipherPanel() = default;

ColumnSettings CipherPanel::Settings() const
{
    CipherColumnSettings s;
    s.encrypt = ui->单选框加密->isChecked();
    s.algorithm = ui->组合框算法->currentIndex() == 1 ? CipherAlgorithm::Rc4 : CipherAlgorithm::Des;
    s.key = BoxText(ui->编辑框密文);
    return s;
}

void CipherPanel::Refresh()
{
    ui->密文存储->clear();
}
