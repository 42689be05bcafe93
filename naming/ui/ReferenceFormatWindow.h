#pragma once
// The window 设置元符引用格式: the marks around a placeholder name in a template. 完成 takes both
// boxes exactly as typed (either may be empty) and closes the window; closing it otherwise keeps
// the old marks. They take effect at once for every later expansion, insertion and copy.

#include <QWidget>

#include <memory>

namespace Ui {
class ReferenceFormatWindow;
}

class ReferenceFormatWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceFormatWindow(QWidget* owner = nullptr);
    ~ReferenceFormatWindow() override;

private:
    std::unique_ptr<Ui::ReferenceFormatWindow> ui;
};
