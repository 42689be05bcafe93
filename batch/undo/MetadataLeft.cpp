#include "batch/undo/MetadataLeft.h"

#include "batch/undo/LeftState.h"

namespace {

std::int64_t TimeInNanoseconds(const struct timespec& time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

TimeLeft TimeLeftOf(const struct stat& status)
{
    NoteStatesRecordedByInode();
    return {static_cast<std::uint64_t>(status.st_ino), TimeInNanoseconds(status.st_mtim)};
}

TimeLeft TimeLeftKnown(std::uint64_t inode, const struct timespec& modified)
{
    NoteStatesRecordedByInode();
    return {inode, TimeInNanoseconds(modified)};
}

Text TimesLeftChange(const std::string& fsPath, const TimeLeft& left)
{
    if (left.inode == 0)
        return {};
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0)
        return "文件不存在"_t;
    // A later content run and its undo give the file new inodes; ours alone may lead there.
    if (st.st_ino != left.inode && !OwnChangesLeadFromItem(st.st_dev, left.inode, st))
        return "文件已被改动"_t;
    return TimeInNanoseconds(st.st_mtim) == left.modified ? Text() : "文件时间已被改动"_t;
}

namespace {

AttributeLeft AttributesNow(const std::string& fsPath, struct stat& st)
{
    AttributeLeft now;
    if (::stat(fsPath.c_str(), &st) != 0 || platform::ReadAttributeState(fsPath, now.state) != 0)
        return now;
    now.recorded = true;
    now.device = st.st_dev;
    now.inode = st.st_ino;
    now.owner = st.st_uid;
    now.group = st.st_gid;
    return now;
}

}  // namespace

AttributeLeft RecordAttributesLeft(const std::string& fsPath)
{
    struct stat st {};
    const AttributeLeft left = AttributesNow(fsPath, st);
    if (left.recorded)
        NoteStatesRecordedByInode();
    return left;
}

Text AttributesLeftChange(const std::string& fsPath, const AttributeLeft& left)
{
    if (!left.recorded)
        return {};
    struct stat st {};
    const AttributeLeft now = AttributesNow(fsPath, st);
    if (!now.recorded)
        return "文件不存在"_t;
    // As for times: a new inode counts only where our own restores made it from the recorded one.
    if ((now.device != left.device || now.inode != left.inode) &&
        !OwnChangesLeadFromItem(left.device, left.inode, st))
        return "文件已被改动"_t;
    const bool same = now.owner == left.owner && now.group == left.group &&
                      now.state.mode == left.state.mode && now.state.dosAttrib == left.state.dosAttrib;
    return same ? Text() : "文件属性已被改动"_t;
}
