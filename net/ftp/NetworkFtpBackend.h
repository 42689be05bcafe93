#pragma once
// The FTP backend over the program's one FTP session: each call first brings the session to the
// site it needs (the site found among the source's sites, its password from the source).

#include "net/ftp/FtpBackend.h"
#include "net/ftp/FtpSiteSource.h"

class NetworkFtpBackend : public FtpBackend {
public:
    // The source outlives the backend.
    explicit NetworkFtpBackend(const FtpSiteSource& sites) : sites_(sites) {}

    FtpRenameResult RenameItem(const Text& ftpPath, const Text& newName) override;
    void BeginRenameRun() override;
    void EndRenameRun() override;
    void LoadFolder(const Text& ftpPath, const FtpLoadOptions& options) override;
    bool ListSubFolders(const FtpSite& site, const Text& remoteFolder,
                        std::vector<Text>& folderNames) override;
    bool CreateFolder(const FtpSite& site, const Text& remotePath) override;
    bool RemoveFolder(const FtpSite& site, const Text& remotePath) override;
    bool RemoveItem(const Text& ftpPath, bool isFolder, const RunState& run) override;

private:
    const FtpSiteSource& sites_;
};
