#pragma once
// Helpers for tests that drive modal dialogs: act on the dialog once it is open, and a message
// host that records every question and answers from a script.

#include "core/services/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Runs `action` with the widget that `find` returns as soon as it returns one (polling the event
// loop).
inline void WhenOpen(QWidget* (*find)(), std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, find, action] {
        if (QWidget* widget = find()) {
            timer->stop();
            timer->deleteLater();
            action(widget);
        }
    });
    timer->start();
}

// Runs `action` with the modal widget as soon as one is open.
inline void WhenModalOpens(std::function<void(QWidget*)> action)
{
    WhenOpen(&QApplication::activeModalWidget, std::move(action));
}

// Runs `action` with the popup (a menu) as soon as one is open.
inline void WhenPopupOpens(std::function<void(QWidget*)> action)
{
    WhenOpen(&QApplication::activePopupWidget, std::move(action));
}

// Every text a dialog shows in its labels and edit boxes, one a line.
inline std::string DialogTexts(QWidget* dialog)
{
    std::string texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts += label->text().toStdString() + "\n";
    for (const QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
        texts += edit->toPlainText().toStdString() + "\n";
    return texts;
}

class ScriptedUiHost : public UiHost {
public:
    ScriptedUiHost() { InstallUiHost(this); }
    ~ScriptedUiHost() override { InstallUiHost(nullptr); }

    struct Question {
        Text text;
        int buttons;
    };
    std::vector<Question> asked;
    std::deque<int> answers;  // answered in order; kButtonOk once they run out

    int ShowMessage(const Text& text, int buttons, const Text&) override
    {
        asked.push_back({text, buttons});
        if (answers.empty())
            return kButtonOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<Text> statuses;  // every status text, in order
    void ShowStatus(const Text& text) override { statuses.push_back(text); }
};
