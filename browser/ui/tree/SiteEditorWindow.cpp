#include "browser/ui/tree/SiteEditorWindow.h"

#include "browser/tree/SitePasswords.h"
#include "browser/tree/TreeFtpSites.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/services/Messages.h"
#include "core/ui/OwnedWindow.h"
#include "ui_SiteEditorWindow.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The site of the new and modify modes and its password: kept from one opening to the next
// during a run, empty with port 21 at the first.
FtpSite& EditedFtpSite()
{
    static FtpSite site;
    return site;
}

Text& EditedPassword()
{
    static Text password;
    return password;
}

// The text as a number truncated toward zero; 0 for an empty or non-numeric text.
int PortOfText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

}  // namespace

SiteEditorWindow::SiteEditorWindow(DirectoryTreeWindow& tree, int mode, int siteIndex, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::SiteEditorWindow>()),
      tree_(&tree),
      mode_(mode),
      siteIndex_(siteIndex)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    tree.setEnabled(false);
    ui->组合框站点->setInsertPolicy(QComboBox::NoInsert);
    const bool manage = mode_ == kManage;
    ui->编辑框站点->setVisible(!manage);
    for (QWidget* control : {static_cast<QWidget*>(ui->组合框站点), static_cast<QWidget*>(ui->按钮新增),
                             static_cast<QWidget*>(ui->按钮删除)})
        control->setVisible(manage);
    setWindowTitle(manage          ? QStringLiteral("站点编辑器")
                   : mode_ == kNew ? QStringLiteral("新建站点")
                                   : QStringLiteral("修改站点"));

    DirectoryTreeData& data = tree.Model().Data();
    const TreeFtpSites stored(data);
    if (!manage) {
        if (mode_ == kModify) {
            EditedFtpSite() = CopyFtpSites(data).at(static_cast<size_t>(siteIndex_));
            EditedPassword() = stored.PasswordOf(EditedFtpSite());
        }
        ShowSiteFields(EditedFtpSite(), EditedPassword());
    } else {
        sites_ = CopyFtpSites(data);
        for (const FtpSite& site : sites_) {
            passwords_.push_back(stored.PasswordOf(site));
            ui->组合框站点->addItem(site.name.toQString());
        }
        index_ = siteIndex >= 0 && siteIndex < static_cast<int>(sites_.size()) ? siteIndex : -1;
        filling_ = true;
        ui->组合框站点->setCurrentIndex(index_);
        filling_ = false;
        if (index_ >= 0)
            ShowSiteFields(sites_[static_cast<size_t>(index_)], passwords_[static_cast<size_t>(index_)]);
        UpdateSiteFieldStates();
    }

    for (QLineEdit* box : {ui->编辑框服务器, ui->编辑框端口号, ui->编辑框用户名, ui->编辑框密码})
        connect(box, &QLineEdit::textChanged, this, &SiteEditorWindow::OnFieldEdited);
    connect(ui->选择框被动语义, &QCheckBox::clicked, this, &SiteEditorWindow::OnFieldEdited);
    connect(ui->组合框站点->lineEdit(), &QLineEdit::textEdited, this, &SiteEditorWindow::OnSiteNameEdited);
    connect(ui->组合框站点, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (!filling_)
            OnSiteSelected(index);
    });
    connect(ui->按钮新增, &QPushButton::clicked, this, [this] {
        FtpSite empty;
        empty.port = 0;
        AppendEditorSite(empty, Text());
    });
    connect(ui->按钮删除, &QPushButton::clicked, this, &SiteEditorWindow::DeleteSelectedSite);
    ui->按钮新增->installEventFilter(this);
    ui->按钮删除->installEventFilter(this);
    connect(ui->按钮应用, &QPushButton::clicked, this, &SiteEditorWindow::ApplySiteEdit);
    connect(ui->按钮确定, &QPushButton::clicked, this, [this] {
        ApplySiteEdit();
        close();
    });
    connect(ui->按钮取消, &QPushButton::clicked, this, &QWidget::close);
}

SiteEditorWindow::~SiteEditorWindow()
{
    EnableTree();
}

void SiteEditorWindow::EnableTree()
{
    if (tree_)
        tree_->setEnabled(true);
}

void SiteEditorWindow::closeEvent(QCloseEvent* event)
{
    EnableTree();
    event->accept();
}

