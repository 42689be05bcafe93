#include "shell/MainTexts.h"

#include "core/config/ConfigStore.h"

#include <mutex>

namespace {

std::mutex gTextsMutex;
MainTexts gTexts = MainTexts::Defaults();

}  // namespace

MainTexts MainTexts::Defaults()
{
    MainTexts texts;
    texts.textTypes =
        Text("txt,ini,inf,log,text,bat,cmd,h,key,reg,xml,mht,htm,html,asp,php,js,vbs,md,csv,sh");
    texts.mediaTypes = Text(
        "aif,aifc,aiff,asf,asx,au,m1v,m3u,mp2,mp2v,mp3,mpa,mpe,mpeg,mpg,mpv2,snd,wax,wm,wma,wmv,wmx,wpl,wvx,"
        "wav,"
        "ogg,rm,rmvb,mov,avi,mkv,mid,flv,"
        "flac,opus,m4a,mp4");
    texts.webTypes = Text("htm,html,asp,php");
    return texts;
}

void LoadViewerTypes(ConfigStore& store, MainTexts& texts)
{
    const MainTexts defaults = MainTexts::Defaults();
    store.SetSection(ViewSection());
    texts.textTypes = store.GetText("文本类型"_t, defaults.textTypes);
    texts.mediaTypes = store.GetText("媒体类型"_t, defaults.mediaTypes);
    texts.webTypes = store.GetText("网页类型"_t, defaults.webTypes);
}

void SaveViewerTypes(ConfigStore& store, const MainTexts& texts)
{
    store.SetSection(ViewSection());
    store.SetText("文本类型"_t, texts.textTypes);
    store.SetText("媒体类型"_t, texts.mediaTypes);
    store.SetText("网页类型"_t, texts.webTypes);
}

MainTexts CurrentMainTexts()
{
    std::lock_guard lock(gTextsMutex);
    return gTexts;
}

void SetCurrentMainTexts(const MainTexts& texts)
{
    std::lock_guard lock(gTextsMutex);
    gTexts = texts;
}

Text DisplaySection()
{
    return "显示"_t;
}
Text SettingsSection()
{
    return "设置"_t;
}
Text ImportSection()
{
    return "导入导出及其他"_t;
}
Text ViewSection()
{
    return "查看"_t;
}
Text PreviewSection()
{
    return "预览"_t;
}
Text FilterSection()
{
    return "过滤"_t;
}
Text LayoutSection()
{
    return "布局"_t;
}
Text MainWindowPlacementName()
{
    return "主窗口状态"_t;
}
