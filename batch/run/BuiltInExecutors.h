#pragma once
// The executors of the columns built so far.

#include "batch/run/ColumnExecutors.h"

void RegisterBuiltInExecutors(ColumnExecutors& table);
