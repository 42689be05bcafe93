#include "tools/ui/FormulaWindow.h"

#include "core/services/Messages.h"
#include "ui_FormulaWindow.h"

namespace {

constexpr int kErrorIcon = 16;

}  // namespace

FormulaWindow::FormulaWindow(const std::vector<Text>& columns, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::FormulaWindow>())
{
    ui->setupUi(this);
    for (const Text& column : columns)
        ui->列内容->addItem(column.toQString());
    ui->列内容->setCurrentIndex(-1);
    connect(ui->列内容, &QComboBox::activated, this, [this](int index) {
        ui->公式编辑框->setText(ui->公式编辑框->text() + QLatin1Char('[') + ui->列内容->itemText(index) +
                                QLatin1Char(']'));
        ui->公式编辑框->setFocus();
        ui->公式编辑框->end(false);
    });
    connect(ui->确定, &QPushButton::clicked, this, &FormulaWindow::Confirm);
    connect(ui->取消, &QPushButton::clicked, this, &QDialog::reject);
    ui->新列名编辑框->setFocus();
}

FormulaWindow::~FormulaWindow() = default;

Text FormulaWindow::Name() const
{
    return Text::FromQString(ui->新列名编辑框->text());
}

Text FormulaWindow::Formula() const
{
    return Text::FromQString(ui->公式编辑框->text());
}

void FormulaWindow::Confirm()
{
    if (Name().empty() || Formula().empty()) {
        ShowMessage("自定义列标题或者公式填写错误！"_t, kErrorIcon, "提示"_t);
        return;
    }
    accept();
}
