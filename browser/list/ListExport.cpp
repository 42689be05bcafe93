#include "browser/list/ListExport.h"

#include "core/text/FtpPathText.h"
#include "platform/FileOps.h"
#include "platform/rewrite/SafeRewrite.h"

#include <cerrno>

namespace {

const Text kLineEnd("\r\n");

void ReplaceAll(Text& text, const Text& what, const Text& with)
{
    std::string& s = text.bytes();
    for (std::size_t at = s.find(what.bytes()); at != std::string::npos;
         at = s.find(what.bytes(), at + with.size()))
        s.replace(at, what.size(), with.bytes());
}

bool HasDriveLetter(const Text& path)
{
    return path.size() >= 2 && path.bytes()[1] == ':' &&
           ((path.at(0) >= 'A' && path.at(0) <= 'Z') || (path.at(0) >= 'a' && path.at(0) <= 'z'));
}

std::optional<Text> BatchLine(Text path, bool relative)
{
    if (path.find('"') != Text::npos || path.find('\r') != Text::npos || path.find('\n') != Text::npos)
        return std::nullopt;
    // A local path here has no drive: it is relative to the batch file's drive already.
    if (relative && HasDriveLetter(path))
        path = path.substr(2);
    ReplaceAll(path, Text("%"), Text("%%"));
    Text line = Text("start \"\" \"*\"");
    ReplaceAll(line, Text("*"), path);
    return line;
}

}  // namespace

Text DefaultExportExpression()
{
    return "#9任意字符#1"_t;
}

Text RowFullPathText(const FileRow& row)
{
    const Text folder = row.folder ? row.folder->text : Text();
    if (folder.endsWith(Text("/")))
        return folder + row.name;
    return folder + Text("/") + row.name;
}

std::optional<Text> ExportLine(const FileRow& row, const ExportOptions& options)
{
    switch (options.form) {
        case ExportLineForm::FullPath:
            if (options.batchFile)
                return BatchLine(RowFullPathText(row), options.relativePath);
            return RowFullPathText(row);
        case ExportLineForm::Column:
            if (options.column < 0 || options.column >= kListColumnCount)
                return Text();
            return row.Cell(static_cast<ListColumn>(options.column));
        case ExportLineForm::Expression: {
            Text line = options.expression;
            for (int j = 1; j <= kListColumnCount; ++j) {
                const Text mark = Text("#") + Text::FromBytes(std::to_string(j));
                if (line.find(mark) != Text::npos)  // a cell's text is made only when it is used
                    ReplaceAll(line, mark, row.Cell(static_cast<ListColumn>(j - 1)));
            }
            return line;
        }
    }
    return Text();
}

ExportText ExportListText(const RowStore& rows, const RowSelection& selected, const ExportOptions& options)
{
    ExportText out;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (options.rows != ExportRowChoice::All) {
            const bool isSelected = row < selected.size() && selected[row];
            if (isSelected != (options.rows == ExportRowChoice::Selected))
                continue;
        }
        if (std::optional<Text> line = ExportLine(rows[row], options)) {
            out.text += *line;
            out.text += kLineEnd;
        } else {
            out.refused.push_back(RowFullPathText(rows[row]));
        }
    }
    return out;
}

int WriteExportFile(const std::string& fsPath, const Text& text)
{
    if (platform::KindOfItem(fsPath) == platform::ItemKind::None)
        return platform::WriteNewFile(fsPath, text.bytes());
    SafeRewrite rewrite(fsPath);
    if (!rewrite.ok())
        return errno != 0 ? errno : EACCES;
    if (!rewrite.Append(text.view()) || !rewrite.Commit())
        return errno != 0 ? errno : EIO;
    return 0;
}
