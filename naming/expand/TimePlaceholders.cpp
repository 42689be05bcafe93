// 系统时间, 创建时间, 修改时间 and 访问时间: an instant formatted by the date template. The
// instant is read once per pass, so every definition of a root shows the same one.

#include "naming/expand/DateTemplate.h"
#include "naming/expand/PlaceholderKinds.h"

std::optional<Text> EvaluateTime(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.dateTime) {
        if (call.kind == pass_kind::kSystemTime) {
            const QDateTime now = QDateTime::currentDateTime();
            call.pass.dateTime =
                QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        } else {
            const std::optional<QDateTime> read =
                call.parts.isFtp ? std::nullopt
                                 : ReadItemTime(call.parts.fsPath,
                                                static_cast<ItemTime>(call.kind - pass_kind::kSystemTime));
            call.pass.dateTime = read ? *read : EarliestDateTime();
        }
    }
    const PlaceholderDefinition& p = call.items;
    DateTemplateOptions options;
    options.zeroFill = ParameterIsTrue(p, 2);
    options.chinese = ParameterIsTrue(p, 3);
    options.singleDigit = ParameterIsTrue(p, 4);
    options.zeroChar = ParameterIsTrue(p, 5);
    return FormatDateTemplate(*call.pass.dateTime, DefinitionItem(p, 1), options);
}
