#include "shell/FirstStartNotice.h"

#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Records the boxes and, while one is open, whether the key was already written.
class NoticeHost : public UiHost {
public:
    explicit NoticeHost(ConfigStore& store) : store_(store) { InstallUiHost(this); }
    ~NoticeHost() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text& text, int buttons, const Text& title) override
    {
        ++shown;
        lastText = text;
        lastTitle = title;
        lastButtons = buttons;
        keyWrittenBeforeBox = store_.ReadValue("全局设置"_t, "首次启动已提示2020年12月21日"_t) == "真"_t;
        return kButtonOk;
    }
    void ShowStatus(const Text&) override {}

    int shown = 0;
    Text lastText, lastTitle;
    int lastButtons = -1;
    bool keyWrittenBeforeBox = false;

private:
    ConfigStore& store_;
};

}  // namespace

TEST(FirstStartNotice, ShownOncePerIniAndAgainWhenTheKeyIsDeleted)
{
    TempDir dir;
    ConfigStore store;
    store.Open(Text::FromFsName((dir / "z.ini").string()), 0);
    NoticeHost host(store);

    EXPECT_TRUE(ShowFirstStartNoticeOnce(store));
    EXPECT_EQ(host.shown, 1);
    EXPECT_TRUE(host.keyWrittenBeforeBox) << "a crash while the box is open must not show it again";
    EXPECT_EQ(host.lastTitle, "首次启动知识要点："_t);
    EXPECT_EQ(host.lastButtons, kButtonsOk);
    EXPECT_EQ(host.lastText.bytes().substr(0, Text("1、本软件"_t).size()), Text("1、本软件"_t).bytes())
        << "the notice carries no date";

    EXPECT_FALSE(ShowFirstStartNoticeOnce(store));
    EXPECT_EQ(host.shown, 1);

    store.Delete("全局设置"_t, "首次启动已提示2020年12月21日"_t, true);
    EXPECT_TRUE(ShowFirstStartNoticeOnce(store));
    EXPECT_EQ(host.shown, 2);
}
