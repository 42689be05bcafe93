#pragma once
// TreeFtpSites: the directory tree's sites as the network layer's site source (FtpSiteSource.h):
// the sites of the tree's data, and a site's password from the ini of an older version while it
// still keeps one (IniPasswordMove.h), else from the secret store.

#include "browser/tree/DirectoryTreeData.h"
#include "net/ftp/FtpSiteSource.h"

class TreeFtpSites : public FtpSiteSource {
public:
    // The data outlives the source.
    explicit TreeFtpSites(const DirectoryTreeData& data) : data_(data) {}

    std::vector<FtpSite> Sites() const override;
    std::optional<Text> Password(const FtpSite& site) const override;

private:
    const DirectoryTreeData& data_;
};
