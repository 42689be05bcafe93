#include "core/text/FsNameText.h"

#include "core/text/EncodingDetect.h"

#include <algorithm>

namespace {

bool IsGb18030(std::string_view fsName)
{
    return Text::FromBytes(fsName.data(), fsName.size()).TryToUtf8().has_value();
}

// The Text of bytes that are not UTF-8: as GB18030 when every character of them is one.
Text NonUtf8NameText(std::string_view fsName, FsNameForm* form)
{
    Text asGb18030 = Text::FromBytes(fsName.data(), fsName.size());
    if (asGb18030.TryToUtf8()) {
        *form = FsNameForm::Gb18030;
        return asGb18030;
    }
    *form = FsNameForm::Lossy;
    return Text::FromUtf8(fsName);
}

}  // namespace

bool IsGbkOnlyName(std::string_view fsName)
{
    return !IsAsciiBytes(fsName) && !IsWellFormedUtf8(fsName) && IsGb18030(fsName);
}

bool ReadsAsGbkInAGbkFolder(std::string_view fsName)
{
    // Below U+0800 UTF-8 has lead bytes up to 0xDF only.
    const bool belowU0800 = std::none_of(fsName.begin(), fsName.end(),
                                         [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
    return belowU0800 && !IsAsciiBytes(fsName) && IsWellFormedUtf8(fsName) && IsGb18030(fsName);
}

FsNameForm FsNameFormOf(std::string_view fsName, FolderNaming naming)
{
    if (IsWellFormedUtf8(fsName))
        return naming == FolderNaming::Gbk && ReadsAsGbkInAGbkFolder(fsName) ? FsNameForm::Gb18030
                                                                             : FsNameForm::Utf8;
    FsNameForm form = FsNameForm::Lossy;
    NonUtf8NameText(fsName, &form);
    return form;
}

Text FsNameText(std::string_view fsName, bool* exact, FolderNaming naming)
{
    if (IsAsciiBytes(fsName)) {
        if (exact)
            *exact = true;
        return Text::FromBytes(fsName.data(), fsName.size());
    }
    if (naming == FolderNaming::Gbk && ReadsAsGbkInAGbkFolder(fsName)) {
        if (exact)
            *exact = false;
        return Text::FromBytes(fsName.data(), fsName.size());
    }
    if (std::optional<Text> text = Text::TryFromUtf8(fsName)) {
        if (exact)
            *exact = text->TryToUtf8() == fsName;
        return std::move(*text);
    }
    if (exact)
        *exact = false;
    FsNameForm form = FsNameForm::Lossy;
    return NonUtf8NameText(fsName, &form);
}

Text FsPathText(std::string_view fsPath)
{
    if (IsWellFormedUtf8(fsPath))
        return Text::FromUtf8(fsPath);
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
