#include "batch/columns/TagEditColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/TagEditOperation.h"
#include "core/text/PathParts.h"
#include "naming/convert/TextConversions.h"
#include "naming/rules/RenameEngine.h"
#include "platform/rewrite/OneFileAtATime.h"
#include "platform/rewrite/RewriteWorkers.h"
#include "tags/TagEngine.h"

#include <algorithm>
#include <vector>

namespace {

TagEditFile FileOfItem(const FileOperationItem& item)
{
    return {item.path, item.fsPath, item.folder, ChangeLetterCase(ExtensionOf(item.name), LetterCase::Lower)};
}

// The file work of one row, done on a worker: read, change and write the tags, keeping what the
// write replaced. The templates were expanded for the row beforehand, in the order the change asks
// for them, as the placeholders need the run's engines.
class TagEditJob : public FileOperationJob {
public:
    TagEditJob(const TagEngine& tags, const TagEditSettings& settings, TagEditFile file,
               std::vector<std::pair<Text, Text>> expanded, OneFileAtATime::DoneFlag done)
        : tags_(tags),
          settings_(settings),
          file_(std::move(file)),
          expanded_(std::move(expanded)),
          done_(std::move(done))
    {
    }
    ~TagEditJob() override { OneFileAtATime::MarkDone(done_); }

    void Perform() override
    {
        const auto expand = [this](const Text& templateText) {
            const auto found = std::find_if(expanded_.begin(), expanded_.end(),
                                            [&](const auto& pair) { return pair.first == templateText; });
            if (found == expanded_.end())
                return Text();
            Text value = std::move(found->second);
            expanded_.erase(found);
            return value;
        };
        result = ApplyTagEditToFile(settings_, file_, false, expand, tags_);
        OneFileAtATime::MarkDone(done_);
    }

    TagEditResult result;

private:
    const TagEngine& tags_;  // the services', which outlive the run
    const TagEditSettings& settings_;
    const TagEditFile file_;
    std::vector<std::pair<Text, Text>> expanded_;
    OneFileAtATime::DoneFlag done_;
};

class TagEditFileOperation : public FileOperation {
public:
    explicit TagEditFileOperation(const TagEditSettings& settings)
        : settings_(settings), templates_(TemplatesOfFields(settings))
    {
    }

    FileOperationTraits Traits() const override
    {
        return {.rewritesContent = true, .workers = RewriteWorkerCount()};
    }

    // Previews, and executions into a target folder, work on the UI thread.
    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        RenameEngine& engine = run.services.Engine();
        const RowPath rowPath(item.path, item.fsPath);
        const auto expand = [&](const Text& templateText) {
            return engine.ExpandPlaceholders(templateText, rowPath);
        };
        TagEditResult result =
            ApplyTagEditToFile(settings_, FileOfItem(item), run.preview, expand, run.services.Tags());
        if (run.preview)
            return RowResult::Shown(item.targetPath + result.preview);
        return Record(run, item, result);
    }

    // A new job for each row: a job marks its file done when it goes (OneFileAtATime).
    void Prepare(BatchRun& run, FileOperationItem& item, std::unique_ptr<FileOperationJob>& job) override
    {
        // Placeholders may read the file: an earlier row's write to it must have ended.
        OneFileAtATime::DoneFlag done = files_.Claim(item.fsPath);
        RenameEngine& engine = run.services.Engine();
        const RowPath rowPath(item.path, item.fsPath);
        std::vector<std::pair<Text, Text>> expanded;
        expanded.reserve(templates_.size());
        for (const Text& templateText : templates_)
            expanded.emplace_back(templateText, engine.ExpandPlaceholders(templateText, rowPath));
        job = std::make_unique<TagEditJob>(run.services.Tags(), settings_, FileOfItem(item),
                                           std::move(expanded), std::move(done));
    }

    RowResult Complete(BatchRun& run, FileOperationItem& item, FileOperationJob* job) override
    {
        if (!job)
            return {};
        return Record(run, item, static_cast<TagEditJob*>(job)->result);
    }

private:
    static RowResult Record(BatchRun& run, const FileOperationItem& item, TagEditResult& result)
    {
        // A transferred item's change is the copy, which undo removes.
        if (result.undo && !item.transferred)
            run.undo.Add(std::move(*result.undo));
        if (result.status == TagEditStatus::Failed)
            return RowResult::Failed(result.failureReason);
        if (result.status == TagEditStatus::LeftAlone)
            return RowResult::LeftAlone();
        return {};
    }

    const TagEditSettings settings_;
    const std::vector<Text> templates_;
    OneFileAtATime files_;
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
