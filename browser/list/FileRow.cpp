#include "browser/list/FileRow.h"

#include "core/text/Dates.h"
#include "core/text/Sizes.h"

#include <QDateTime>

#include <bit>

namespace {

constexpr int kFirstDetailColumn = 2;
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

Text FileRow::Cell(int column) const
{
    if (column >= kFirstDetailColumn && column < kFirstDetailColumn + 6 && writtenDetails) {
        if (const auto& written = (*writtenDetails)[static_cast<std::size_t>(column - kFirstDetailColumn)])
            return *written;
    }
    switch (column) {
        case 0:
            return name;
        case 1:
            return preview;
        case 2:
            return (details & kDetailSize) && size != 0 ? FormatSize(size) : Text();
        case 3:
            return (details & kDetailType) && typeName ? *typeName : Text();
        case 4:
            return (details & kDetailAttributes) ? AttributeText(attributes) : Text();
        case 5:
            return (details & kDetailCreated) ? TimeText(created) : Text();
        case 6:
            return (details & kDetailModified) ? TimeText(modified) : Text();
        case 7:
            return (details & kDetailAccessed) ? TimeText(accessed) : Text();
        case 8:
            return folder ? folder->text : Text();
        default:
            return Text();
    }
}

std::size_t FileRow::CellLength(int column) const
{
    const bool written = column >= kFirstDetailColumn && column < kFirstDetailColumn + 6 && writtenDetails &&
                         (*writtenDetails)[static_cast<std::size_t>(column - kFirstDetailColumn)];
    if (!written) {
        switch (column) {
            case 0:
                return name.size();
            case 1:
                return preview.size();
            case 3:
                return (details & kDetailType) && typeName ? typeName->size() : 0;
            case 4: {
                if (!(details & kDetailAttributes))
                    return 0;
                // Each name is two double-byte characters; names are joined by ",".
                const int names = std::popcount(static_cast<unsigned>(attributes & (1 | 2 | 4 | 16 | 32)));
                return names == 0 ? 0 : static_cast<std::size_t>(names * 4 + names - 1);
            }
            case 5:
                return (details & kDetailCreated) ? kTimeTextLength : 0;
            case 6:
                return (details & kDetailModified) ? kTimeTextLength : 0;
            case 7:
                return (details & kDetailAccessed) ? kTimeTextLength : 0;
            case 8:
                return folder ? folder->text.size() : 0;
            default:
                break;
        }
    }
    return Cell(column).size();
}

void FileRow::SetCell(int column, const Text& text)
{
    switch (column) {
        case 0:
            name = text;
            fsName.clear();
            key = NewRowKey();
            return;
        case 1:
            preview = text;
            return;
        case 8:
            folder = RowFolder::Shown(text);
            key = NewRowKey();
            return;
        default:
            break;
    }
    if (column < kFirstDetailColumn || column >= kFirstDetailColumn + 6)
        return;
    if (!writtenDetails)
        writtenDetails = std::make_unique<std::array<std::optional<Text>, 6>>();
    (*writtenDetails)[static_cast<std::size_t>(column - kFirstDetailColumn)] = text;
}
