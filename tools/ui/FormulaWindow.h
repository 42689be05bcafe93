#pragma once
// The window 公式设置: the name and formula of a new formula column of the report; a chosen
// column is put into the formula as "[" + its title + "]".

#include "core/text/Text.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class FormulaWindow;
}

class FormulaWindow : public QDialog {
    Q_OBJECT
public:
    // `columns`: the titles of the printed columns.
    FormulaWindow(const std::vector<Text>& columns, QWidget* owner);
    ~FormulaWindow() override;

    Text Name() const;
    Text Formula() const;

private:
    void Confirm();

    std::unique_ptr<Ui::FormulaWindow> ui;
};
