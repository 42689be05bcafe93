#include "browser/list/WideFileFinder.h"

#include "core/files/TypedPathBytes.h"
#include "core/services/Threads.h"
#include "core/text/FsNameText.h"
#include "core/text/PathParts.h"
#include "platform/FileAttributes.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

bool NameConvertsExactly(const std::string& fsName)
{
    const std::optional<Text> text = Text::TryFromUtf8(fsName);
    return text && text->TryToUtf8() == fsName;
}

Text WideFileFinder::FindFile(const Text& pattern, int mask)
{
    if (!pattern.empty()) {
        const Text folder = PathFolderPart(pattern, true);
        // A typed folder: one named in GBK is typed as the list shows it.
        return FindFileIn(
            folder.empty() && pattern.startsWith(Text("/")) ? std::string("/") : TypedPathBytes(folder),
            PathNamePart(pattern, true), mask);
    }
    while (next_ < entries_.size()) {
        const platform::DirEntry& entry = entries_[next_++];
        ProcessPendingEvents();
        if (Passes(entry, mask))
            return ShownName(entry.name);
    }
    return Text();
}

Text WideFileFinder::FindFileIn(const std::string& fsFolder, const Text& wildcard, int mask)
{
    folder_ = fsFolder;
    wildcard_.emplace(wildcard);
    entries_.clear();
    next_ = 0;
    const std::string wildcardBytes = wildcard.ToFsName();
    htmOnly_ = EndsWithIgnoringCase(wildcardBytes, "*.htm");
    platform::DirectoryReader reader;
    if (!reader.Open(fsFolder))
        return Text();
    entries_ = reader.ReadAll();
    FolderNamingScan scan;
    for (const platform::DirEntry& entry : entries_)
        scan.Add(entry.name);
    naming_ = scan.Result();
    return FindNext(mask);
}

Text WideFileFinder::ShownName(const std::string& fsName) const
{
    return FsNameText(fsName, nullptr, naming_);
}

bool WideFileFinder::Passes(const platform::DirEntry& entry, int mask) const
{
    // A pattern is typed text: a name in GBK bytes matches it as the list shows the name.
    const bool matches = FsNameFormOf(entry.name, naming_) == FsNameForm::Gb18030
                             ? wildcard_->Matches(ShownName(entry.name).ToUtf8())
                             : wildcard_->Matches(entry.name);
    if (!matches)
        return false;
    if (mask == 0)
        return !entry.isDir && (!htmOnly_ || EndsWithIgnoringCase(entry.name, ".htm"));
    if ((mask & kDirectoryMask) && entry.isDir)
        return true;
    if ((mask & ~kDirectoryMask) == 0)
        return false;
    const std::string path = folder_ == "/" ? "/" + entry.name : folder_ + "/" + entry.name;
    const std::optional<platform::EntryStatus> status = platform::StatPath(path);
    if (!status)
        return false;
    return (platform::ReadFileAttributes(path, status->mode, entry.name) & mask) != 0;
}
