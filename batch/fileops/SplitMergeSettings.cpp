#include "batch/fileops/SplitMergeSettings.h"

Text DefaultSplitPathTemplate()
{
    return "[父目录段]\\[主名]\\[主名]_*.[副名]"_t;
}

Text DefaultMergePathTemplate()
{
    return "[父目录段]\\[父目录名].[副名]"_t;
}
