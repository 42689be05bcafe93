#include "batch/run/RowResult.h"

#include "batch/run/RowMarks.h"

Text ExecutionMark(const RowResult& result)
{
    if (result.mark)
        return *result.mark;
    switch (result.outcome) {
        case RowOutcome::Done:
            return DoneMark();
        case RowOutcome::Failed:
            return FailedMark();
        case RowOutcome::LeftAlone:
            return Text();
    }
    return Text();
}
