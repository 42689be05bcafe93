#pragma once
// Shared pieces of the configuration store tests: an ini file in a fresh folder, and a message
// host that records what the store shows and can run code inside the "message box".

#include <gtest/gtest.h>
#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Test tables are written in UTF-8 (with "\r\n" spelled out); the store sees GB18030.
inline Text U(const std::string& utf8)
{
    return Text::FromUtf8(utf8);
}

class RecordingHost : public UiHost {
public:
    struct Message {
        Text text;
        int buttons;
    };

    RecordingHost() { InstallUiHost(this); }
    ~RecordingHost() override { InstallUiHost(nullptr); }

    int ShowMessage(const Text& text, int buttons, const Text&) override
    {
        messages.push_back({text, buttons});
        if (onNextMessage) {
            const auto handler = std::move(onNextMessage);
            onNextMessage = nullptr;
            handler();
        }
        return kButtonOk;
    }
    void ShowStatus(const Text&) override {}

    std::vector<Message> messages;
    std::function<void()> onNextMessage;  // runs once, while the next message is "shown"
};

class IniFileTest : public ::testing::Test {
protected:
    std::filesystem::path iniFile() const { return dir / "设置.ini"; }
    Text iniPath() const { return Text::FromFsName(iniFile().string()); }

    // Writes the ini (UTF-8 table text, stored as GB18030) and opens the store on it in mode 0.
    void OpenWith(const std::string& utf8)
    {
        WriteFileBytes(iniFile(), U(utf8).bytes());
        ASSERT_TRUE(store.Open(iniPath(), 0));
    }
    Text FileText() const { return Text::FromBytes(ReadFileBytes(iniFile())); }

    TempDir dir;
    ConfigStore store;
};

// Failure messages show texts as UTF-8.
inline void PrintTo(const Text& text, std::ostream* os)
{
    *os << '"' << text.ToUtf8() << '"';
}
