#include "batch/ui/DuplicatePromptWindow.h"

#include "ui_DuplicatePromptWindow.h"

#include <QPushButton>
#include <QThread>

DuplicatePromptWindow::DuplicatePromptWindow(const std::string& sourcePath, const std::string& existingPath,
                                             QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::DuplicatePromptWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->标签提示->setText(DuplicateDetailsText(sourcePath, existingPath)
                              .toQString()
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    connect(ui->按钮覆盖, &QPushButton::clicked, this, [this] { Answer(kDuplicateOverwrite); });
    connect(ui->按钮跳过, &QPushButton::clicked, this, [this] { Answer(kDuplicateSkip); });
    connect(ui->按钮自动更名, &QPushButton::clicked, this, [this] { Answer(kDuplicateAutoRename); });
    connect(ui->按钮停止全部, &QPushButton::clicked, this, [this] { Answer(kDuplicateStopAll); });
}

DuplicatePromptWindow::~DuplicatePromptWindow() = default;

DuplicatePromptReply DuplicatePromptWindow::Reply() const
{
    return {answer_, ui->选择框不再询问->isChecked()};
}

void DuplicatePromptWindow::Answer(int answer)
{
    answer_ = answer;
    accept();
}

QtDuplicatePromptHost::QtDuplicatePromptHost(QWidget* owner) : owner_(owner) {}

DuplicatePromptReply QtDuplicatePromptHost::AskDuplicateTarget(const std::string& sourcePath,
                                                               const std::string& existingPath)
{
    DuplicatePromptReply reply;
    const auto ask = [&] {
        DuplicatePromptWindow window(sourcePath, existingPath, owner_);
        window.exec();  // the close box leaves the answer at skip
        reply = window.Reply();
    };
    if (QThread::currentThread() == thread())
        ask();
    else
        QMetaObject::invokeMethod(this, ask, Qt::BlockingQueuedConnection);
    return reply;
}
