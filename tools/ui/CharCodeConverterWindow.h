#pragma once
// The window 字符代码转换器: characters to their decimal codes and back, in the code form of the
// column 清除's character classes. It keeps nothing.

#include <QWidget>

#include <memory>

namespace Ui {
class CharCodeConverterWindow;
}

class CharCodeConverterWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own over the owner, destroyed when closed.
    explicit CharCodeConverterWindow(QWidget* owner = nullptr);
    ~CharCodeConverterWindow() override;

private:
    std::unique_ptr<Ui::CharCodeConverterWindow> ui;
};
