#include "tools/ui/CharCodeConverterWindow.h"

#include "core/text/CodeLists.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "ui_CharCodeConverterWindow.h"

#include <QApplication>
#include <QClipboard>

CharCodeConverterWindow::CharCodeConverterWindow(QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::CharCodeConverterWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    const auto convert = [this](QPlainTextEdit* from, QPlainTextEdit* to, bool decode) {
        const Text result = ConvertCharCodeList(decode, FromEditText(PlainTextOf(from)));
        ReplacePlainText(to, ToEditText(result));
    };
    connect(ui->超级链接框到代码集, &QPushButton::clicked, this,
            [this, convert] { convert(ui->编辑框字符集, ui->编辑框代码集, false); });
    connect(ui->超级链接框到字符集, &QPushButton::clicked, this,
            [this, convert] { convert(ui->编辑框代码集, ui->编辑框字符集, true); });
    const auto clipboardLinks = [this](QPushButton* copy, QPushButton* paste, QPlainTextEdit* box) {
        connect(copy, &QPushButton::clicked, this,
                [box] { QApplication::clipboard()->setText(PlainTextOf(box)); });
        connect(paste, &QPushButton::clicked, this, [box] {
            ReplacePlainText(box, QApplication::clipboard()->text().remove(QLatin1Char('\r')));
        });
    };
    clipboardLinks(ui->超级链接框复制1, ui->超级链接框粘贴1, ui->编辑框字符集);
    clipboardLinks(ui->超级链接框复制2, ui->超级链接框粘贴2, ui->编辑框代码集);
}

CharCodeConverterWindow::~CharCodeConverterWindow() = default;
