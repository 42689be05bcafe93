#pragma once
// The choice of a combo box as the enum of its settings record. Each such enum numbers its values
// as the combo box lists its items (the settings texts store the index), so the cast is the whole
// conversion; a combo box showing nothing gives the value -1, which the runs treat as they
// always have.

#include <QComboBox>
#include <QTabWidget>

template <class Choice>
Choice ComboChoice(const QComboBox* combo)
{
    return static_cast<Choice>(combo->currentIndex());
}

// The same for the page a tab widget shows.
template <class Choice>
Choice PageChoice(const QTabWidget* pages)
{
    return static_cast<Choice>(pages->currentIndex());
}
