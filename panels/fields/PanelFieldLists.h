#pragma once
// One field list per panel, each in its own file; the panels' table (panels/ColumnRegistry.cpp)
// names the list of each column.

#include "panels/PanelFields.h"

const PanelFieldList& CommonFieldList();
const PanelFieldList& WildcardFieldList();
const PanelFieldList& ReplaceFieldList();
const PanelFieldList& AttributeFieldList();
const PanelFieldList& DeleteFieldList();
const PanelFieldList& InsertFieldList();
const PanelFieldList& ClearFieldList();
const PanelFieldList& ConvertFieldList();
const PanelFieldList& ListFieldList();
const PanelFieldList& TagRenameFieldList();
const PanelFieldList& TimeRenameFieldList();
const PanelFieldList& ExtractFieldList();
const PanelFieldList& FileTimeFieldList();
const PanelFieldList& TextContentFieldList();
const PanelFieldList& ClassifyFieldList();
const PanelFieldList& CreateFieldList();
const PanelFieldList& ShortcutFieldList();
const PanelFieldList& TagEditFieldList();
const PanelFieldList& SplitFieldList();
const PanelFieldList& MergeFieldList();
const PanelFieldList& ImageFieldList();
const PanelFieldList& PathTransferFieldList();
const PanelFieldList& CipherFieldList();
const PanelFieldList& DownloadFieldList();
