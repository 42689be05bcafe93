#include "core/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace {

// Texts of Qt that its zh_CN catalogue lacks: the kinds the file dialogs show for items
// (QAbstractFileIconProvider is new in Qt 6, and the catalogue still has the Qt 5 context).
class MissingQtChineseTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const std::pair<const char*, const char*> kTexts[] = {
            {"Folder", "文件夹"},   {"Drive", "驱动器"},      {"File", "文件"},
            {"%1 File", "%1 文件"}, {"Shortcut", "快捷方式"}, {"Alias", "快捷方式"},
        };
        for (const auto& [english, chinese] : kTexts)
            if (std::strcmp(sourceText, english) == 0)
                return QString::fromUtf8(chinese);
        return QString();
    }
};

}  // namespace

bool InstallQtChineseTranslations(QCoreApplication& app)
{
    // "qt" is the catalogue that pulls in those of the modules (qtbase, qtmultimedia…).
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    QCoreApplication::installTranslator(new MissingQtChineseTexts(&app));
    return true;
}
