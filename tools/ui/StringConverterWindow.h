#pragma once
// The window 字符串转换器: every menu command reads the source box and writes the result box
// (which brings its tab to the front), or shows a count. The occurrence-count panel floats over
// both tabs and keeps its search text and check box in the settings.

#include "core/text/Text.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class ConfigStore;

namespace Ui {
class StringConverterWindow;
}

class StringConverterWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StringConverterWindow(ConfigStore& store, QWidget* parent = nullptr);
    ~StringConverterWindow() override;  // saves the panel's settings

    // Loads (false) or saves (true) the occurrence-count panel's settings.
    void PersistCharCountSettings(bool save);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireConversions();
    void WireCounts();
    void Convert(const std::function<Text(const Text&)>& conversion);
    void ConvertLines(const std::function<Text(const Text&)>& lineConversion);
    Text SourceText() const;
    void OnTabRightClick(int tab);
    void CentreCountPanel();

    std::unique_ptr<Ui::StringConverterWindow> ui;
    ConfigStore& store_;
    QPoint dragOffset_;
};
