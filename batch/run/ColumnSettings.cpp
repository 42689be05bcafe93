#include "batch/run/ColumnSettings.h"

namespace {

// The one place that says which column a record belongs to.
constexpr ColumnId ColumnOfRecord(const CommonRenameSettings&)
{
    return ColumnId::Common;
}
constexpr ColumnId ColumnOfRecord(const WildcardRenameSettings&)
{
    return ColumnId::Wildcard;
}
constexpr ColumnId ColumnOfRecord(const ReplaceRenameSettings&)
{
    return ColumnId::Replace;
}
constexpr ColumnId ColumnOfRecord(const DeleteRenameSettings&)
{
    return ColumnId::Delete;
}
constexpr ColumnId ColumnOfRecord(const InsertRenameSettings&)
{
    return ColumnId::Insert;
}
constexpr ColumnId ColumnOfRecord(const ClearRenameSettings&)
{
    return ColumnId::Clear;
}
constexpr ColumnId ColumnOfRecord(const ConvertRenameSettings&)
{
    return ColumnId::Convert;
}
constexpr ColumnId ColumnOfRecord(const ListRenameSettings&)
{
    return ColumnId::List;
}
constexpr ColumnId ColumnOfRecord(const TagRenameSettings&)
{
    return ColumnId::TagRename;
}
constexpr ColumnId ColumnOfRecord(const TimeRenameSettings&)
{
    return ColumnId::TimeRename;
}
constexpr ColumnId ColumnOfRecord(const ExtractRenameSettings&)
{
    return ColumnId::Extract;
}
constexpr ColumnId ColumnOfRecord(const PathTransferSettings&)
{
    return ColumnId::PathTransfer;
}
constexpr ColumnId ColumnOfRecord(const AttributeSettings&)
{
    return ColumnId::Attributes;
}
constexpr ColumnId ColumnOfRecord(const FileTimeSettings&)
{
    return ColumnId::FileTimes;
}
constexpr ColumnId ColumnOfRecord(const TextContentSettings&)
{
    return ColumnId::TextContent;
}
constexpr ColumnId ColumnOfRecord(const ClassifySettings&)
{
    return ColumnId::Classify;
}
constexpr ColumnId ColumnOfRecord(const CreateSettings&)
{
    return ColumnId::Create;
}
constexpr ColumnId ColumnOfRecord(const ShortcutSettings&)
{
    return ColumnId::Shortcut;
}
constexpr ColumnId ColumnOfRecord(const TagEditSettings&)
{
    return ColumnId::TagWrite;
}
constexpr ColumnId ColumnOfRecord(const SplitColumnSettings&)
{
    return ColumnId::Split;
}
constexpr ColumnId ColumnOfRecord(const MergeColumnSettings&)
{
    return ColumnId::Merge;
}
constexpr ColumnId ColumnOfRecord(const ImageColumnSettings&)
{
    return ColumnId::Image;
}
constexpr ColumnId ColumnOfRecord(const CipherColumnSettings&)
{
    return ColumnId::Cipher;
}
constexpr ColumnId ColumnOfRecord(const DownloadColumnSettings&)
{
    return ColumnId::Download;
}

}  // namespace

ColumnId ColumnOf(const ColumnSettings& settings)
{
    return std::visit([](const auto& record) { return ColumnOfRecord(record); }, settings);
}
