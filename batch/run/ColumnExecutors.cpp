#include "batch/run/ColumnExecutors.h"

#include "batch/run/BuiltInExecutors.h"

ColumnExecutors::ColumnExecutors()
{
    RegisterBuiltInExecutors(*this);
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
