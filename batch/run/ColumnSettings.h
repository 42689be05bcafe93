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

#include <variant>

// The program's records, then those of the columns the build adds (<ExtraColumns.h>).
using ColumnSettings =
    WithExtraRecords<CommonRenameSettings, WildcardRenameSettings, ReplaceRenameSettings,
                     DeleteRenameSettings, InsertRenameSettings, ClearRenameSettings, ConvertRenameSettings,
                     ListRenameSettings, TagRenameSettings, TimeRenameSettings, ExtractRenameSettings,
                     PathTransferSettings, AttributeSettings, FileTimeSettings, TextContentSettings,
                     ClassifySettings, CreateSettings, ShortcutSettings, TagEditSettings, SplitColumnSettings,
                     MergeColumnSettings, ImageColumnSettings, CipherColumnSettings, DownloadColumnSettings>;

// The column each record belongs to (kColumnOfRecord, batch/run/Columns.h): one line per record.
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

// The column whose record this is.
ColumnId ColumnOf(const ColumnSettings& settings);
