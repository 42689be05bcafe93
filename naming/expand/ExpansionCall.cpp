#include "naming/expand/ExpansionCall.h"

#include "core/text/CharCount.h"
#include "core/text/EncodedTextReaders.h"

bool ExpansionCall::IsFolder()
{
    if (!parts.isFolder)
        parts.isFolder = PathReadsAsFolder(parts.fsPath, parts.isFtp);
    return *parts.isFolder;
}

Text ExpansionCall::OpenOrReadFile(bool wantText, int64_t limit)
{
    if (!fileText_)
        fileText_ = parts.isFtp ? Text() : ReadFileTextByBom(parts.path, parts.fsPath);
    if (!wantText)
        return Text();
    return limit > 0 ? TextLeftBytes(*fileText_, limit) : *fileText_;
}
