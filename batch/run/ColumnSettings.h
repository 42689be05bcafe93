#pragma once
// The settings record a column panel hands to a batch run: one type per column, so the run and
// the rules pick their code by the record's type. A column joins by adding its record here and
// its ColumnOfRecord overload in ColumnSettings.cpp (docs/architecture.md, "Adding a column").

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

using ColumnSettings =
    std::variant<CommonRenameSettings, WildcardRenameSettings, ReplaceRenameSettings, DeleteRenameSettings,
                 InsertRenameSettings, ClearRenameSettings, ConvertRenameSettings, ListRenameSettings,
                 TagRenameSettings, TimeRenameSettings, ExtractRenameSettings, PathTransferSettings,
                 AttributeSettings, FileTimeSettings, TextContentSettings, ClassifySettings, CreateSettings,
                 ShortcutSettings, TagEditSettings, SplitColumnSettings, MergeColumnSettings,
                 ImageColumnSettings, CipherColumnSettings, DownloadColumnSettings>;

// The column whose record this is.
ColumnId ColumnOf(const ColumnSettings& settings);
