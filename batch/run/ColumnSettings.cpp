#include "batch/run/ColumnSettings.h"

#include <type_traits>

ColumnId ColumnOf(const ColumnSettings& settings)
{
    return std::visit([](const auto& record) { return kColumnOfRecord<std::decay_t<decltype(record)>>; },
                      settings);
}
