#include "shell/FirstStartNotice.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"
#include "core/services/Messages.h"

Text FirstStartNoticeTitle()
{
    return "首次启动知识要点："_t;
}

Text FirstStartNoticeText(const Text& iniPath)
{
    const Text lines[] = {
        "1、本软件将文件名，如 report.txt 中的 report 称为主名，txt 称为副名，一起称全名，在下方工具栏可以选择修改哪部分文件名，个别功能自动所以不能选"_t,
        "2、先读入文件列表或拖入文件列表才能修改文件名，批量修改功能在右侧"_t,
        Text(),
        "3、如果要预览或执行全部列表，请全选或者全不选列表"_t,
        "4、自动预览默认20条，想要预览更多请点击预览按钮"_t,
        "5、几乎所有组件，鼠标移到上面都有提示，不懂提示意思就预览看效果，实践出真知"_t,
        "6、如果要读入子文件夹中的文件，到读入按钮的三角菜单，选遍历子目录，再选择父文件夹读入"_t,
        "7、如果要读入速度更快一点，请到菜单栏-显示-显示的列，减少选中项"_t,
        Text(),
        "【注意，此提示只出现一次；想再看到，请在设置文件 "_t + iniPath +
            " 的【全局设置】中删去“首次启动已提示2020年12月21日”一行】"_t,
    };
    Text text;
    for (const Text& line : lines) {
        if (&line != &lines[0])
            text += Text("\r\n");
        text += line;
    }
    return text;
}

namespace {

struct FirstStartSettings {
    bool noticeShown = false;
};

SettingsSection<FirstStartSettings> FirstStartSection()
{
    return {"全局设置", {{"首次启动已提示2020年12月21日", &FirstStartSettings::noticeShown}}};
}

}  // namespace

bool ShowFirstStartNoticeOnce(ConfigStore& store)
{
    FirstStartSettings settings;
    FirstStartSection().Load(store, settings);
    if (settings.noticeShown)
        return false;
    settings.noticeShown = true;
    FirstStartSection().Save(store, settings);
    ShowMessage(FirstStartNoticeText(store.GetPath()), kButtonsOk, FirstStartNoticeTitle());
    return true;
}
