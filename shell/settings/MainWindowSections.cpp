#include "shell/settings/MainWindowSections.h"

// Each table lists its keys in the order the ini has always had them.

SettingsSection<DisplaySettings> DisplaySettingsSection()
{
    using S = DisplaySettings;
    return {"显示",
            {
                {"工具栏", &S::toolbar},
                {"批量任务区", &S::batchArea},
                {"预览列", &S::previewColumn},
                {"大小列", &S::sizeColumn},
                {"类型列", &S::typeColumn},
                {"属性列", &S::attributesColumn},
                {"创建列", &S::createdColumn},
                {"修改列", &S::modifiedColumn},
                {"访问列", &S::accessedColumn},
                {"32 x 32(系统)\t清晰美观大方", &S::icons32},
                {"24 x 24(内置)\t载入速度最快", &S::icons24},
                {"16 x 16(系统)\t可见条目更多", &S::icons16},
            }};
}

SettingsSection<BrowseSettings> BrowseSettingsSection()
{
    using S = BrowseSettings;
    return {"设置",
            {
                {"选择即读入", &S::loadOnSelect},
                {"打开", &S::openItems},
                {"右键发送到", &S::sendToEntry},
            }};
}

SettingsSection<NameSearchChecks> NameSearchChecksSection()
{
    using S = NameSearchChecks;
    return {"导入导出及其他",
            {
                {"  搜索子目录", &S::searchSubfolders},
                {"  显示未找到列表", &S::showNotFoundList},
            }};
}

SettingsSection<TagReadSettings> TagReadSettingsSection()
{
    using S = TagReadSettings;
    return {"预览",
            {
                {"ID3v1", &S::id3v1Only},
                {"ID3v2", &S::id3v2Only},
                {"Apev2", &S::apev2Only},
                {"ID3v2>ID3v1", &S::id3v2First},
                {"ID3v1>ID3v2", &S::id3v1First},
                {"ID3>Apev2", &S::id3First},
                {"Apev2>ID3", &S::apev2First},
                {"中英文(Chinese and English)", &S::genreBoth},
                {"中文", &S::genreChinese},
                {"English", &S::genreEnglish},
            }};
}

SettingsSection<FilterBoxSettings> FilterBoxSettingsSection()
{
    using S = FilterBoxSettings;
    return {"过滤",
            {
                {"遍历子目录", &S::subfolders},
                {"忽略目录输入", &S::ignoreFolderInput},
                {"忽略文件输入", &S::ignoreFileInput},
                {"忽略大小写", &S::ignoreCase},
                {"完全匹配", &S::wholeMatch},
                {"反向匹配", &S::invertMatch},
                {"主引擎索引", &S::engineIndex},
                {"过滤文本", &S::filterText},
                {"过滤文本历史", &S::history},
            }};
}

SettingsSection<LayoutSettings> LayoutSettingsSection()
{
    using S = LayoutSettings;
    return {"布局",
            {
                {"伸缩钮左", &S::leftExpander},
                {"目录树宽度", &S::treeWidth},
                {"功能树宽度", &S::functionTreeWidth},
                {"区1.右边宽", &S::filterWidth},
                {"功能树现行项", &S::functionItem},
            }};
}

SettingsSection<HelpSettings> HelpSettingsSection()
{
    using S = HelpSettings;
    return {"帮助",
            {
                {"求助页面", &S::contactPage, StoredTextForm::kAsIs},
            }};
}
