#include "browser/list/FileRow.h"

#include "browser/list/RowBuilder.h"
#include "core/files/AttributeText.h"
#include "core/files/FileTypeNames.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/text/Dates.h"
#include "core/text/FsNameText.h"
#include "core/text/PathParts.h"
#include "core/text/Sizes.h"
#include "platform/FileAttributes.h"

#include <bit>
#include <string>
#include <utility>

namespace {

constexpr int kFirstDetailColumn = kColumnSize;  // 大小 .. 访问 can hold a written text
constexpr int kDetailColumns = kColumnAccessed - kColumnSize + 1;

bool IsDotName(const Text& name)
{
    return !name.empty() && name.at(0) == '.';
}

constexpr std::size_t kTimeTextLength = 19;  // "2024-01-31 12:00:00"

}  // namespace

std::shared_ptr<const RowFolder> RowFolder::Local(std::string fsFolder)
{
    auto folder = std::make_shared<RowFolder>();
    folder->text = FsPathTextInFolders(fsFolder);
    folder->fs = std::move(fsFolder);
    return folder;
}

std::shared_ptr<const RowFolder> RowFolder::Read(std::string fsFolder, Text text, FolderNaming naming)
{
    auto folder = std::make_shared<RowFolder>();
    folder->text = std::move(text);
    folder->fs = std::move(fsFolder);
    folder->naming = naming;
    return folder;
}

FolderNaming RowFolder::NamingFor(const std::string& fsName) const
{
    if (naming)
        return *naming;
    return fs.empty() ? FolderNaming::Utf8 : NamingForName(fs, fsName);
}

std::shared_ptr<const RowFolder> RowFolder::Shown(Text text)
{
    auto folder = std::make_shared<RowFolder>();
    folder->fs = TypedPathBytes(text);  // a folder in GBK is known by the text it shows
    folder->text = std::move(text);
    return folder;
}

const std::string& FileRow::KeptFsName() const
{
    static const std::string kNone;
    return extras ? extras->fsName : kNone;
}

void FileRow::SetKeptFsName(std::string fsName)
{
    if (fsName.empty() && !extras)
        return;
    if (!extras)
        extras = std::make_unique<RowExtras>();
    extras->fsName = std::move(fsName);
}

const std::optional<Text>* FileRow::WrittenDetail(ListColumn column) const
{
    if (!extras || column < kFirstDetailColumn || column >= kFirstDetailColumn + kDetailColumns)
        return nullptr;
    const std::optional<Text>& written =
        extras->writtenDetails[static_cast<std::size_t>(column - kFirstDetailColumn)];
    return written ? &written : nullptr;
}

namespace {

// The type name of a file's extension. A run renames row after row of mostly one extension: the
// last answer of this thread is kept, the shared table is asked only for another extension.
const Text* FileTypeNameOf(const Text& extension)
{
    thread_local Text lastExtension;
    thread_local const Text* lastName = nullptr;
    if (!lastName || extension != lastExtension) {
        lastName = InternedFileTypeName(extension, false);
        lastExtension = extension;
    }
    return lastName;
}

}  // namespace

void FileRow::NameChanged(const Text& oldName)
{
    key = NewRowKey();  // another item now
    // Most renames keep the extension, and with it the type.
    if ((details & kDetailType) && !isFolder && (!typeName || ExtensionView(name) != ExtensionView(oldName)))
        typeName = FileTypeNameOf(ExtensionOf(name, true));
    // A name beginning with "." is what makes an item hidden here.
    const bool wasDotName = IsDotName(oldName);
    const bool dotName = IsDotName(name);
    if ((details & kDetailAttributes) && dotName != wasDotName) {
        if (dotName)
            attributes |= platform::kAttributeHidden;
        else
            attributes &= static_cast<std::uint8_t>(~platform::kAttributeHidden);
    }
}

void FileRow::Renamed(const std::string& fsName)
{
    Text oldName = std::move(name);
    bool exact = true;
    name = folder ? NameText(*folder, fsName, &exact) : FsNameText(fsName, &exact);
    SetKeptFsName(exact ? std::string() : fsName);
    NameChanged(oldName);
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

Text FileRow::Cell(ListColumn column) const
{
    if (const std::optional<Text>* written = WrittenDetail(column))
        return **written;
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
            return (details & kDetailCreated) ? LocalTimeText(created) : Text();
        case kColumnModified:
            return (details & kDetailModified) ? LocalTimeText(modified) : Text();
        case kColumnAccessed:
            return (details & kDetailAccessed) ? LocalTimeText(accessed) : Text();
        case kColumnFolder:
            return folder ? folder->text : Text();
    }
    return Text();
}

std::size_t FileRow::CellLength(ListColumn column) const
{
    if (!WrittenDetail(column)) {
        switch (column) {
            case kColumnName:
                return name.size();
            case kColumnPreview:
                return preview.size();
            case kColumnSize:
                if (!(details & kDetailSize) || size == 0)
                    return 0;
                if (size > 0 && size < 1000)  // "<bytes> B", as FormatSize writes it
                    return std::to_string(size).size() + 2;
                break;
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
        case kColumnName: {
            const Text oldName = std::exchange(name, text);
            SetKeptFsName(std::string());
            NameChanged(oldName);
            return;
        }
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
    if (!extras)
        extras = std::make_unique<RowExtras>();
    extras->writtenDetails[static_cast<std::size_t>(column - kFirstDetailColumn)] = text;
}

void FileRow::SetSize(std::int64_t bytes)
{
    size = bytes;
    details |= kDetailSize;
    if (extras)
        extras->writtenDetails[static_cast<std::size_t>(kColumnSize - kFirstDetailColumn)].reset();
}

void FileRow::ItemGone()
{
    size = 0;
    details &=
        static_cast<std::uint8_t>(~(kDetailAttributes | kDetailCreated | kDetailModified | kDetailAccessed));
    if (!extras)
        return;
    for (const ListColumn column :
         {kColumnSize, kColumnAttributes, kColumnCreated, kColumnModified, kColumnAccessed})
        extras->writtenDetails[static_cast<std::size_t>(column - kFirstDetailColumn)].reset();
}

void FileRow::SetTime(ListColumn column, std::int64_t seconds)
{
    switch (column) {
        case kColumnCreated:
            created = seconds;
            details |= kDetailCreated;
            break;
        case kColumnModified:
            modified = seconds;
            details |= kDetailModified;
            break;
        case kColumnAccessed:
            accessed = seconds;
            details |= kDetailAccessed;
            break;
        default:
            return;
    }
    if (extras)
        extras->writtenDetails[static_cast<std::size_t>(column - kFirstDetailColumn)].reset();
}
