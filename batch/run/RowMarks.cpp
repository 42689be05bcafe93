#include "batch/run/RowMarks.h"

const Text& DoneMark()
{
    static const Text mark = "√"_t;
    return mark;
}

const Text& FailedMark()
{
    static const Text mark = "×"_t;
    return mark;
}

const Text& WorkingMark()
{
    static const Text mark = "正在进行.."_t;
    return mark;
}
