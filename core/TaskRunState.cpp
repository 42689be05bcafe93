#include "core/TaskRunState.h"

TaskRunState gTaskRunState;
