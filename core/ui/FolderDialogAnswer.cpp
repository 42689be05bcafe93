// How the folder dialog answers: the items chosen in the tree, or the path typed in its box.
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/ui/FolderDialog.h"
#include "core/ui/FolderDialogEnvironment.h"
#include "platform/FsPath.h"
#include "ui_FolderDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

Text ShownText(const std::string& fsPath)
{
    return fsPath == "/" ? Text("/") : FsPathTextInFolders(fsPath);
}

// Why a typed item cannot be used (empty when it can): it is not there, or cannot be reached.
Text MissingItemProblem(const std::string& fsPath, int error, bool wantsFolder)
{
    if (error == ENOENT || error == ENOTDIR)
        return (wantsFolder ? "文件夹不存在："_t : "文件不存在："_t) + ShownText(fsPath);
    return "不能打开："_t + ShownText(fsPath) + "（"_t + FolderDialogFailureReason(error) + "）"_t;
}

// What an item that is neither a folder nor a regular file is, for the reason it is refused.
Text KindOfSpecialItem(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "命名管道"_t;
    if (S_ISCHR(mode))
        return "字符设备"_t;
    if (S_ISBLK(mode))
        return "块设备"_t;
    if (S_ISSOCK(mode))
        return "套接字"_t;
    return "特殊文件"_t;
}

// Whether a component of the path is "." or "..".
bool HasDotComponent(const std::string& fsPath)
{
    std::size_t from = 0;
    while (from <= fsPath.size()) {
        std::size_t slash = fsPath.find('/', from);
        if (slash == std::string::npos)
            slash = fsPath.size();
        const std::string_view part(fsPath.data() + from, slash - from);
        if (part == "." || part == "..")
            return true;
        from = slash + 1;
    }
    return false;
}

// A typed path with "." or ".." in it as the system reads it: its folder made canonical (a link
// in it resolved as the system resolves "link/.."), its last name kept, itself a link or not
// there yet. Unchanged when the folder cannot be resolved (the answer then names the problem).
std::string CanonicalTypedPath(const std::string& fsPath)
{
    if (!HasDotComponent(fsPath))
        return fsPath;
    auto [folder, name] = SplitFsPath(fsPath);
    const bool wholeIsFolder = name.empty() || name == "." || name == "..";
    char* resolved = ::realpath((wholeIsFolder ? fsPath : folder).c_str(), nullptr);
    if (!resolved)
        return fsPath;
    std::string canonical(resolved);
    ::free(resolved);
    return wholeIsFolder ? canonical : JoinFsPath(canonical, name);
}

// "a" "b": names in quotes, nothing else.
bool IsQuotedNameList(const QString& typed)
{
    static const QRegularExpression list(QStringLiteral("^\\s*(\"[^\"]+\"\\s*)+$"));
    return list.match(typed).hasMatch();
}

}  // namespace

std::string FolderDialog::TypedFsPath(const QString& typed)
{
    // As the path bar takes a path: "\" separates too, "~" is the home folder; a path without a
    // leading "/" is below the selected folder.
    QString path = typed;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    TypedPathResolver resolver;
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        return resolver.FsPathBelow(HomeFsPath(), Text::FromQString(path.mid(2)));
    if (path.startsWith(QLatin1Char('/')))
        return resolver.FsPathOf(Text::FromQString(path));
    const FolderTreeItem* folder = CurrentFolder();
    return resolver.FsPathBelow(folder ? folder->FsPath() : std::string("/"), Text::FromQString(path));
}

