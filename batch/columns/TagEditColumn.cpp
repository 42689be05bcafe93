#include "batch/columns/TagEditColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/TagEditOperation.h"
#include "core/text/PathParts.h"
#include "naming/convert/TextConversions.h"
#include "naming/rules/RenameEngine.h"
#include "tags/TagEngine.h"

namespace {

class TagEditFileOperation : public FileOperation {
public:
    explicit TagEditFileOperation(const TagEditSettings& settings) : settings_(settings) {}

    FileOperationTraits Traits() const override { return {.refreshesSizes = true}; }

    bool Apply(BatchRun& run, FileOperationItem& item) override
    {
        const TagEditFile file{item.path, item.fsPath, item.folder,
                               ChangeLetterCase(ExtensionOf(item.name), 1)};
        RenameEngine& engine = run.services.Engine();
        const RowPath rowPath(item.path, item.fsPath);
        const auto expand = [&](const Text& templateText) {
            return engine.ExpandPlaceholders(templateText, rowPath);
        };
        TagEditResult result = ApplyTagEditToFile(settings_, file, run.preview, expand, TagEngineObject());
        if (run.preview) {
            run.resultText += result.preview;
            return true;
        }
        // A transferred item's change is the copy, which undo removes.
        if (result.undo && !item.transferred)
            run.undo.Add(std::move(*result.undo));
        if (result.status == TagEditStatus::Failed)
            run.RecordFailure(item.path, result.failureReason);
        item.leftAlone = result.status == TagEditStatus::LeftAlone;
        return true;
    }

private:
    const TagEditSettings settings_;
};

}  // namespace

bool RunTagEditColumn(BatchRun& run)
{
    const auto* settings = std::get_if<TagEditSettings>(&run.request.settings);
    if (!settings)
        return false;
    TagEditFileOperation operation(*settings);
    return RunFileOperation(run, operation);
}
