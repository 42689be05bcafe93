#pragma once
// Loading a remote folder (and, when asked, its sub-folders) into the file list. The network
// layer walks the server; the file list builds and inserts the rows through the sink below, as
// it does for local folders.

#include "net/ftp/FtpEntry.h"

#include <functional>
#include <optional>

class RunState;

struct FtpLoadOptions {
    Text pattern = Text("*");    // the filter state's enumeration pattern
    bool ignoreFolders = false;  // 忽略目录输入: no folder rows
    bool ignoreFiles = false;    // 忽略文件输入: no file rows
    bool recurse = false;        // 遍历子目录
    // FilterMatchesName for (FTP folder path, name); every name passes when not set.
    std::function<bool(const Text& ftpFolder, const Text& name)> matches;
    // Inserts one row for the entry; `ftpFolder` is the FTP path of the folder that holds it.
    std::function<void(const Text& ftpFolder, const FtpEntry& entry)> addRow;
    // The load stops when its taskRunning is cleared (before the next entry); never without one.
    const RunState* run = nullptr;
};

// Lists the folder named by `ftpPath` (remote path `remotePath`, else FtpUrlPath(ftpPath)) and
// hands every entry that passes to the sink, in the server's order; then, with `recurse`, loads
// each listed sub-folder the same way. Links and folders that lead back to a folder above are
// listed but not descended into. The session must already be open for the path's site
// (EnterFtpFolder); the caller holds an FtpSessionLock across both calls. Returns false when
// the run's taskRunning was cleared (the load stops before its next entry), else true.
bool LoadFtpFolderIntoList(const Text& ftpPath, const FtpLoadOptions& options,
                           const std::optional<Text>& remotePath = std::nullopt);
