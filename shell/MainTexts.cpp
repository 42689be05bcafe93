#include "shell/MainTexts.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"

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

namespace {

SettingsSection<MainTexts> ViewerTypesSection()
{
    return {"查看",
            {
                {"文本类型", &MainTexts::textTypes},
                {"媒体类型", &MainTexts::mediaTypes},
                {"网页类型", &MainTexts::webTypes},
            }};
}

}  // namespace

void LoadViewerTypes(ConfigStore& store, MainTexts& texts)
{
    texts = MainTexts::Defaults();
    ViewerTypesSection().Load(store, texts);
}

void SaveViewerTypes(ConfigStore& store, const MainTexts& texts)
{
    ViewerTypesSection().Save(store, texts);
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

Text MainWindowPlacementName()
{
    return "主窗口状态"_t;
}