bool FolderDialog::MayReplace(const std::string& fsPath)
{
    struct stat info {};
    if (choice_ != Choice::NewFile || ::stat(fsPath.c_str(), &info) != 0)
        return true;
    const QString shown = ShownText(fsPath).toQString();
    return QMessageBox::question(this, windowTitle(), shown + QStringLiteral(" 已存在。\n要替换它吗？"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool FolderDialog::AcceptItems(const std::vector<FolderTreeItem*>& items)
{
    std::vector<std::string> chosen;
    for (const FolderTreeItem* item : items) {
        const bool wanted = choice_ == Choice::Folder         ? item->IsFolder()
                            : choice_ == Choice::FolderOrFile ? true
                                                              : !item->IsFolder();
        if (wanted)
            chosen.push_back(item->FsPath());
    }
    if (chosen.empty()) {
        // A folder where a file is wanted: opened, for a file of it to be chosen.
        if (items.size() == 1 && items.front()->IsFolder()) {
            items.front()->setExpanded(true);
            return false;
        }
        ShowProblem(ChoosesFiles() ? "请选择文件"_t : "请选择文件夹"_t);
        return false;
    }
    for (const std::string& fsPath : chosen)
        if (RefusedAsNoFile(fsPath))
            return false;
    if (chosen.size() == 1 && !MayReplace(chosen.front()))
        return false;
    chosen_ = std::move(chosen);
    return true;
}

bool FolderDialog::AcceptNewFile(std::string fsPath)
{
    // A new file: its folder must exist; a name without an extension gets the default one.
    const auto [folder, name] = SplitFsPath(fsPath);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        ShowProblem(MissingItemProblem(folder, errno, true));
        return false;
    }
    if (!S_ISDIR(folderInfo.st_mode)) {
        ShowProblem("这不是文件夹："_t + ShownText(folder));
        return false;
    }
    if (name.empty()) {
        ShowProblem("请输入文件名"_t);
        return false;
    }
    chosen_ = {fsPath};
    return true;
}

bool FolderDialog::AcceptTyped(const QString& typed)
{
    if (typed.trimmed().isEmpty()) {
        ShowProblem(choice_ == Choice::NewFile ? "请输入文件名"_t
                    : ChoosesFiles()           ? "请选择文件"_t
                                               : "请选择文件夹"_t);
        return false;
    }
    std::string fsPath = CanonicalTypedPath(TypedFsPath(typed));
    struct stat info {};
    if (choice_ == Choice::NewFile && !(::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        fsPath = WithTypeExtension(fsPath);
    const bool exists = ::stat(fsPath.c_str(), &info) == 0;
    const int error = exists ? 0 : errno;
    if (exists && S_ISDIR(info.st_mode) && choice_ != Choice::Folder && choice_ != Choice::FolderOrFile) {
        // A folder typed where a file is wanted: opened; a save dialog keeps its name.
        SelectFsPath(fsPath);
        if (choice_ == Choice::NewFile)
            ui->编辑框文件夹->setText(proposedName_);
        return false;
    }
    if (choice_ == Choice::NewFile && !exists && error == ENOENT)
        return AcceptNewFile(std::move(fsPath));
    if (!exists) {
        ShowProblem(MissingItemProblem(fsPath, error, !ChoosesFiles()));
        return false;
    }
    if (choice_ == Choice::Folder && !S_ISDIR(info.st_mode)) {
        ShowProblem("这不是文件夹："_t + ShownText(fsPath));
        return false;
    }
    if (RefusedAsNoFile(fsPath) || !MayReplace(fsPath))
        return false;
    chosen_ = {fsPath};
    return true;
}

bool FolderDialog::AcceptQuotedNames(const QString& typed)
{
    // Names in quotes, as several picked files show: each below the selected folder (or a whole
    // path), each an existing regular file.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    std::vector<std::string> chosen;
    for (const QRegularExpressionMatch& name : quoted.globalMatch(typed)) {
        const std::string fsPath = CanonicalTypedPath(TypedFsPath(name.captured(1)));
        struct stat info {};
        if (::stat(fsPath.c_str(), &info) != 0) {
            ShowProblem(MissingItemProblem(fsPath, errno, false));
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            ShowProblem("请选择文件"_t);
            return false;
        }
        if (RefusedAsNoFile(fsPath))
            return false;
        chosen.push_back(fsPath);
    }
    chosen_ = std::move(chosen);
    return !chosen_.empty();
}

bool FolderDialog::RefusedAsNoFile(const std::string& fsPath)
{
    // A FIFO, a device or a socket is listed as the folder holds it, but never handed to a
    // caller that reads or writes files: opening it would wait for a writer or reach a device.
    struct stat info {};
    if (!ChoosesFiles() || ::stat(fsPath.c_str(), &info) != 0 || S_ISREG(info.st_mode) ||
        S_ISDIR(info.st_mode))
        return false;
    ShowProblem("这不是普通文件："_t + ShownText(fsPath) + "（"_t + KindOfSpecialItem(info.st_mode) + "）"_t);
    return true;
}

void FolderDialog::accept()
{
    FolderTreeItem* item = Current();
    const QString typed = ui->编辑框文件夹->text();
    bool done = false;
    const bool picked = choice_ == Choice::Files && !typed.isEmpty() && typed == PickedNamesText();
    if (choice_ != Choice::NewFile && item && (picked || typed == item->ShownPath())) {
        std::vector<FolderTreeItem*> items;
        if (choice_ == Choice::Files)
            for (QTreeWidgetItem* selected : Tree()->selectedItems())
                items.push_back(AsFolderTreeItem(selected));
        if (items.empty())
            items.push_back(item);
        done = AcceptItems(items);
    } else if (choice_ == Choice::Files && IsQuotedNameList(typed)) {
        done = AcceptQuotedNames(typed);
    } else {
        done = AcceptTyped(typed);
    }
    if (done)
        QDialog::accept();
    else if (!ui->标签提示->text().isEmpty())
        QApplication::beep();
}
