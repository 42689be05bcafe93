#pragma once
// The window 序列文本生成器: numbered or lettered texts from a start to an end value. Its inputs
// are restored when it opens and stored when it is destroyed.

#include "tools/sequence/SequenceGenerator.h"

#include <QWidget>

#include <memory>

class ConfigStore;

namespace Ui {
class SequenceGeneratorWindow;
}

class SequenceGeneratorWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own over the owner, destroyed when closed.
    explicit SequenceGeneratorWindow(ConfigStore& store, QWidget* owner = nullptr);
    ~SequenceGeneratorWindow() override;  // saves the settings

    // Loads (false) or saves (true) the inputs.
    void PersistSequenceGeneratorSettings(bool save);
    void GenerateSequence();

private:
    SequenceSettings ReadSettings() const;

    std::unique_ptr<Ui::SequenceGeneratorWindow> ui;
    ConfigStore& store_;
};
