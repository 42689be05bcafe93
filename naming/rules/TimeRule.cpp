// Column 时间: the new main name from the current time or one of the file's times, formatted by
// the date template.

#include "naming/expand/DateTemplate.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

Text RenameByTime(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                  TimeRenameSettings& settings, std::optional<bool> isFtp, std::optional<bool> isFolder)
{
    const RuleRow row = PrepareRuleRow(path, name, isFtp, isFolder);
    QDateTime instant;
    if (settings.timeSource == 0) {
        const QDateTime now = QDateTime::currentDateTime();
        instant = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    } else {
        const std::optional<QDateTime> read =
            row.isFtp ? std::nullopt : ReadItemTime(path.FsPath(), settings.timeSource);
        if (!read) {
            ReportRuleProblem("无法读取文件时间，名称未改："_t + name);
            return name;
        }
        instant = *read;
    }
    DateTemplateOptions options;
    options.zeroFill = settings.padZeros;
    options.chinese = settings.toChinese;
    options.singleDigit = settings.singleDigit;
    options.traditional = settings.traditional;
    options.zeroChar = settings.zeroChar;
    const Text text = engine.ExpandPlaceholders(FormatDateTemplate(instant, settings.templateText, options),
                                                path, row.Known(folder));
    return JoinMainAndExtension(text, row.split.extension);
}
