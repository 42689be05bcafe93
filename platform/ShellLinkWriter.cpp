#include "platform/ShellLinkWriter.h"

#include "platform/ShellLinkFormat.h"

#include "platform/CodePage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

using namespace shell_link;

constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kAttributeArchive = 0x20;
constexpr std::uint32_t kDriveFixed = 3;

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

class LittleEndianWriter {
public:
    void U16(std::uint16_t v)
    {
        bytes_ += static_cast<char>(v & 0xFF);
        bytes_ += static_cast<char>(v >> 8);
    }
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void U64(std::uint64_t v)
    {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void Raw(std::string_view data) { bytes_.append(data); }
    void Zeros(std::size_t count) { bytes_.append(count, '\0'); }
    std::size_t size() const { return bytes_.size(); }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

std::string Utf16(const std::string& utf8)
{
    return ConvertLossy(utf8, CodePage::Utf8, CodePage::Utf16Le);
}

std::string Ansi(const std::string& utf8)
{
    return ConvertLossy(utf8, CodePage::Utf8, CodePage::Gb18030);
}

std::uint64_t FileTime(const struct timespec& t)
{
    if (t.tv_sec < 0)
        return 0;
    return kFileTimeUnixEpoch + static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL +
           static_cast<std::uint64_t>(t.tv_nsec) / 100;
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string TrimAscii(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The virtual-key code of a key name, 0 when unknown.
std::uint8_t KeyCode(const std::string& name)
{
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<std::uint8_t>(name[0]);
    if (name.size() >= 2 && name[0] == 'F' && name.size() <= 3 &&
        AllDigits(std::string_view(name).substr(1))) {
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 24)
            return static_cast<std::uint8_t>(0x70 + n - 1);
    }
    if (name == "NUMLOCK" || name == "NUM LOCK")
        return 0x90;
    if (name == "SCROLLLOCK" || name == "SCROLL LOCK")
        return 0x91;
    return 0;
}

// "file,index" -> file and index; text without a numeric index is all file.
std::pair<std::string, std::int32_t> SplitIconLocation(const std::string& text)
{
    const auto comma = text.rfind(',');
    if (comma == std::string::npos)
        return {text, 0};
    const std::string index = TrimAscii(text.substr(comma + 1));
    const bool negative = !index.empty() && index[0] == '-';
    const std::string digits = negative ? index.substr(1) : index;
    if (digits.empty() || digits.size() > 9 || !AllDigits(digits))
        return {text, 0};
    const std::int32_t n = std::stoi(digits);
    return {text.substr(0, comma), negative ? -n : n};
}

std::optional<std::string> RelativeTarget(const std::string& target, const std::string& linkFolder)
{
    const std::filesystem::path to(target);
    const std::filesystem::path from(linkFolder);
    if (!to.is_absolute() || !from.is_absolute())
        return std::nullopt;
    const std::filesystem::path relative = to.lexically_normal().lexically_relative(from.lexically_normal());
    if (relative.empty())
        return std::nullopt;
    const std::string text = relative.generic_string();
    return text.starts_with("..") ? text : "./" + text;
}

// LinkInfo with a volume ID and the local base path, ANSI and Unicode.
std::string BuildLinkInfo(const std::string& target)
{
    constexpr std::uint32_t kHeaderSize = 0x24;  // with the Unicode offsets
    LittleEndianWriter volume;
    volume.U32(0x11);  // VolumeIDSize: 16 bytes of fields and an empty label
    volume.U32(kDriveFixed);
    volume.U32(0);     // DriveSerialNumber
    volume.U32(0x10);  // VolumeLabelOffset
    volume.Zeros(1);

    const std::string ansiPath = Ansi(target) + '\0';
    const std::string unicodePath = Utf16(target) + std::string(2, '\0');
    const std::uint32_t volumeOffset = kHeaderSize;
    const std::uint32_t basePathOffset = volumeOffset + static_cast<std::uint32_t>(volume.size());
    const std::uint32_t suffixOffset = basePathOffset + static_cast<std::uint32_t>(ansiPath.size());
    const std::uint32_t basePathUnicodeOffset = suffixOffset + 1;
    const std::uint32_t suffixUnicodeOffset =
        basePathUnicodeOffset + static_cast<std::uint32_t>(unicodePath.size());
    const std::uint32_t total = suffixUnicodeOffset + 2;

    LittleEndianWriter info;
    info.U32(total);
    info.U32(kHeaderSize);
    info.U32(kVolumeIdAndLocalBasePath);
    info.U32(volumeOffset);
    info.U32(basePathOffset);
    info.U32(0);  // CommonNetworkRelativeLinkOffset
    info.U32(suffixOffset);
    info.U32(basePathUnicodeOffset);
    info.U32(suffixUnicodeOffset);
    info.Raw(volume.bytes());
    info.Raw(ansiPath);
    info.Zeros(1);  // empty CommonPathSuffix
    info.Raw(unicodePath);
    info.Zeros(2);  // empty CommonPathSuffixUnicode
    return info.bytes();
}

bool AppendStringData(LittleEndianWriter& out, const std::string& utf8)
{
    const std::string units = Utf16(utf8);
    if (units.size() / 2 > 0xFFFF)
        return false;
    out.U16(static_cast<std::uint16_t>(units.size() / 2));
    out.Raw(units);
    return true;
}

bool Given(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

bool EndsWithLnk(const std::string& path)
{
    return path.size() >= 4 && UpperAscii(path.substr(path.size() - 4)) == ".LNK";
}

}  // namespace

std::uint16_t ParseShortcutHotKey(const std::string& text)
{
    std::uint8_t modifiers = 0;
    std::uint8_t key = 0;
    std::size_t start = 0;
    const std::string upper = UpperAscii(text);
    while (start <= upper.size()) {
        std::size_t plus = upper.find('+', start);
        if (plus == std::string::npos)
            plus = upper.size();
        const std::string part = TrimAscii(upper.substr(start, plus - start));
        if (part == "SHIFT")
            modifiers |= 0x01;
        else if (part == "CTRL" || part == "CONTROL")
            modifiers |= 0x02;
        else if (part == "ALT")
            modifiers |= 0x04;
        else if (!part.empty())
            key = KeyCode(part);
        start = plus + 1;
    }
    if (key == 0)
        return 0;
    return static_cast<std::uint16_t>(key | (modifiers << 8));
}

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> BuildShellLink(const ShellLinkFields& fields, const std::string& linkFolder)
{
    if (fields.target.empty())
        return std::nullopt;

    std::uint32_t attributes = 0;
    std::uint64_t created = 0, accessed = 0, written = 0;
    std::uint32_t size = 0;
    struct stat st {};
    const std::string& targetFsPath = fields.targetFsPath.empty() ? fields.target : fields.targetFsPath;
    if (::stat(targetFsPath.c_str(), &st) == 0) {
        attributes = S_ISDIR(st.st_mode) ? kAttributeDirectory : kAttributeArchive;
        created = FileTime(st.st_ctim);
        accessed = FileTime(st.st_atim);
        written = FileTime(st.st_mtim);
        size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint32_t>(st.st_size);
    }

    const std::optional<std::string> relative = RelativeTarget(fields.target, linkFolder);
    std::pair<std::string, std::int32_t> icon{std::string(), 0};
    if (Given(fields.iconLocation))
        icon = SplitIconLocation(*fields.iconLocation);

    std::uint32_t flags = kHasLinkInfo | kIsUnicode;
    if (Given(fields.description))
        flags |= kHasName;
    if (relative)
        flags |= kHasRelativePath;
    if (Given(fields.workingDirectory))
        flags |= kHasWorkingDir;
    if (Given(fields.arguments))
        flags |= kHasArguments;
    if (!icon.first.empty())
        flags |= kHasIconLocation;

    const int style = fields.windowStyle.value_or(1);
    LittleEndianWriter out;
    out.U32(0x4C);
    out.Raw(std::string_view(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid));
    out.U32(flags);
    out.U32(attributes);
    out.U64(created);
    out.U64(accessed);
    out.U64(written);
    out.U32(size);
    out.U32(static_cast<std::uint32_t>(icon.second));
    out.U32(style == 3 || style == 7 ? static_cast<std::uint32_t>(style) : 1);
    out.U16(fields.hotKeyCode ? *fields.hotKeyCode : fields.hotKey ? ParseShortcutHotKey(*fields.hotKey) : 0);
    out.Zeros(2 + 4 + 4);  // Reserved1..3

    out.Raw(BuildLinkInfo(fields.target));

    // StringData in the order the format fixes.
    if ((flags & kHasName) && !AppendStringData(out, *fields.description))
        return std::nullopt;
    if ((flags & kHasRelativePath) && !AppendStringData(out, *relative))
        return std::nullopt;
    if ((flags & kHasWorkingDir) && !AppendStringData(out, *fields.workingDirectory))
        return std::nullopt;
    if ((flags & kHasArguments) && !AppendStringData(out, *fields.arguments))
        return std::nullopt;
    if ((flags & kHasIconLocation) && !AppendStringData(out, icon.first))
        return std::nullopt;

    out.U32(0);  // TerminalBlock: no extra data
    return std::move(out.bytes());
}

bool WriteShortcutFile(std::string& path, const ShellLinkFields& fields)
{
    if (!EndsWithLnk(path))
        path += ".lnk";
    const std::filesystem::path linkPath(path);
    std::string folder = linkPath.parent_path().string();
    if (linkPath.is_relative())
        folder = (std::filesystem::current_path() / linkPath).parent_path().string();

    const std::optional<std::string> bytes = BuildShellLink(fields, folder);
    if (!bytes)
        return false;
    // Written beside it under a name of our own, then renamed over it, by the path's bytes (a
    // name in GBK stays that name); a file it replaces keeps its permissions.
    struct stat existing {};
    const bool replaces = ::stat(path.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary =
            path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;  // another's file: never ours to write or remove
            return false;
        }
        bool ok = WriteAll(fd, *bytes) && ::fsync(fd) == 0 &&
                  !(replaces && ::fchmod(fd, existing.st_mode & 07777) != 0);
        ok = ::close(fd) == 0 && ok;
        if (ok && ::rename(temporary.c_str(), path.c_str()) == 0)
            return true;
        ::unlink(temporary.c_str());
        return false;
    }
    return false;
}

}  // namespace platform
