#pragma once
// The list export: rows of the file list as lines of text (GB18030 bytes, each line ending in
// CR LF), for a file or the clipboard. A line is the row's full path, a batch-file line that
// starts it, the text of one column, or an expression in which "#1" to "#9" stand for the
// row's columns 名称 to 目录.
//
// A batch line doubles every "%" of the path (a batch file would read it as a variable) and is
// not written for a path holding a double quote, CR or LF, which would end the quoted path and
// run the rest as a command; such rows are reported instead.

#include "browser/list/RowStore.h"
#include "browser/list/SelectionRules.h"

#include <optional>
#include <string>
#include <vector>

enum class ExportRowChoice { Selected, Unselected, All };
enum class ExportLineForm { FullPath, Column, Expression };

struct ExportOptions {
    ExportRowChoice rows = ExportRowChoice::All;
    ExportLineForm form = ExportLineForm::FullPath;
    int column = 0;  // 指定列
    Text expression;
    bool batchFile = false;     // with FullPath: start lines of a batch file
    bool relativePath = false;  // with a batch file: the path without its drive ("C:")
};

// The default expression: the folder, the literal text, the name.
Text DefaultExportExpression();

// RowFullPath: the 目录 text, the separator, the 名称 text.
Text RowFullPathText(const FileRow& row);

// The line of one row without its line end; nothing for a row a batch line cannot name.
std::optional<Text> ExportLine(const FileRow& row, const ExportOptions& options);

struct ExportText {
    Text text;                  // the lines, each ending in CR LF
    std::vector<Text> refused;  // full paths of the rows left out
};
// `selected` holds one entry per row (1 selected).
ExportText ExportListText(const RowStore& rows, const RowSelection& selected, const ExportOptions& options);

// Writes the bytes as the whole file at `fsPath`: a new file, or an existing one replaced through
// a new file beside it. 0 or the errno value of the failure.
int WriteExportFile(const std::string& fsPath, const Text& text);
