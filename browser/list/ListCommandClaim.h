#pragma once
// The run claim of a list command (copying row texts, removing rows, item operations, renames
// from the list, path lists, the search by names): a command never runs beside a list load or a
// batch run, which walk the rows by index. It takes the run from the automatic preview, is refused
// with the busy message while any other task holds it, and holds the run until the object goes.

class RunState;

class ListCommandClaim {
public:
    explicit ListCommandClaim(RunState& run);
    ~ListCommandClaim();
    ListCommandClaim(const ListCommandClaim&) = delete;
    ListCommandClaim& operator=(const ListCommandClaim&) = delete;

    bool held() const { return held_; }

private:
    RunState& run_;
    bool held_ = false;
};
