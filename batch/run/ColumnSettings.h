#pragma once
// The settings record a column panel hands to a batch run: one type per column, so the run and
// the rules pick their code by the record's type. A column joins by adding its record to the
// variant and its kColumnOfRecord line below (docs/architecture.md, "Adding a column");
// Columns.cpp checks at compile time that every column has exactly one record.

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/CipherSettings.h"
#include "batch/columns/ClassifySettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/CreateSettings.h"
#include "batch/fileops/DownloadSettings.h"
#include "batch/fileops/PathTransferSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/Columns.h"
#include "naming/rules/NameColumnSettings.h"
#ifdef ZB_TRIAL_COLUMN
#include "trialcolumn/UppercaseSettings.h"
#endif

#include <variant>

using ColumnSettings =
    std::variant<CommonRenameSettings, WildcardRenameSettings, ReplaceRenameSettings, DeleteRenameSettings,
                 InsertRenameSettings, ClearRenameSettings, ConvertRenameSettings, ListRenameSettings,
                 TagRenameSettings, TimeRenameSettings, ExtractRenameSettings, PathTransferSettings,
                 AttributeSettings, FileTimeSettings, TextContentSettings, ClassifySettings, CreateSettings,
                 ShortcutSettings, TagEditSettings, SplitColumnSettings, MergeColumnSettings,
                 ImageColumnSettings, CipherColumnSettings, DownloadColumnSettings
#ifdef ZB_TRIAL_COLUMN
                 ,
                 UppercaseRenameSettings
#endif
                 >;

// The column a record belongs to: one line per record. A record without its line does not compile.
template <typename Record>
inline constexpr ColumnId kColumnOfRecord = [] {
    static_assert(sizeof(Record) == 0,
                  "this settings record has no kColumnOfRecord line in batch/run/ColumnSettings.h");
    return ColumnId{};
}();
template <>
inline constexpr ColumnId kColumnOfRecord<CommonRenameSettings> = ColumnId::Common;
template <>
inline constexpr ColumnId kColumnOfRecord<WildcardRenameSettings> = ColumnId::Wildcard;
template <>
inline constexpr ColumnId kColumnOfRecord<ReplaceRenameSettings> = ColumnId::Replace;
template <>
inline constexpr ColumnId kColumnOfRecord<DeleteRenameSettings> = ColumnId::Delete;
template <>
inline constexpr ColumnId kColumnOfRecord<InsertRenameSettings> = ColumnId::Insert;
template <>
inline constexpr ColumnId kColumnOfRecord<ClearRenameSettings> = ColumnId::Clear;
template <>
inline constexpr ColumnId kColumnOfRecord<ConvertRenameSettings> = ColumnId::Convert;
template <>
inline constexpr ColumnId kColumnOfRecord<ListRenameSettings> = ColumnId::List;
template <>
inline constexpr ColumnId kColumnOfRecord<TagRenameSettings> = ColumnId::TagRename;
template <>
inline constexpr ColumnId kColumnOfRecord<TimeRenameSettings> = ColumnId::TimeRename;
template <>
inline constexpr ColumnId kColumnOfRecord<ExtractRenameSettings> = ColumnId::Extract;
template <>
inline constexpr ColumnId kColumnOfRecord<PathTransferSettings> = ColumnId::PathTransfer;
template <>
inline constexpr ColumnId kColumnOfRecord<AttributeSettings> = ColumnId::Attributes;
template <>
inline constexpr ColumnId kColumnOfRecord<FileTimeSettings> = ColumnId::FileTimes;
template <>
inline constexpr ColumnId kColumnOfRecord<TextContentSettings> = ColumnId::TextContent;
template <>
inline constexpr ColumnId kColumnOfRecord<ClassifySettings> = ColumnId::Classify;
template <>
inline constexpr ColumnId kColumnOfRecord<CreateSettings> = ColumnId::Create;
template <>
inline constexpr ColumnId kColumnOfRecord<ShortcutSettings> = ColumnId::Shortcut;
template <>
inline constexpr ColumnId kColumnOfRecord<TagEditSettings> = ColumnId::TagWrite;
template <>
inline constexpr ColumnId kColumnOfRecord<SplitColumnSettings> = ColumnId::Split;
template <>
inline constexpr ColumnId kColumnOfRecord<MergeColumnSettings> = ColumnId::Merge;
template <>
inline constexpr ColumnId kColumnOfRecord<ImageColumnSettings> = ColumnId::Image;
template <>
inline constexpr ColumnId kColumnOfRecord<CipherColumnSettings> = ColumnId::Cipher;
template <>
inline constexpr ColumnId kColumnOfRecord<DownloadColumnSettings> = ColumnId::Download;
#ifdef ZB_TRIAL_COLUMN
template <>
inline constexpr ColumnId kColumnOfRecord<UppercaseRenameSettings> = ColumnId::Uppercase;
#endif

// The column whose record this is.
ColumnId ColumnOf(const ColumnSettings& settings);
