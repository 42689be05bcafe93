#pragma once
// The run claim of a list command (copying row texts, removing rows, item operations, renames
// from the list, path lists, the search by names): a command never runs beside a list load or a
// batch run, which walk the rows by index. It is refused, with the busy message, while any task
// holds the run; otherwise it holds the run until the object goes.

#include "core/text/Text.h"

class ListCommandClaim {
public:
    ListCommandClaim();
    ~ListCommandClaim();
    ListCommandClaim(const ListCommandClaim&) = delete;
    ListCommandClaim& operator=(const ListCommandClaim&) = delete;

    bool held() const { return held_; }

private:
    bool held_ = false;
};

// "有任务在执行，请稍后。。"
Text ListBusyMessage();
