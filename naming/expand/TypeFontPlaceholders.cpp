// 类型信息: the description of the row's type; 字体名称: the family name of a font file. Both
// depend on no parameter and are computed once per pass.

#include "naming/expand/FontNames.h"
#include "naming/expand/PlaceholderKinds.h"

#include <QMimeDatabase>

namespace {

// "文件夹" for a folder; the shared MIME database's description of the extension; "未知文件类型"
// without an extension or for one the database does not know.
Text TypeNameOfItem(const Text& extension, bool isFolder)
{
    if (isFolder)
        return "文件夹"_t;
    if (!extension.empty()) {
        const QMimeDatabase database;
        const QList<QMimeType> types =
            database.mimeTypesForFileName(QStringLiteral("x.") + extension.toQString());
        if (!types.isEmpty() && !types.first().comment().isEmpty())
            return Text::FromQString(types.first().comment());
    }
    return "未知文件类型"_t;
}

}  // namespace

std::optional<Text> EvaluateTypeName(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.text)
        call.pass.text = TypeNameOfItem(call.parts.extension, call.IsFolder());
    return *call.pass.text;
}

std::optional<Text> EvaluateFontName(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.text)
        call.pass.text = call.parts.isFtp ? Text() : FontNameFromFile(call.parts.path);
    return *call.pass.text;
}
