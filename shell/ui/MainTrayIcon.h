#pragma once
// The tray icon of the main window: a left click hides or shows the window, a right click pops
// up the help menu. It exists only where the desktop has a tray, so the window is never hidden
// into a tray that is not there.

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QWidget;

class MainTrayIcon : public QObject {
    Q_OBJECT
public:
    // Adds the icon (with the window's icon) when a tray is available.
    MainTrayIcon(QWidget* window, QMenu* popup);
    ~MainTrayIcon() override;  // removes the icon

    bool Shown() const;
    // kind: 1 left click, 2 double click, 3 right click.
    void OnTrayIconEvent(int kind);

private:
    QWidget* window_;
    QMenu* popup_;
    QSystemTrayIcon* icon_ = nullptr;
};

// Shows, restores and raises the window above all others and gives it the keyboard focus.
void BringWindowToFront(QWidget* window);

// The program's icon, drawn once (the window and the tray use it).
class QIcon;
QIcon ProgramIcon();