bool SiteEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == ui->按钮新增) {
            // A template: a copy of the selected site under another name.
            if (index_ >= 0) {
                FtpSite clone = sites_[static_cast<size_t>(index_)];
                clone.name = "模板 "_t + clone.name;
                AppendEditorSite(clone, passwords_[static_cast<size_t>(index_)]);
            } else {
                FtpSite empty;
                empty.port = 0;
                AppendEditorSite(empty, Text());
            }
            return true;
        }
        if (watched == ui->按钮删除) {
            DeleteAllSites();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SiteEditorWindow::ShowSiteFields(const FtpSite& site, const Text& password)
{
    filling_ = true;
    ui->编辑框服务器->setText(site.address.toQString());
    ui->编辑框端口号->setText(site.port == 0 ? QStringLiteral("21") : QString::number(site.port));
    ui->选择框被动语义->setChecked(site.passive);
    ui->编辑框用户名->setText(site.user.toQString());
    ui->编辑框密码->setText(password.toQString());
    if (mode_ == kManage)
        ui->组合框站点->setEditText(site.name.toQString());
    else
        ui->编辑框站点->setText(site.name.toQString());
    filling_ = false;
}

void SiteEditorWindow::ReadSiteFields(FtpSite& site, Text& password) const
{
    site.address = Text::FromQString(ui->编辑框服务器->text());
    site.port = PortOfText(ui->编辑框端口号->text());
    site.passive = ui->选择框被动语义->isChecked();
    site.user = Text::FromQString(ui->编辑框用户名->text());
    password = Text::FromQString(ui->编辑框密码->text());
    site.name = Text::FromQString(ui->编辑框站点->text());
}

void SiteEditorWindow::UpdateSiteFieldStates()
{
    if (mode_ != kManage)
        return;
    const bool none = ui->组合框站点->count() == 0;
    const bool fields = !none && index_ != -1;
    for (QWidget* control : {static_cast<QWidget*>(ui->编辑框服务器), static_cast<QWidget*>(ui->编辑框端口号),
                             static_cast<QWidget*>(ui->选择框被动语义),
                             static_cast<QWidget*>(ui->编辑框用户名), static_cast<QWidget*>(ui->编辑框密码)})
        control->setEnabled(fields);
    ui->组合框站点->setEnabled(!none);
}

void SiteEditorWindow::AppendEditorSite(const FtpSite& site, const Text& password)
{
    sites_.push_back(site);
    passwords_.push_back(password);
    filling_ = true;
    ui->组合框站点->addItem(site.name.toQString());
    ui->组合框站点->setCurrentIndex(ui->组合框站点->count() - 1);
    filling_ = false;
    OnSiteSelected(ui->组合框站点->count() - 1);
}

void SiteEditorWindow::OnSiteSelected(int index)
{
    index_ = index;
    if (index_ >= 0 && index_ < static_cast<int>(sites_.size()))
        ShowSiteFields(sites_[static_cast<size_t>(index_)], passwords_[static_cast<size_t>(index_)]);
    UpdateSiteFieldStates();
}

void SiteEditorWindow::OnFieldEdited()
{
    if (filling_ || mode_ != kManage || index_ < 0 || index_ >= static_cast<int>(sites_.size()))
        return;
    FtpSite& site = sites_[static_cast<size_t>(index_)];
    site.address = Text::FromQString(ui->编辑框服务器->text());
    site.port = PortOfText(ui->编辑框端口号->text());
    site.passive = ui->选择框被动语义->isChecked();
    site.user = Text::FromQString(ui->编辑框用户名->text());
    passwords_[static_cast<size_t>(index_)] = Text::FromQString(ui->编辑框密码->text());
}

void SiteEditorWindow::OnSiteNameEdited(const QString& name)
{
    if (filling_ || mode_ != kManage || index_ < 0 || index_ >= static_cast<int>(sites_.size()))
        return;
    QLineEdit* edit = ui->组合框站点->lineEdit();
    const int caret = edit->cursorPosition();
    sites_[static_cast<size_t>(index_)].name = Text::FromQString(name);
    filling_ = true;
    ui->组合框站点->setItemText(index_, name);
    filling_ = false;
    edit->setText(name);
    edit->setCursorPosition(caret);
}

void SiteEditorWindow::DeleteSelectedSite()
{
    if (index_ < 0 || index_ >= static_cast<int>(sites_.size()))
        return;
    const Text question = "您确定要删除当前站点<"_t + sites_[static_cast<size_t>(index_)].name + ">吗？"_t;
    if (ShowMessage(question, kButtonsOkCancel) != kButtonOk)
        return;
    const int removed = index_;
    sites_.erase(sites_.begin() + removed);
    passwords_.erase(passwords_.begin() + removed);
    filling_ = true;
    ui->组合框站点->removeItem(removed);
    const int next = removed < static_cast<int>(sites_.size()) ? removed : removed - 1;
    ui->组合框站点->setCurrentIndex(next);
    filling_ = false;
    if (next < 0)
        ShowSiteFields(FtpSite(), Text());
    OnSiteSelected(next);
}

void SiteEditorWindow::DeleteAllSites()
{
    if (ShowMessage("您确定要清空全部站点吗？此举很危险，请三思而行！！！"_t, kButtonsOkCancel) != kButtonOk)
        return;
    sites_.clear();
    passwords_.clear();
    filling_ = true;
    ui->组合框站点->clear();
    filling_ = false;
    index_ = -1;
    UpdateSiteFieldStates();
}

int SiteEditorWindow::SiteNode(int siteIndex)
{
    if (!tree_)
        return -1;
    const int root = tree_->Model().FindRootNode(TreeNodeKind::FtpRoot);
    DirectoryTreeNodes& nodes = tree_->Nodes();
    for (const int child : nodes.ChildrenOf(root))
        if (nodes.KindOf(child) == TreeNodeKind::Site && nodes.EntryOf(child) == siteIndex + 1)
            return child;
    return -1;
}

void SiteEditorWindow::ApplySiteEdit()
{
    if (!tree_)
        return;
    DirectoryTree& model = tree_->Model();
    DirectoryTreeData& data = model.Data();
    DirectoryTreeNodes& nodes = tree_->Nodes();
    const int root = model.FindRootNode(TreeNodeKind::FtpRoot);

    if (mode_ == kManage) {
        std::vector<Text> oldKeys;
        {
            std::lock_guard lock(data.sitesMutex);
            for (const FtpSite& site : data.ftpSites)
                oldKeys.push_back(FtpSiteKey(site));
            data.ftpSites = sites_;
        }
        for (size_t i = 0; i < sites_.size(); ++i)
            if (!sites_[i].address.empty())
                StoreSitePassword(sites_[i], passwords_[i]);
        for (const Text& key : oldKeys)
            ForgetUnusedSitePassword(data, key);
        // Drops the sites without an address, names the unnamed ones and rebuilds the nodes; the
        // tree is enabled again and stays so while the editor is open.
        if (root >= 0)
            model.RefreshTreeNode(root);
        else
            EnableTree();
        return;
    }

    FtpSite site;
    Text password;
    ReadSiteFields(site, password);
    if (site.name.empty())
        ui->编辑框站点->setText(DefaultSiteName(site).toQString());
    EditedFtpSite() = site;
    EditedPassword() = password;
    Text oldKey;
    int node = -1;
    if (mode_ == kNew) {
        if (root >= 0)
            model.LoadNodeIfUnexpanded(root);  // before the new site, so that its node is made once
        {
            std::lock_guard lock(data.sitesMutex);
            data.ftpSites.push_back(site);
            siteIndex_ = static_cast<int>(data.ftpSites.size()) - 1;
        }
        if (root >= 0) {
            node =
                nodes.AppendOne(root, NewTreeNode{{TreeNodeKind::Site, site.name.bytes(), siteIndex_ + 1}});
            tree_->Driver().Expand(root);
        }
        // A further 应用 changes this site instead of adding another.
        mode_ = kModify;
        setWindowTitle(QStringLiteral("修改站点"));
    } else {
        {
            std::lock_guard lock(data.sitesMutex);
            if (siteIndex_ < 0 || siteIndex_ >= static_cast<int>(data.ftpSites.size()))
                return;
            oldKey = FtpSiteKey(data.ftpSites[static_cast<size_t>(siteIndex_)]);
            data.ftpSites[static_cast<size_t>(siteIndex_)] = site;
        }
        node = SiteNode(siteIndex_);
        if (node >= 0) {
            nodes.Rename(node, site.name.bytes());
            nodes.RemoveChildren(node);
        }
    }
    if (node >= 0)  // not listed yet: its folders are read when it is opened
        nodes.AppendOne(node, NewTreeNode{{TreeNodeKind::Placeholder, PlaceholderCaption().bytes(), 0}});
    StoreSitePassword(site, password);
    if (!oldKey.empty() && oldKey != FtpSiteKey(site))
        ForgetUnusedSitePassword(data, oldKey);
}

SiteEditorWindow* OpenSiteEditorWindow(DirectoryTreeWindow& tree, int mode)
{
    const int selected = tree.Driver().GetSelectedItem();
    const bool onSite = tree.Nodes().KindOf(selected) == TreeNodeKind::Site;
    const int siteIndex = onSite ? tree.Model().SiteIndexOfTreeNode(selected) : -1;
    if (mode == SiteEditorWindow::kModify && siteIndex < 0)
        return nullptr;
    // Owned by the main window; a tree window of its own (a tool, a test) owns nothing.
    QWidget* owner = tree.window() == &tree ? nullptr : tree.window();
    auto* editor = new SiteEditorWindow(tree, mode, siteIndex, owner);
    editor->show();
    return editor;
}
