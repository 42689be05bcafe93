#include "browser/list/FileConditions.h"

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/text/CharCount.h"
#include "core/text/PathParts.h"
#include "core/text/TextSearch.h"
#include "platform/FileAttributes.h"
#include "platform/FileOps.h"
#include "platform/FileTimes.h"
#include "platform/FsPath.h"
#include "platform/ShellLinkReader.h"

#include <sys/stat.h>

#include <dirent.h>
#include <cctype>
#include <cmath>

namespace conditions {

namespace {

constexpr double kTolerance = 0.0000001;

struct ItemFacts {
    bool exists = false;
    int attributes = 0;
    std::int64_t size = 0;
    bool isFolder = false;
};

ItemFacts FactsOf(const std::string& path)
{
    ItemFacts facts;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return facts;
    facts.exists = true;
    facts.isFolder = S_ISDIR(st.st_mode);
    facts.size = facts.isFolder ? 0 : static_cast<std::int64_t>(st.st_size);
    facts.attributes = platform::ReadFileAttributes(path, st.st_mode, SplitFsPath(path).second);
    return facts;
}

// The name as the list shows it: a name in GBK reads as GBK (bytes no encoding reads would all
// show as the same "?").
Text NameText(const std::string& path)
{
    const auto [folder, name] = SplitFsPath(path);
    return FsNameText(name, nullptr, NamingForName(folder, name));
}

}  // namespace

bool MatchKeywordChars(const Text& keywords, const Text& text, int threshold, bool ignoreCase, bool negate)
{
    if (threshold <= 0)
        threshold = 3;
    bool pass = false;
    if (keywords.empty()) {
        pass = CountTextCharacters(text) >= threshold;
    } else {
        int found = 0;
        for (const Text& character : SplitIntoCharacters(keywords)) {
            if (FindTextFrom(text, character, 1, ignoreCase) > 0 && ++found >= threshold) {
                pass = true;
                break;
            }
        }
    }
    return pass != negate;
}

bool MatchItemType(const std::string& path, bool wantFile, bool subTest, bool negate)
{
    const ItemFacts facts = FactsOf(path);
    if (!facts.exists || facts.isFolder == wantFile)
        return false;
    if (!subTest)
        return true;
    const bool pass = wantFile ? ExtensionOf(NameText(path), true).empty()
                               : facts.attributes == platform::kAttributeDirectory;
    return pass != negate;
}

bool MatchAttributes(const std::string& path, int mask, bool anyBit, bool negate)
{
    const ItemFacts facts = FactsOf(path);
    const bool pass = anyBit ? (facts.attributes & mask) != 0 : facts.attributes == mask;
    return pass != negate;
}

bool MatchFileDate(const std::string& path, const QDate& date1, const QDate& date2, int which, int direction,
                   bool negate)
{
    QDateTime time;
    const int handle = platform::OpenFileForTimes(path);
    if (handle != platform::kInvalidFileHandle) {
        platform::GetFileTimes(handle, which == 0 ? &time : nullptr, which == 1 ? &time : nullptr,
                               which == 2 ? &time : nullptr);
        platform::CloseFileForTimes(handle);
    }
    if (!time.isValid())
        platform::ReadFileTimes(path, nullptr, &time, nullptr);
    const QDate day = time.date();
    bool pass = false;
    switch (direction) {
        case 0:
            pass = day < date1;
            break;
        case 1:
            pass = day == date1;
            break;
        case 2:
            pass = day > date1;
            break;
        case 3:
            pass = date1 < day && day < date2;
            break;
        default:
            break;
    }
    return pass != negate;
}

bool MatchFileSize(const std::string& path, double size, int unit, int direction, bool negate)
{
    double s = static_cast<double>(FactsOf(path).size);
    if (unit > 0)
        s /= std::pow(1024.0, unit);
    const double diff = s - size;
    bool pass = false;
    switch (direction) {
        case 0:
            pass = diff < -kTolerance;
            break;
        case 1:
            pass = std::fabs(diff) <= kTolerance;
            break;
        case 2:
            pass = unit > 0 ? std::floor(s) == std::floor(size)
                            : std::fabs(std::trunc(diff)) < size / 100 - kTolerance;
            break;
        case 3:
            pass = diff > kTolerance;
            break;
        default:
            break;
    }
    return pass != negate;
}

bool IsBrokenShortcut(const std::string& path, bool negate)
{
    Text extension = ExtensionOf(NameText(path), true);
    for (char& c : extension.bytes())
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != Text("lnk"))
        return negate;
    const std::optional<platform::ShellLinkData> link = platform::ReadShellLinkFile(path);
    // The target is text: one named in GBK is written as the list shows it.
    const bool pass =
        !link || link->target.empty() || !platform::ItemExists(TypedPathBytes(Text::FromUtf8(link->target)));
    return pass != negate;
}

bool MainNameIsParentName(const std::string& path, bool negate)
{
    const auto [folder, name] = SplitFsPath(path);
    const std::string parentName = SplitFsPath(folder).second;
    bool pass = false;
    if (parentName.empty()) {
        pass = false;
    } else if (FsNameFormOf(parentName) == FsNameForm::Lossy || FsNameFormOf(name) == FsNameForm::Lossy) {
        // Bytes no encoding reads show as the same "?": only the bytes tell them apart.
        const size_t dot = name.rfind('.');
        pass = name.substr(0, dot == std::string::npos ? name.size() : dot) == parentName;
    } else {
        // As the list shows both (a folder in UTF-8 and a file in GBK may read alike).
        pass = NameText(folder) == PathMainName(NameText(path), true);
    }
    return pass != negate;
}

bool IsEmptyFolder(const std::string& path, bool negate)
{
    if (!FactsOf(path).isFolder)
        return false;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return negate;
    bool empty = true;
    while (dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    closedir(dir);
    return empty != negate;
}

}  // namespace conditions
