// 类型信息: the description of the row's type; 字体名称: the family name of a font file. Both
// depend on no parameter and are computed once per pass.

#include "core/files/FileTypeNames.h"
#include "naming/expand/FontNames.h"
#include "naming/expand/PlaceholderKinds.h"

std::optional<Text> EvaluateTypeName(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.text)
        call.pass.text = FileTypeName(call.parts.extension, call.IsFolder());
    return *call.pass.text;
}

std::optional<Text> EvaluateFontName(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.text)
        call.pass.text = call.parts.isFtp ? Text() : FontNameFromFile(call.parts.fsPath);
    return *call.pass.text;
}
