#pragma once
// Holds PanelLoading set while a panel is filled or a settings text is applied, and gives back
// the value it found, so that an apply nested in another (or in a shown run's event pumping)
// cannot clear the flag under the outer one.

class PanelLoadingScope {
public:
    PanelLoadingScope();
    ~PanelLoadingScope();
    PanelLoadingScope(const PanelLoadingScope&) = delete;
    PanelLoadingScope& operator=(const PanelLoadingScope&) = delete;

private:
    bool before_;
};
