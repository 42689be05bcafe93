#pragma once
// The FTP site editor 站点编辑器, opened from the tree's menus in one of three modes: new (a site
// made from the values last edited in this run), modify (the selected site) and manage (every
// site, in a working copy that 应用 or 确定 makes the tree's). While it is open the directory
// tree window is disabled, so that the site nodes cannot change under it.
//
// Passwords are shown masked and kept only in the secret store, under each site's key.

#include "core/text/Text.h"
#include "net/ftp/FtpSite.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class DirectoryTreeWindow;

namespace Ui {
class SiteEditorWindow;
}

class SiteEditorWindow : public QWidget {
    Q_OBJECT
public:
    enum Mode { kManage = 0, kNew = 1, kModify = 2 };

    // `siteIndex` is the 0-based index of the selected site in the tree's sites, or -1.
    SiteEditorWindow(DirectoryTreeWindow& tree, int mode, int siteIndex, QWidget* owner);
    ~SiteEditorWindow() override;

    int EditMode() const { return mode_; }
    // 应用: the edits reach the tree's sites, their nodes and the secret store.
    void ApplySiteEdit();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSiteFields(const FtpSite& site, const Text& password);
    void ReadSiteFields(FtpSite& site, Text& password) const;
    void UpdateSiteFieldStates();
    void AppendEditorSite(const FtpSite& site, const Text& password);
    void OnSiteSelected(int index);
    void OnFieldEdited();
    void OnSiteNameEdited(const QString& name);
    void DeleteSelectedSite();
    void DeleteAllSites();
    int SiteNode(int siteIndex);
    void EnableTree();

    std::unique_ptr<Ui::SiteEditorWindow> ui;
    QPointer<DirectoryTreeWindow> tree_;
    int mode_;
    int siteIndex_;                // new and modify modes: the edited site in the tree's sites
    std::vector<FtpSite> sites_;   // manage mode's working copy
    std::vector<Text> passwords_;  // beside sites_
    int index_ = -1;               // the selected site of sites_
    bool filling_ = false;
};

// OpenSiteEditor: opens the editor for the tree's selected node (1 new, 2 modify, 0 manage),
// owned by the tree's main window, not modal.
SiteEditorWindow* OpenSiteEditorWindow(DirectoryTreeWindow& tree, int mode);
