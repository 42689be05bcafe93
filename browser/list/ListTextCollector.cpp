#include "browser/list/ListTextCollector.h"

#include "browser/list/LinkTargets.h"

ListTextRequest ListTextRequestOf(int action)
{
    ListTextRequest request;
    if (action >= 1 && action <= kListColumnCount) {
        request.column = kListColumns[action - 1];
        return request;
    }
    switch (action) {
        case 10:
            request.kind = ListTextKind::FullPath;
            break;
        case 11:
            request.kind = ListTextKind::VisibleColumns;
            break;
        case 12:
            request.kind = ListTextKind::UrlTarget;
            break;
        case 13:
            request.kind = ListTextKind::LnkTarget;
            break;
        default:
            request.kind = ListTextKind::PageTitle;
            break;
    }
    return request;
}

void AppendCollectedValue(Text& collected, const Text& value)
{
    if (!collected.empty())
        collected += Text("\r\n");
    collected += value;
}

Text RowValue(const FileListAccess& list, int row, const ListTextRequest& request)
{
    switch (request.kind) {
        case ListTextKind::Cell:
            return list.CellText(row, request.column);
        case ListTextKind::FullPath:
            return RowFullPath(list, row);
        case ListTextKind::VisibleColumns: {
            Text joined;
            for (ListColumn column : kListColumns) {
                if (!request.shown[column])
                    continue;
                if (!joined.empty())
                    joined += ',';
                joined += list.CellText(row, column);
            }
            return joined;
        }
        default:
            break;
    }
    if (IsFtpPath(list.CellText(row, kColumnFolder)))
        return {};
    const std::string path = list.RowFsPath(row);
    switch (request.kind) {
        case ListTextKind::UrlTarget:
            return UrlShortcutTarget(path);
        case ListTextKind::LnkTarget:
            return LnkTargetPath(path);
        default:
            return HtmlFileTitle(path);
    }
}

Text CollectListText(const FileListAccess& list, const std::vector<int>& rows, const ListTextRequest& request)
{
    Text collected;
    for (int row : rows)
        AppendCollectedValue(collected, RowValue(list, row, request));
    return collected;
}
