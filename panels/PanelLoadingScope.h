#pragma once
// Holds the run state's PanelLoading set while a panel is filled or a settings text is applied,
// and gives back the value it found, so that an apply nested in another (or in a shown run's event
// pumping) cannot clear the flag under the outer one.

class RunState;

class PanelLoadingScope {
public:
    // Without a run state (a panel made without services) there is nothing to hold.
    explicit PanelLoadingScope(RunState* run);
    ~PanelLoadingScope();
    PanelLoadingScope(const PanelLoadingScope&) = delete;
    PanelLoadingScope& operator=(const PanelLoadingScope&) = delete;

private:
    RunState* run_;
    bool before_;
};
