#include "batch/run/BatchRunOptions.h"

#include "batch/run/PathText.h"
#include "core/files/TypedPathBytes.h"

#include <QString>

BatchRunOptions ReadRunOptions(const FunctionPanelState& state)
{
    BatchRunOptions options;
    if (state.moveButtonChecked && state.moveButtonEnabled) {
        options.targetFolder = TypedFolder(state.targetFolder);
        options.targetFsFolder = TypedPathBytes(options.targetFolder);
    }
    options.nameScope = state.fullNameChecked ? 3 : state.extensionChecked ? 2 : 1;
    options.previewLimit = state.preview20Checked ? 20 : state.previewCount;
    options.placeholdersOn = state.placeholdersChecked;
    options.sanitiseNames = state.sanitiseChecked;
    return options;
}

std::optional<int> PreviewCount(const Text& typed)
{
    const QString text = typed.toQString().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0 || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}
