#pragma once
// A message host for tests: records every message box and answers each with a chosen button.

#include "core/services/Messages.h"

#include <vector>

class MessageRecorder : public UiHost {
public:
    explicit MessageRecorder(int answer = kButtonOk) : answer_(answer) { InstallUiHost(this); }
    ~MessageRecorder() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text& text, int, const Text&) override
    {
        messages.push_back(text);
        return answer_;
    }
    void ShowStatus(const Text&) override {}
    std::vector<Text> messages;

private:
    int answer_;
};
