#include "browser/list/FileRow.h"

#include "core/text/Dates.h"
#include "core/text/Sizes.h"

#include <QDateTime>

#include <bit>

namespace {

constexpr int kFirstDetailColumn = kColumnSize;  // 大小 .. 访问 can hold a written text
constexpr int kDetailColumns = kColumnAccessed - kColumnSize + 1;
constexpr std::size_t kTimeTextLength = 19;  // "2024-01-31 12:00:00"

Text TimeText(std::int64_t seconds)
{
    return FormatDateTime(0, Text(), QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime));
}

}  // namespace

std::shared_ptr<const RowFolder> RowFolder::Local(std::string fsFolder)
{
    auto folder = std::make_shared<RowFolder>();
    folder->text = Text::FromFsName(fsFolder);
    folder->fs = std::move(fsFolder);
    return folder;
}

std::shared_ptr<const RowFolder> RowFolder::Shown(Text text)
{
    auto folder = std::make_shared<RowFolder>();
    folder->fs = text.ToFsName();
    folder->text = std::move(text);
    return folder;
}

std::string FileRow::FsFolder() const
{
    return folder ? (folder->fs.empty() ? folder->text.ToFsName() : folder->fs) : std::string();
}

std::string FileRow::FsPath() const
{
    const std::string base = FsFolder();
    if (base.empty() || base.back() == '/')
        return base + FsName();
    return base + "/" + FsName();
}

Text AttributeText(int attributes, const Text& separator)
{
    static const std::pair<int, const char*> kNames[] = {
        {1, "只读"}, {2, "隐藏"}, {4, "系统"}, {16, "目录"}, {32, "存档"},
    };
    const Text join = separator.empty() ? Text(",") : separator;
    Text text;
    for (const auto& [bit, name] : kNames) {
        if (!(attributes & bit))
            continue;
        if (!text.empty())
            text += join;
        text += operator""_t(name, std::char_traits<char>::length(name));
    }
    return text;
}

Text FileRow::Cell(ListColumn column) const
{
    if (column >= kFirstDetailColumn && column < kFirstDetailColumn + kDetailColumns && writtenDetails) {
        if (const auto& written = (*writtenDetails)[static_cast<std::size_t>(column - kFirstDetailColumn)])
            return *written;
    }
    switch (column) {
        case kColumnName:
            return name;
        case kColumnPreview:
            return preview;
        case kColumnSize:
            return (details & kDetailSize) && size != 0 ? FormatSize(size) : Text();
        case kColumnType:
            return (details & kDetailType) && typeName ? *typeName : Text();
        case kColumnAttributes:
            return (details & kDetailAttributes) ? AttributeText(attributes) : Text();
        case kColumnCreated:
            return (details & kDetailCreated) ? TimeText(created) : Text();
        case kColumnModified:
            return (details & kDetailModified) ? TimeText(modified) : Text();
        case kColumnAccessed:
            return (details & kDetailAccessed) ? TimeText(accessed) : Text();
        case kColumnFolder:
            return folder ? folder->text : Text();
    }
    return Text();
}

std::size_t FileRow::CellLength(ListColumn column) const
{
    const bool written = column >= kFirstDetailColumn && column < kFirstDetailColumn + kDetailColumns &&
                         writtenDetails &&
                         (*writtenDetails)[static_cast<std::size_t>(column - kFirstDetailColumn)];
    if (!written) {
        switch (column) {
            case kColumnName:
                return name.size();
            case kColumnPreview:
                return preview.size();
            case kColumnType:
                return (details & kDetailType) && typeName ? typeName->size() : 0;
            case kColumnAttributes: {
                if (!(details & kDetailAttributes))
                    return 0;
                // Each name is two double-byte characters; names are joined by ",".
                const int names = std::popcount(static_cast<unsigned>(attributes & (1 | 2 | 4 | 16 | 32)));
                return names == 0 ? 0 : static_cast<std::size_t>(names * 4 + names - 1);
            }
            case kColumnCreated:
                return (details & kDetailCreated) ? kTimeTextLength : 0;
            case kColumnModified:
                return (details & kDetailModified) ? kTimeTextLength : 0;
            case kColumnAccessed:
                return (details & kDetailAccessed) ? kTimeTextLength : 0;
            case kColumnFolder:
                return folder ? folder->text.size() : 0;
            default:
                break;
        }
    }
    return Cell(column).size();
}

void FileRow::SetCell(ListColumn column, const Text& text)
{
    switch (column) {
        case kColumnName:
            name = text;
            fsName.clear();
            key = NewRowKey();
            return;
        case kColumnPreview:
            preview = text;
            return;
        case kColumnFolder:
            folder = RowFolder::Shown(text);
            key = NewRowKey();
            return;
        default:
            break;
    }
    if (column < kFirstDetailColumn || column >= kFirstDetailColumn + kDetailColumns)
        return;
    if (!writtenDetails)
        writtenDetails = std::make_unique<std::array<std::optional<Text>, 6>>();
    (*writtenDetails)[static_cast<std::size_t>(column - kFirstDetailColumn)] = text;
}
