#include "batch/run/BatchRunOptions.h"

#include "batch/run/PanelValues.h"
#include "batch/run/PathText.h"

#include <QString>

#include <limits>

BatchRunOptions ReadRunOptions(const FunctionPanelState& state)
{
    BatchRunOptions options;
    if (state.moveButtonChecked && state.moveButtonEnabled && state.targetFolderCaption != "转移目录"_t) {
        options.targetFolder = WithoutTrailingSlash(WithForwardSlashes(state.targetFolderCaption));
    }
    options.nameScope = state.fullNameChecked ? 3 : state.extensionChecked ? 2 : 1;
    if (state.preview20Checked) {
        options.previewLimit = 20;
    } else {
        const int64_t count = LeadingInteger(state.previewCountCaption);
        options.previewLimit = count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(count);
    }
    options.placeholdersOn = state.placeholdersChecked;
    options.sanitiseNames = state.sanitiseChecked;
    return options;
}

std::optional<Text> PreviewCountCaption(const Text& typed)
{
    const QString text = typed.toQString().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0 || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return Text::FromQString(text);
}
