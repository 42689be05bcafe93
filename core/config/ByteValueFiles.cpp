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

std::optional<std::string> ByteValueFsPath(const std::string& iniFsPath, const Text& section, const Text& key)
{
    if (iniFsPath.empty() || !IsSafeNamePart(section) || !IsSafeNamePart(key))
        return std::nullopt;
    // The ini's folder keeps its bytes (a folder named in GBK); the file's own name is UTF-8.
    const std::string::size_type slash = iniFsPath.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string("inibin/") : iniFsPath.substr(0, slash) + "/inibin/";
    return folder + (section + Text("-") + key + Text(".ibn")).ToFsName();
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
