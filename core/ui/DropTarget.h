#pragma once
// Lets a widget accept files dropped from the file manager (text/uri-list) and hands each
// dropped file to a callback, in the order of the drop, on the UI thread.

#include "core/text/Text.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// (file count, index from 1, the path's bytes, the path as it shows, extension): called once per
// file; the call whose index equals the count is the last of the drop. The path shows each name
// as the list shows it (a name in GBK bytes decoded); the item is its bytes. The extension is the
// text after the last "." of the whole shown path (so a folder under "data.2020" reports the
// rest of the path after that dot), and the whole path when it has no ".". An item that is not a
// local file is skipped but still counted.
using DropCallback = std::function<void(int count, int index, const std::string& fsPath, const Text& path,
                                        const Text& extension)>;

class DropTarget : public QObject {
    Q_OBJECT
public:
    // Makes the widget accept dropped files. A scroll area (a list or table) takes drops on its
    // viewport. A widget that is registered already keeps its first callback.
    void Register(QWidget* widget, DropCallback callback);
    // Stops the widget's drops and restores whether it accepted drops before; 1 when the widget
    // was registered, else 0.
    int Unregister(QWidget* widget);
    // The 1-based position of the widget's registration, 0 when it is not registered.
    int Find(QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QPointer<QWidget> dropSurface;
        DropCallback callback;
        bool acceptedDropsBefore = false;
    };
    std::vector<Entry> entries_;
};

// The extension that the drop callback receives for a path.
Text DroppedPathExtension(const Text& path);
