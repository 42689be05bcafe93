#include "browser/list/LocalFolderWalker.h"

#include "core/files/FolderNaming.h"
#include "platform/DirectoryEnumerator.h"
#include "platform/FsPath.h"

#include <cctype>

namespace {

bool EndsWithHtm(const std::string& text)
{
    static const char kSuffix[] = ".htm";
    if (text.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - 4 + i])) != kSuffix[i])
            return false;
    return true;
}

// The 目录 text of a sub-folder: its name read the way its folder reads names.
Text SubFolderText(const RowFolder& folder, const std::string& fsName)
{
    bool exact = true;
    const Text name = NameText(folder, fsName, &exact);
    if (!folder.text.empty() && folder.text.bytes().back() == '/')
        return folder.text + name;
    return folder.text + Text("/") + name;
}

}  // namespace

LocalFolderWalker::LocalFolderWalker(const FilterState& filter, const ListLoadOptions& options, RowSink& sink,
                                     const std::atomic<bool>& keepGoing)
    : filter_(filter),
      options_(options),
      sink_(sink),
      keepGoing_(keepGoing),
      builder_(options.columns),
      pattern_(filter.enumPattern)
{
    // The system the program came from also matched short names, so "*.htm" found ".html"
    // files there; its finder dropped them again, and so do we.
    const std::string pattern = filter.enumPattern.ToFsName();
    htmOnly_ = pattern.size() >= 5 && pattern[pattern.size() - 5] == '*' && EndsWithHtm(pattern);
}

bool LocalFolderWalker::NamePasses(const RowFolder& folder, const std::string& fsName) const
{
    if (filter_.mode == kFilterNone || filter_.mode == kFilterRawWildcard)
        return true;
    bool exact = true;
    return filter_.Matches(folder.text, NameText(folder, fsName, &exact), JoinFsPath(folder.fs, fsName));
}

bool LocalFolderWalker::FilePasses(const std::string& fsName) const
{
    return pattern_.Matches(fsName) && (!htmOnly_ || EndsWithHtm(fsName));
}

bool LocalFolderWalker::LoadLocalFolder(const std::string& fsFolder)
{
    return LoadFolder(fsFolder, FsPathTextInFolders(fsFolder));
}

bool LocalFolderWalker::LoadFolder(const std::string& fsFolder, const Text& folderText)
{
    platform::DirectoryReader reader;
    if (!reader.Open(fsFolder))
        return true;
    const std::vector<platform::DirEntry> entries = reader.ReadAll();
    // The names of the folder tell how they read, each of them and its sub-folders' names.
    FolderNamingScan naming;
    for (const platform::DirEntry& entry : entries)
        naming.Add(entry.name);
    const auto folder = RowFolder::Read(fsFolder, folderText, naming.Result());

    if (!options_.ignoreFiles) {
        for (const platform::DirEntry& entry : entries) {
            if (entry.isDir || !FilePasses(entry.name))
                continue;
            if (!keepGoing_)
                return false;
            if (NamePasses(*folder, entry.name))
                sink_.AddRow(builder_.BuildEntry(folder, reader.Handle(), entry));
        }
    }
    if (options_.ignoreFolders && !options_.recurse)
        return true;

    const bool rawWildcard = !pattern_.MatchesAll();
    if (rawWildcard && !options_.ignoreFolders) {
        for (const platform::DirEntry& entry : entries) {
            if (!entry.isDir || !pattern_.Matches(entry.name))
                continue;
            if (!keepGoing_)
                return false;
            sink_.AddRow(builder_.BuildEntry(folder, reader.Handle(), entry));
        }
    }
    for (const platform::DirEntry& entry : entries) {
        if (!entry.isDir)
            continue;
        if (!keepGoing_)
            return false;
        if (!rawWildcard && !options_.ignoreFolders && NamePasses(*folder, entry.name))
            sink_.AddRow(builder_.BuildEntry(folder, reader.Handle(), entry));
        if (options_.recurse && !entry.isLink &&
            !LoadFolder(JoinFsPath(fsFolder, entry.name), SubFolderText(*folder, entry.name)))
            return false;
    }
    return true;
}
