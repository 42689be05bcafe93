// Column 时间: the new main name from the current time or one of the file's times, formatted by
// the date template.

#include "naming/expand/DateTemplate.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, TimeRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    QDateTime instant;
    if (settings.timeSource == ItemTime::System) {
        const QDateTime now = QDateTime::currentDateTime();
        instant = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    } else {
        const std::optional<QDateTime> read =
            row.isFtp ? std::nullopt : ReadItemTime(path.FsPath(), settings.timeSource);
        if (!read) {
            return RuleResult::Problem(name, "无法读取文件时间，名称未改："_t + name);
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
