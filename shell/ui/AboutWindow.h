#pragma once
// The about window: the program's picture, name, version and maker. Not modal; a press of the
// left button on the window or its picture closes it (it is destroyed, not hidden).

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWindow;
}

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent);
    ~AboutWindow() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::AboutWindow> ui;
};

// Opens the about window over the main window and returns at once.
AboutWindow* OpenAboutWindow(QWidget* mainWindow);
