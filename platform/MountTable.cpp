#include "platform/MountTable.h"

#include "platform/DirectoryEnumerator.h"

#include <sys/statvfs.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

namespace {

// The kernel writes a space, tab, line break and backslash of a path as \ and three octal digits.
std::string UnescapedOctal(std::string_view field)
{
    std::string bytes;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            bytes += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                       (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return bytes;
}

// udev writes bytes outside plain ASCII of a label (and "/", a space) as \x and two hex digits.
std::string UnescapedHex(std::string_view name)
{
    std::string bytes;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const std::string hex(name.substr(i + 2, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                bytes += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        bytes += name[i];
    }
    return bytes;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text)
{
    // id parent major:minor root mount-point options [optional fields...] - type source options
    std::vector<MountEntry> mounts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t end = newline == std::string_view::npos ? text.size() : newline;
        const std::vector<std::string_view> fields = Fields(text.substr(start, end - start));
        start = end + 1;
        size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-")
            ++dash;
        if (fields.size() < 5 || dash + 2 >= fields.size())
            continue;
        mounts.push_back(
            {UnescapedOctal(fields[4]), UnescapedOctal(fields[dash + 2]), std::string(fields[dash + 1])});
    }
    return mounts;
}

std::vector<MountEntry> MountedVolumes()
{
    std::ifstream file("/proc/self/mountinfo", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseMountInfo(text);
}

std::optional<MountEntry> MountAt(const std::string& fsMountPoint, const std::vector<MountEntry>& mounts)
{
    for (auto mount = mounts.rbegin(); mount != mounts.rend(); ++mount)
        if (mount->mountPoint == fsMountPoint)
            return *mount;
    return std::nullopt;
}

std::optional<VolumeSpace> SpaceOfVolume(const std::string& fsPath)
{
    struct statvfs st {};
    if (statvfs(fsPath.c_str(), &st) != 0)
        return std::nullopt;
    const auto unit = static_cast<int64_t>(st.f_frsize ? st.f_frsize : st.f_bsize);
    return VolumeSpace{static_cast<int64_t>(st.f_blocks) * unit, static_cast<int64_t>(st.f_bavail) * unit};
}

std::string VolumeLabelOfDevice(const std::string& device, const std::string& byLabelFolder)
{
    const std::string target = RealPath(device);
    if (target.empty())
        return std::string();
    DirectoryReader reader;
    if (!reader.Open(byLabelFolder))
        return std::string();
    for (const DirEntry& entry : reader.ReadAll())
        if (RealPath(byLabelFolder + "/" + entry.name) == target)
            return UnescapedHex(entry.name);
    return std::string();
}

}  // namespace platform
