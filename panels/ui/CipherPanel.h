#pragma once
// The panel of the column 密钥: encrypt or decrypt, DES or RC4, the key, and random keys from the
// system's random source. The key box is never saved: the settings text holds an empty key.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class CipherPanel;
}

class CipherPanel : public ColumnPanel {
    Q_OBJECT
public:
    CipherPanel(const PanelContext& context, QWidget* parent);
    ~CipherPanel() override;

    ColumnSettings Settings() const override;
    // Empties the key's stored field, whatever an applied text held there.
    void Refresh() override;

private:
    std::unique_ptr<Ui::CipherPanel> ui;
};

// The note of the link 关于DES.
Text AboutDesText();
