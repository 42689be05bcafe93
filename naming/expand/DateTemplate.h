#pragma once
// The date template of the time placeholders and the 时间 column: tokens <年> <月> <日> <时> <分>
// <秒> <星> <汉星> <英星> <简英星> <季> <周> replaced by the parts of an instant; all other text
// stays. The instants of files are read here too.

#include "core/text/Text.h"

#include <QDateTime>

#include <optional>

struct DateTemplateOptions {
    bool zeroFill = false;     // year to 4 digits, month to second to 2
    bool chinese = false;      // then every run of digits as Chinese numerals
    bool singleDigit = false;  // digit by digit (二零零九) instead of the number's reading
    bool traditional = false;  // the financial characters
    bool zeroChar = false;     // single digits: 零 for 0, else 〇
};

Text FormatDateTemplate(const QDateTime& when, const Text& templateText, const DateTemplateOptions& options);

// x itself when it lies within 1e-7 of its integer part, else the integer part + 1.
float RoundUp(float x);

// The instant 100-01-01 00:00:00 that stands for a time that could not be read.
QDateTime EarliestDateTime();

// The instant a name takes: 时间's 组合框对象 (系统时间, 创建时间, 修改时间, 访问时间) by the index
// of its item, which the settings texts store; the time placeholders come in the same order.
enum class ItemTime : int { System = 0, Created, Modified, Accessed };

// Which time of a file: Created, the birth time where the file system keeps one, else the status
// change time; Accessed, the last access; any other value the last modification. Local time in
// whole seconds. Read with statx, which needs no access to the item itself, so read-only files
// and folders give their own times. Nothing when the item cannot be found.
std::optional<QDateTime> ReadItemTime(const std::string& fsPath, ItemTime which);
