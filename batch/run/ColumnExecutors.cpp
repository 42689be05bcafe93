#include "batch/run/ColumnExecutors.h"

ColumnExecutors::ColumnExecutors()
{
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDescriptor& column = DescribeColumn(static_cast<ColumnId>(i));
        executors_[column.id] = column.routine;
    }
}

void ColumnExecutors::Set(ColumnId column, ColumnExecutor executor)
{
    std::lock_guard lock(mutex_);
    executors_[column] = std::move(executor);
}

ColumnExecutor ColumnExecutors::Find(ColumnId column) const
{
    std::lock_guard lock(mutex_);
    const auto it = executors_.find(column);
    return it == executors_.end() ? ColumnExecutor() : it->second;
}
