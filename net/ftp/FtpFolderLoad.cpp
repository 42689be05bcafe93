#include "net/ftp/FtpFolderLoad.h"

#include "core/RunState.h"
#include "core/services/Messages.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpUrl.h"
#include "net/ftp/FtpWildcard.h"

#include <set>
#include <vector>

namespace {

Text JoinPath(const Text& folder, const Text& name)
{
    return folder.endsWith(Text("/")) ? folder + name : folder + Text("/") + name;
}

bool LoadFolder(const Text& ftpPath, const Text& remotePath, const FtpLoadOptions& options,
                std::set<Text>& ancestors)
{
    ShowStatus("正在获取 FTP 列表..."_t + remotePath);
    std::vector<FtpEntry> listed;
    ListFtpFolder(remotePath, listed);
    std::vector<const FtpEntry*> subFolders;
    const bool walkFolders = !(options.ignoreFolders && options.ignoreFiles);
    for (const FtpEntry& entry : listed) {
        if (options.run && !options.run->taskRunning)
            return false;
        if (!MatchesFtpWildcard(entry.name, options.pattern))
            continue;
        const bool isFolder = (entry.attributes & kFtpAttributeDirectory) != 0;
        if (isFolder && walkFolders)
            subFolders.push_back(&entry);
        if (isFolder ? options.ignoreFolders : options.ignoreFiles)
            continue;
        if (options.matches && !options.matches(ftpPath, entry.name))
            continue;
        if (options.addRow)
            options.addRow(ftpPath, entry);
    }
    if (!options.recurse)
        return true;
    for (const FtpEntry* folder : subFolders) {
        // A link may lead back up; following it would list the same folders without end.
        if (folder->isLink || (!folder->uniqueId.empty() && ancestors.count(folder->uniqueId)))
            continue;
        const Text childRemote = JoinPath(remotePath, folder->name);
        if (!SetFtpDirectory(childRemote))
            continue;  // a folder that cannot be entered is passed over without a message
        if (!folder->uniqueId.empty())
            ancestors.insert(folder->uniqueId);
        const bool goOn = LoadFolder(JoinPath(ftpPath, folder->name), childRemote, options, ancestors);
        if (!folder->uniqueId.empty())
            ancestors.erase(folder->uniqueId);
        if (!goOn)
            return false;
    }
    return true;
}

}  // namespace

bool LoadFtpFolderIntoList(const Text& ftpPath, const FtpLoadOptions& options,
                           const std::optional<Text>& remotePath)
{
    FtpSessionLock lock;
    const Text remote = remotePath ? *remotePath : FtpUrlPath(ftpPath);
    std::set<Text> ancestors;
    if (options.recurse) {
        const Text top = FtpFolderUniqueId(remote);
        if (!top.empty())
            ancestors.insert(top);
    }
    return LoadFolder(ftpPath, remote, options, ancestors);
}
