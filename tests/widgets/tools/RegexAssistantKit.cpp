#include "RegexAssistantKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

RegexAssistantKit::RegexAssistantKit()
{
    store = std::make_unique<ConfigStore>();
    store->Open(Text::FromFsName((dir / "z.ini").string()), 0);
    Open();
}

RegexAssistantKit::~RegexAssistantKit()
{
    delete window;
}

void RegexAssistantKit::Open()
{
    window = new RegexAssistantWindow(*store, dir.path().string());
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
}

void RegexAssistantKit::Close()
{
    EXPECT_TRUE(window->close());
    delete window;
    window = nullptr;
}

void RegexAssistantKit::Type(const char* box, const QString& text) const
{
    QPlainTextEdit* edit = Box(box);
    QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // What an input method sends for a Chinese character.
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(edit, &event);
        }
    }
}

void RegexAssistantKit::Press(const char* label, Qt::MouseButton button) const
{
    QTest::mouseClick(Label(label), button);
}

void RegexAssistantKit::ShowPage(int index) const
{
    QTabBar* bar = Child<QTabWidget>("选择夹")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QStringList RegexAssistantKit::ResultRows() const
{
    QStringList rows;
    QTreeWidget* list = Child<QTreeWidget>("提取结果");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
