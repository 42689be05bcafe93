#include "naming/ui/ReferenceFormatWindow.h"

#include "core/services/Messages.h"
#include "core/ui/OwnedWindow.h"
#include "naming/store/ReferenceDelimiters.h"
#include "ui_ReferenceFormatWindow.h"

ReferenceFormatWindow::ReferenceFormatWindow(QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::ReferenceFormatWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    const ReferenceDelimiters marks = CurrentDelimiters();
    ui->编辑框左->setText(marks.left.toQString());
    ui->编辑框右->setText(marks.right.toQString());
    connect(ui->按钮完成, &QPushButton::clicked, this, [this] {
        SetDelimiters({Text::FromQString(ui->编辑框左->text()), Text::FromQString(ui->编辑框右->text())});
        close();
    });
    connect(ui->按钮1, &QPushButton::clicked, this, [] {
        const Text breaks("\r\n\r\n");
        ShowMessage(
            "要在文件名重组或其他用途中引用元符，就需要设置好元符的引用标志（引用符）"_t + breaks +
            "在这里，可以自由设置元符前后的引用标志，格式为：引用标志+元符名称+引用标志"_t + breaks +
            "前后的引用标志，可空其一，也可以全部空（但如此将更大可能导致元符应用错误，因为这样会使得用于引用元符的引用文本与文件名中的字符串发生可能的雷同）"_t);
    });
}

ReferenceFormatWindow::~ReferenceFormatWindow() = default;
