#pragma once
// Helpers of the tool window tests: a settings store on a temporary ini, a message recorder,
// typing into boxes and reading what a window shows.

#include "core/config/ConfigStore.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// A store on an ini file of its own, as the program holds one.
struct ToolStore {
    ToolStore() { store.Open(Text::FromFsName((dir / "z.ini").string()), 0); }
    Text Stored(const char* section, const char* key)
    {
        return store.ReadValue(Text::FromUtf8(section), Text::FromUtf8(key), Text("<missing>"));
    }
    TempDir dir;
    ConfigStore store;
};

template <typename T>
T* Find(const QWidget* window, const char* name)
{
    T* control = window->findChild<T*>(QString::fromUtf8(name));
    if (!control)
        ADD_FAILURE() << "no control " << name;
    return control;
}

// Types one line: ASCII by key presses, other characters as an input method commits them.
inline void TypeLine(QWidget* box, const QString& line)
{
    for (const QChar c : line) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box, QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(box->focusProxy() ? box->focusProxy() : box, &commit);
    }
}

// Replaces the content of a box by keystrokes, as the user types it (a "\n" is the Enter key).
inline void TypeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        TypeLine(box, lines[i]);
    }
}

// Triggers a window's menu item by its name.
inline void Choose(const QWidget* window, const char* item)
{
    Find<QAction>(window, item)->trigger();
}

inline QString PlainText(const QWidget* window, const char* name)
{
    return Find<QPlainTextEdit>(window, name)->toPlainText();
}
