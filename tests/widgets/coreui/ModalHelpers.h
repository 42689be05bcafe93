#pragma once
// Helpers for tests that drive modal dialogs: act on the dialog once it is open, and a message
// host that records every question and answers from a script.

#include "core/services/Messages.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

// Runs `action` with the modal widget as soon as one is open (polling the event loop).
inline void WhenModalOpens(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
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
    void ShowStatus(const Text&) override {}
};
