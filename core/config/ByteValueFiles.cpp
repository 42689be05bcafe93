#include "core/config/ByteValueFiles.h"

#include "core/config/AtomicFile.h"

#include <sys/stat.h>
#include <cerrno>

namespace config {

namespace {

bool IsSafeNamePart(const Text& part)
{
    return part.find('/') == Text::npos && part.find('\0') == Text::npos;
}

}  // namespace

std::optional<std::string> ByteValueFsPath(const Text& iniPath, const Text& section, const Text& key)
{
    if (iniPath.empty() || !IsSafeNamePart(section) || !IsSafeNamePart(key))
        return std::nullopt;
    const Text::size_type slash = iniPath.rfind('/');
    const Text folder = slash == Text::npos ? Text("inibin/") : iniPath.substr(0, slash) + Text("/inibin/");
    return (folder + section + Text("-") + key + Text(".ibn")).ToFsName();
}

bool WriteByteValue(const std::string& fsPath, const std::string& bytes)
{
    const std::string folder = fsPath.substr(0, fsPath.rfind('/'));
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return false;
    return WriteFileAtomically(fsPath, bytes, false) == 0;
}

std::optional<std::string> ReadByteValue(const std::string& fsPath)
{
    std::optional<std::string> content = ReadWholeFile(fsPath);
    if (!content || content->empty())
        return std::nullopt;
    return content;
}

}  // namespace config
