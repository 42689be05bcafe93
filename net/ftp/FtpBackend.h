#pragma once
// Every way the program reaches FTP servers outside the FTP window: renaming an item (the rename
// run, its undo, the tree's label edit), loading a folder into the file list and listing a
// folder's sub-folders for the directory tree. The services of a program hold one; a test or a
// tool can stand in for the network.
//
// Called on whichever thread works: the list loader's worker, the UI thread for runs and the tree.

#include "core/text/Text.h"
#include "net/ftp/FtpFolderLoad.h"
#include "net/ftp/FtpRenameResult.h"
#include "net/ftp/FtpSite.h"

#include <vector>

class RunState;

class FtpBackend {
public:
    virtual ~FtpBackend() = default;

    // Renames the item at `ftpPath` to `newName` inside its remote folder; a failure says why.
    virtual FtpRenameResult RenameItem(const Text& ftpPath, const Text& newName) = 0;
    // The renames between these belong to one run (an execution or an undo): a folder's names
    // need to be learnt only once (FtpRenameRunScope).
    virtual void BeginRenameRun() {}
    virtual void EndRenameRun() {}
    // Enters the folder named by `ftpPath` and hands its entries (and, with options.recurse, those
    // of its sub-folders) to options.addRow; gives up when the task is stopped.
    virtual void LoadFolder(const Text& ftpPath, const FtpLoadOptions& options) = 0;
    // The folder names in `remoteFolder` ("/" for the root) of the site; false when the connection
    // or the listing failed.
    virtual bool ListSubFolders(const FtpSite& site, const Text& remoteFolder,
                                std::vector<Text>& folderNames) = 0;
    // Creates or removes (an empty) folder `remotePath` of the site; false when the connection
    // failed or the server refused.
    virtual bool CreateFolder(const FtpSite& /*site*/, const Text& /*remotePath*/) { return false; }
    virtual bool RemoveFolder(const FtpSite& /*site*/, const Text& /*remotePath*/) { return false; }
    // Deletes the file, or removes the empty folder, at `ftpPath`; false when the connection or
    // the removal failed, or `run` was stopped while connecting.
    virtual bool RemoveItem(const Text& /*ftpPath*/, bool /*isFolder*/, const RunState& /*run*/)
    {
        return false;
    }
};

// Marks the renames of a run for as long as it lives.
class FtpRenameRunScope {
public:
    explicit FtpRenameRunScope(FtpBackend& ftp) : ftp_(ftp) { ftp_.BeginRenameRun(); }
    ~FtpRenameRunScope() { ftp_.EndRenameRun(); }
    FtpRenameRunScope(const FtpRenameRunScope&) = delete;
    FtpRenameRunScope& operator=(const FtpRenameRunScope&) = delete;

private:
    FtpBackend& ftp_;
};

// No server can be reached: renames fail, loads add nothing, listings fail.
class NoFtpBackend : public FtpBackend {
public:
    FtpRenameResult RenameItem(const Text&, const Text&) override
    {
        return FtpRenameResult::Failed("无法连接 FTP 服务器"_t);
    }
    void LoadFolder(const Text&, const FtpLoadOptions&) override {}
    bool ListSubFolders(const FtpSite&, const Text&, std::vector<Text>&) override { return false; }
};
