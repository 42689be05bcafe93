// Opening, closing and the whole text of the configuration store.
#include "core/config/ConfigStore.h"

#include "core/config/AtomicFile.h"
#include "core/config/IniFileLock.h"
#include "core/config/IniSyntax.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"

using Lock = std::lock_guard<std::recursive_mutex>;

ConfigStore::ConfigStore() = default;

ConfigStore::~ConfigStore()
{
    Close();
}

std::unique_ptr<ConfigStore> ConfigStore::Clone() const
{
    Lock lock(mutex);
    auto copy = std::make_unique<ConfigStore>();
    copy->textBuffer = textBuffer;
    copy->filePath = filePath;
    copy->fsFilePath = fsFilePath;
    copy->pendingOps = pendingOps;
    copy->cachedSection = cachedSection;
    copy->cachedSectionStart = cachedSectionStart;
    copy->cachedSectionEnd = cachedSectionEnd;
    copy->iniPath = iniPath;
    copy->fsIniPath = fsIniPath;
    copy->currentSection = currentSection;
    copy->mode = mode;
    return copy;
}

bool ConfigStore::Open(const Text& path, int openMode)
{
    return OpenAt(path, TypedPathBytes(path), openMode);
}

bool ConfigStore::OpenFsPath(const std::string& fsPath, int openMode)
{
    return OpenAt(FsPathTextInFolders(fsPath), fsPath, openMode);
}

bool ConfigStore::OpenAt(const Text& path, const std::string& fsPath, int openMode)
{
    Lock lock(mutex);
    iniPath = path;
    fsIniPath = fsPath;
    mode = openMode;
    return LoadAt(path, fsPath, openMode == 1);
}

bool ConfigStore::Load(const Text& path, bool memoryOnly)
{
    return LoadAt(path, TypedPathBytes(path), memoryOnly);
}

bool ConfigStore::LoadAt(const Text& path, const std::string& fsPath, bool memoryOnly)
{
    Lock lock(mutex);
    Close();
    filePath = path;
    fsFilePath = fsPath;
    // The lock is taken before reading, so the text read is the one that this store goes on from.
    if (!memoryOnly)
        fileMirror.Attach(path, fsPath);
    textBuffer = config::ReadWholeFile(fsPath).value_or(std::string());
    ForgetSection();
    return memoryOnly || fileMirror.holdsFile();
}

void ConfigStore::Reload()
{
    Lock lock(mutex);
    textBuffer = config::ReadWholeFile(fsFilePath).value_or(std::string());
    ForgetSection();
}

void ConfigStore::Close()
{
    Lock lock(mutex);
    fileMirror.Detach();
    textBuffer.clear();
    ForgetSection();
}

bool ConfigStore::WriteWhole()
{
    return SaveToFile(filePath);
}

bool ConfigStore::SaveToFile(const Text& path)
{
    Lock lock(mutex);
    const Text target = path.empty() ? filePath : path;
    if (target.empty())
        return false;
    const std::string fsPath = path.empty() ? fsFilePath : TypedPathBytes(path);
    const bool ownFile = fsPath == fsFilePath && fileMirror.holdsFile();
    // Never write over an ini that another running instance keeps.
    if (!ownFile && config::IniFileLock::IsHeldByOther(fsPath))
        return false;
    return config::WriteFileAtomically(fsPath, textBuffer, true) == 0;
}

Text ConfigStore::GetWholeText() const
{
    Lock lock(mutex);
    return Text::FromBytes(textBuffer);
}

void ConfigStore::SetWholeText(const Text& text, bool append)
{
    Lock lock(mutex);
    if (append)
        textBuffer += text.bytes();
    else
        textBuffer = text.bytes();
    ForgetSection();
    TextChanged();
}

int ConfigStore::GetMode() const
{
    Lock lock(mutex);
    return mode;
}

Text ConfigStore::GetPath() const
{
    Lock lock(mutex);
    return iniPath;
}

std::string ConfigStore::GetFsPath() const
{
    Lock lock(mutex);
    return fsIniPath;
}

bool ConfigStore::HoldsFile() const
{
    Lock lock(mutex);
    return fileMirror.holdsFile();
}

void ConfigStore::ReportIfChangesAreNotSaved()
{
    // Not under the lock: a worker reading a setting must not wait for the box to be closed. The
    // mirror's state is only changed by Open and Close, on the UI thread, as is this call.
    fileMirror.ReportIfNotSaving();
}

Text::size_type ConfigStore::FindNextSectionHeader(Text::size_type from, Text::size_type to) const
{
    Lock lock(mutex);
    return config::FindNextSectionHeader(textBuffer, from, to);
}

void ConfigStore::ForgetSection()
{
    cachedSection.clear();
    cachedSectionStart = Text::npos;
    cachedSectionEnd = Text::npos;
}

void ConfigStore::TextChanged()
{
    fileMirror.Save(textBuffer);
}
