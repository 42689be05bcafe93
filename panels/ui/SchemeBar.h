#pragma once
// The scheme bar's operations on the shown column's schemes: add the panel's settings under the
// typed name, overwrite the chosen scheme, delete it, clear all, and apply a chosen one.
//
// The working list is a copy of the column's slot; after each change the slot gets a copy back.
// The configuration file is written only by the panel's saver.

#include "panels/ColumnSchemes.h"

#include <QObject>

class ColumnPanel;
class QComboBox;
class QLineEdit;

class SchemeBar : public QObject {
    Q_OBJECT
public:
    SchemeBar(QLineEdit* nameBox, QComboBox* schemeBox, ColumnSchemeLists& lists, QObject* parent);

    // A column is shown: its slot becomes the working list and fills the box, selecting the
    // scheme last chosen for that panel.
    void ShowColumn(ColumnPanel* panel);

    void Add();
    void Modify();
    void Delete();
    void Clear();
    // The user chose box item `index`: its name goes into the name box and, unless Ctrl is
    // held, its settings into the panel without an automatic preview.
    void Choose(int index);

    const SchemeList& Current() const { return current_; }

private:
    void Fill();
    void Store();

    QLineEdit* nameBox_;
    QComboBox* schemeBox_;
    ColumnSchemeLists& lists_;
    ColumnPanel* panel_ = nullptr;
    SchemeList current_;
};
