#include "batch/undo/MetadataLeft.h"

namespace {

std::int64_t TimeInNanoseconds(const struct timespec& time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

TimeLeft TimeLeftOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_ino), TimeInNanoseconds(status.st_mtim)};
}

Text TimesLeftChange(const std::string& fsPath, const TimeLeft& left)
{
    if (left.inode == 0)
        return {};
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0)
        return "文件不存在"_t;
    const TimeLeft now = TimeLeftOf(st);
    if (now.inode != left.inode)
        return "文件已被改动"_t;
    return now.modified == left.modified ? Text() : "文件时间已被改动"_t;
}

AttributeLeft RecordAttributesLeft(const std::string& fsPath)
{
    AttributeLeft left;
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0 || platform::ReadAttributeState(fsPath, left.state) != 0)
        return left;
    left.recorded = true;
    left.device = st.st_dev;
    left.inode = st.st_ino;
    left.owner = st.st_uid;
    left.group = st.st_gid;
    return left;
}

Text AttributesLeftChange(const std::string& fsPath, const AttributeLeft& left)
{
    if (!left.recorded)
        return {};
    const AttributeLeft now = RecordAttributesLeft(fsPath);
    if (!now.recorded)
        return "文件不存在"_t;
    if (now.device != left.device || now.inode != left.inode)
        return "文件已被改动"_t;
    const bool same = now.owner == left.owner && now.group == left.group &&
                      now.state.mode == left.state.mode && now.state.dosAttrib == left.state.dosAttrib;
    return same ? Text() : "文件属性已被改动"_t;
}
