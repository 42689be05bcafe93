#include "browser/list/NewListItems.h"

#include "batch/columns/TextFileCoding.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/rewrite/SafeRewrite.h"

#include <fstream>
#include <sstream>

namespace {

std::string ReadWholeFile(const std::string& fsPath, bool& ok)
{
    std::ifstream file(fsPath, std::ios::binary);
    ok = static_cast<bool>(file);
    std::ostringstream bytes;
    if (ok)
        bytes << file.rdbuf();
    return bytes.str();
}

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
}

// The byte range of the title inside the text (between the markers); false when one is missing.
bool TitleRange(const Text& text, Text::size_type& begin, Text::size_type& end)
{
    const std::string lower = AsciiLower(text.bytes());
    const auto head = lower.find("<title>");
    if (head == std::string::npos)
        return false;
    begin = head + 7;
    end = lower.find("</title>", begin);
    return end != std::string::npos;
}

}  // namespace

std::string FreeNewItemPath(const std::string& folder, bool isFolder)
{
    for (int number = 1;; ++number) {
        const std::string name = isFolder ? "新文件夹_"_t.ToUtf8() + std::to_string(number)
                                          : "新文件_"_t.ToUtf8() + std::to_string(number) + ".txt";
        const std::string path = JoinFsPath(folder, name);
        if (!platform::ItemExists(path))
            return path;
    }
}

int CreateNewItem(const std::string& path, bool isFolder)
{
    return isFolder ? platform::MakeFolder(path) : platform::WriteNewFile(path, std::string());
}

Text WebFileTitle(const std::string& fsPath)
{
    bool ok = false;
    const std::string bytes = ReadWholeFile(fsPath, ok);
    const auto decoded = ok ? DecodeTextFile(Text::FromFsName(fsPath), bytes) : std::nullopt;
    Text::size_type begin = 0, end = 0;
    if (!decoded || !TitleRange(decoded->text, begin, end))
        return {};
    return decoded->text.substr(begin, end - begin);
}

bool SetWebPageTitle(const std::string& fsPath, const Text& title)
{
    bool ok = false;
    const std::string bytes = ReadWholeFile(fsPath, ok);
    const auto decoded = ok ? DecodeTextFile(Text::FromFsName(fsPath), bytes) : std::nullopt;
    Text::size_type begin = 0, end = 0;
    if (!decoded || !TitleRange(decoded->text, begin, end))
        return false;
    const Text text = decoded->text.substr(0, begin) + title + decoded->text.substr(end);
    const auto encoded = EncodeTextFile(text, decoded->label, decoded->widePlain);
    if (!encoded)
        return false;
    SafeRewrite rewrite(fsPath);
    return rewrite.ok() && rewrite.Append(*encoded) && rewrite.Commit();
}
