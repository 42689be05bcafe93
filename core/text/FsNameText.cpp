#include "core/text/FsNameText.h"

#include "core/text/CharLength.h"
#include "core/text/NameReading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The odds a folder gives its names: log10((UTF-8 names + 1) / GBK-only names), never above 0,
// about the share of UTF-8 names among those whose reading is sure, times kFolderOddsWeight. One
// GBK-only name moves nothing (a stray name among UTF-8 ones: the reading beside a GBK name stays
// as it was); eight and no UTF-8 name make 1 to 8; a thousand, 1 to 1000. A weight of 1 takes the
// share as it is: on the tuning corpora 2 and 3 read no more names of the Chinese translations
// right in folders of eight (a few more single characters), and more UTF-8 names wrong among GBK
// ones (tune2, sixteen languages: 7, 12, 16).
constexpr double kFolderOddsWeight = 1.0;

// The folder odds at which only evidence that no odds weigh is left.
constexpr double kAnyFolder = -std::numeric_limits<double>::infinity();

}  // namespace

double FolderNaming::Log10OddsForUtf8() const
{
    if (gbkOnlyNames <= 1)
        return 0.0;
    return std::min(0.0, kFolderOddsWeight * std::log10((utf8OnlyNames + 1.0) / gbkOnlyNames));
}

bool IsGbkOnlyName(std::string_view fsName)
{
    return !IsWellFormedUtf8(fsName) && NameReadingOf(fsName) == ByteReading::Gbk;
}

bool IsUtf8InAnyFolder(std::string_view fsName)
{
    return !IsAsciiBytes(fsName) && NameReadingOf(fsName, kAnyFolder) == ByteReading::Utf8;
}

bool NameReadingWaitsOnFolder(std::string_view fsName)
{
    return NameReadingOf(fsName, kAnyFolder) == ByteReading::Open;
}

void FolderNamingScan::Add(std::string_view fsName)
{
    if (IsAsciiBytes(fsName))
        return;
    if (IsGbkOnlyName(fsName))
        ++naming_.gbkOnlyNames;
    else if (IsUtf8InAnyFolder(fsName))
        ++naming_.utf8OnlyNames;
}

FsNameForm FsNameFormOf(std::string_view fsName, FolderNaming naming)
{
    switch (NameReadingOf(fsName, naming.Log10OddsForUtf8())) {
        case ByteReading::Utf8:
            return FsNameForm::Utf8;
        case ByteReading::Gbk:
            return FsNameForm::Gb18030;
        case ByteReading::Open:
            return naming.IsGbk() ? FsNameForm::Gb18030 : FsNameForm::Utf8;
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
