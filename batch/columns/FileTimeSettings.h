#pragma once
// The settings record of the column 时间x, as its panel hands it to the run. Times are local
// date-times in whole seconds.

#include <QDateTime>

struct FileTimeSettings {
    bool setCreated = false;
    QDateTime created;
    bool setModified = false;
    QDateTime modified;
    bool setAccessed = false;
    QDateTime accessed;
};
