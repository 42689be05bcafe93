#include "tools/regex/HelpPages.h"

#include "core/config/AtomicFile.h"
#include "core/text/Text.h"
#include "platform/ShellOpen.h"
#include "tools/regex/HelpPageTexts.h"

std::string RegexHelpPageFileName(RegexHelpPage page)
{
    return page == RegexHelpPage::Primer ? "正则表达式30分钟入门教程.htm" : "揭开正则表达式的神秘面纱.txt";
}

std::string RegexHelpPageBytes(RegexHelpPage page)
{
    if (page == RegexHelpPage::Primer)
        return "\xEF\xBB\xBF" + CrLfLines(RegexPrimerHtml());
    return Text::FromUtf8(CrLfLines(RegexArticleText())).bytes();
}

std::string WriteRegexHelpPage(RegexHelpPage page, const std::string& folder)
{
    const std::string path = folder + "/" + RegexHelpPageFileName(page);
    if (config::WriteFileAtomically(path, RegexHelpPageBytes(page), true) != 0)
        return std::string();
    return path;
}

void OpenRegexHelpPage(RegexHelpPage page, const std::string& folder)
{
    const std::string path = WriteRegexHelpPage(page, folder);
    if (!path.empty())
        platform::ShellOpen(path);
}
