#include "core/text/FsNameText.h"

#include "core/text/CharLength.h"
#include "core/text/NameReading.h"

bool IsGbkOnlyName(std::string_view fsName)
{
    return !IsWellFormedUtf8(fsName) && NameReadingOf(fsName) == ByteReading::Gbk;
}

bool NameReadingWaitsOnFolder(std::string_view fsName)
{
    const WeighedNameReading weighed = WeighNameReading(fsName);
    return weighed.reading == ByteReading::Open || weighed.footing == Utf8Footing::Weak;
}

void FolderNamingScan::Add(std::string_view fsName)
{
    if (Settled())
        return;
    if (!IsWellFormedUtf8(fsName)) {
        gbkOnlyNames_ += IsGbkOnlyName(fsName);
        return;
    }
    // A UTF-8 name is never GBK-only; once one name has spoken strongly for UTF-8, the others' evidence
    // no longer matters, and a folder of UTF-8 names is not weighed name by name again.
    if (!strongUtf8Name_)
        strongUtf8Name_ = WeighNameReading(fsName).footing == Utf8Footing::Strong;
}

FolderNaming FolderNamingScan::Result() const
{
    if (gbkOnlyNames_ == 0)
        return FolderNaming::Utf8;
    return strongUtf8Name_ || gbkOnlyNames_ < kGbkOnlyNamesOfAFolderOfGbkNames ? FolderNaming::Gbk
                                                                               : FolderNaming::GbkNames;
}

FsNameForm FsNameFormOf(std::string_view fsName, FolderNaming naming)
{
    const WeighedNameReading weighed = WeighNameReading(fsName);
    switch (weighed.reading) {
        case ByteReading::Utf8:
            return naming == FolderNaming::GbkNames && weighed.footing == Utf8Footing::Weak
                       ? FsNameForm::Gb18030
                       : FsNameForm::Utf8;
        case ByteReading::Gbk:
            return FsNameForm::Gb18030;
        case ByteReading::Open:
            return naming != FolderNaming::Utf8 ? FsNameForm::Gb18030 : FsNameForm::Utf8;
        case ByteReading::Neither:
            break;
    }
    return FsNameForm::Lossy;
}

Text FsNameText(std::string_view fsName, bool* exact, FolderNaming naming)
{
    bool same = false;
    Text text;
    switch (FsNameFormOf(fsName, naming)) {
        case FsNameForm::Utf8:
            if (std::optional<Text> converted = Text::TryFromUtf8(fsName)) {
                same = converted->TryToUtf8() == fsName;
                text = std::move(*converted);
            } else {
                text = Text::FromUtf8(fsName);
            }
            break;
        case FsNameForm::Gb18030:
            text = Text::FromBytes(fsName.data(), fsName.size());
            break;
        case FsNameForm::Lossy:
            text = Text::FromUtf8(fsName);  // unreadable bytes become "?"
            break;
    }
    if (exact)
        *exact = same;
    return text;
}

Text FsPathText(std::string_view fsPath)
{
    if (IsAsciiBytes(fsPath))
        return Text::FromBytes(fsPath.data(), fsPath.size());
    Text out;
    for (std::size_t start = 0;;) {
        const std::size_t slash = fsPath.find('/', start);
        out += FsNameText(fsPath.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            return out;
        out += '/';
        start = slash + 1;
    }
}

Text FsNameNote(std::string_view fsName, FolderNaming naming)
{
    switch (FsNameFormOf(fsName, naming)) {
        case FsNameForm::Utf8:
            return {};
        case FsNameForm::Gb18030:
            return "名称编码：GB18030（不是 UTF-8）"_t;
        case FsNameForm::Lossy:
            break;
    }
    return "名称编码：不是 UTF-8（无法读出的字节显示为 ?）"_t;
}
