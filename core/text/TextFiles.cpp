#include "core/text/TextFiles.h"

#include "core/files/TypedPathBytes.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <filesystem>

bool PathExists(const Text& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(TypedPathBytes(path)), error);
}

std::optional<std::string> ReadWholeFile(const Text& path)
{
    // Only a regular file is read: a FIFO or a device named here would block for ever.
    std::string bytes;
    if (platform::ReadRegularFile(TypedPathBytes(path), bytes) != 0)
        return std::nullopt;
    return bytes;
}

std::unique_ptr<LineFile> LineFile::Open(const Text& path)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    return std::make_unique<LineFile>(Text::FromBytes(std::move(*bytes)));
}

void LineFile::Seek(int64_t offset)
{
    offset_ = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), contents_.size());
}

bool LineFile::ReadLine(Text& line)
{
    if (AtEnd())
        return false;
    const std::string& bytes = contents_.bytes();
    size_t end = bytes.find('\n', offset_);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos)
        end = bytes.size();
    if (end > offset_ && bytes[end - 1] == '\r' && end < bytes.size())
        --end;
    line = Text::FromBytes(bytes.data() + offset_, end - offset_);
    offset_ = next;
    return true;
}
