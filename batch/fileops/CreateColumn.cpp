#include "batch/fileops/CreateColumn.h"

#include "batch/fileops/CreateSettings.h"
#include "batch/fileops/MoveOrCopy.h"
#include "batch/fileops/PathTransferColumn.h"
#include "batch/run/BatchUi.h"
#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Threads.h"
#include "naming/expand/PathTemplate.h"
#include "naming/rules/RenameEngine.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <cerrno>

namespace {

bool IsBlank(const Text& line)
{
    return line.bytes().find_first_not_of(" \t\r\n") == std::string::npos;
}

class CreateRun {
public:
    CreateRun(BatchRun& run, const CreateSettings& settings) : run_(run), s_(settings) {}

    void Run()
    {
        run_.list.ClearRows();
        ProcessPendingEvents();
        run_.undo.copyMode = true;
        switch (s_.mode) {
            case CreateSettings::AIntoB:
                AIntoB();
                break;
            case CreateSettings::Dynamic:
                Dynamic();
                break;
            case CreateSettings::Absolute:
                Absolute();
                break;
        }
    }

private:
    void Dynamic()
    {
        run_.itemCount = s_.limit > 0 ? s_.limit : 0;
        if (run_.shown && run_.ui)
            run_.ui->ShowProgress(run_.itemCount);
        RenameEngine& engine = run_.services.Engine();
        // "~" is the home folder only where the user typed it, never where a value put it.
        const Text typed = TypedSeparatorsAsSlashes(s_.pathTemplate);
        const bool typedHome = typed == Text("~") || typed.startsWith(Text("~/"));
        for (int i = 1; i <= run_.itemCount; ++i) {
            // A value stays one element of the path, as in every column that expands a path.
            const std::optional<Text> expanded = engine.ExpandPathTemplate(s_.pathTemplate, RowPath(Text()));
            bool goOn = false;
            if (!expanded) {
                Outcome refused;
                refused.reason = DotElementReason();
                goOn = Finish(i, TypedPath(s_.pathTemplate), refused);
            } else {
                const Text path = typedHome ? ExpandTypedHome(*expanded) : *expanded;
                goOn = Finish(i, path, CreateItem(path, s_.createFiles, std::string()));
            }
            if (!goOn)
                break;
        }
    }

    void Absolute()
    {
        const std::vector<Text> lines = PathLines(s_.absolutePaths);
        run_.itemCount = static_cast<int>(lines.size());
        int i = 0;
        for (const Text& line : lines) {
            ++i;
            if (IsBlank(line))
                continue;
            const Text path = ExpandTypedHome(line);
            if (!Finish(i, path, CreateItem(path, s_.createFiles, std::string())))
                break;
        }
    }

    void AIntoB()
    {
        std::vector<Text> folders = PathLines(s_.listB);
        for (Text& folder : folders)
            folder = ExpandTypedHome(folder);
        const std::vector<Text> names = PathLines(s_.listA);
        run_.itemCount = static_cast<int>(folders.size() * names.size());
        int i = 0;
        for (const Text& folder : folders) {
            for (const Text& name : names) {
                ++i;
                if (IsBlank(name) || IsBlank(folder))
                    continue;
                const std::string source = typed_.FsPathOf(name);
                Outcome outcome;
                Text path;
                if (name.startsWith(Text("/")) && platform::ItemExists(source)) {
                    // The copy keeps the source's name, bytes and all.
                    const std::string sourceName = SplitFsPath(source).second;
                    const Text into = WithoutTrailingSlash(folder);
                    path = into + Text("/") +
                           FsNameText(sourceName, nullptr, NamingForName(FsFolderOf(source), sourceName));
                    outcome = CopyItem(source, JoinFsPath(typed_.FsPathOf(into), sourceName));
                } else {
                    path = WithoutTrailingSlash(folder) + Text("/") + name +
                           (s_.createFiles ? s_.extension : Text());
                    outcome = CreateItem(path, s_.createFiles, s_.content);
                }
                if (!Finish(i, path, outcome))
                    return;
            }
        }
    }

    struct Outcome {
        Text reason;  // empty: made (or, in a preview, would be)
        bool stop = false;
        bool leftAlone = false;
        bool recorded = false;  // the copy's changes are in the undo record already
        std::string madePath;
    };

    Outcome CreateItem(const Text& path, bool asFile, const std::string& content)
    {
        Outcome outcome;
        if (!path.startsWith(Text("/"))) {
            outcome.reason = "路径不是绝对路径"_t;
            return outcome;
        }
        if (run_.preview)
            return outcome;
        const std::string fsPath = typed_.FsPathOf(path);
        std::vector<std::string> made;
        int error = MakeMissingFolders(fsPath, &made);
        run_.undo.createdFolders.insert(run_.undo.createdFolders.end(), made.begin(), made.end());
        if (!error)
            error = asFile ? platform::WriteNewFile(fsPath, content) : platform::MakeFolder(fsPath);
        if (error)
            outcome.reason = error == EEXIST ? "目标已存在"_t : FailureReasonOf(error);
        else
            outcome.madePath = fsPath;
        return outcome;
    }

    Outcome CopyItem(const std::string& source, const std::string& fsPath)
    {
        Outcome outcome;
        if (run_.preview)
            return outcome;
        TransferOutcome copy = MoveOrCopyItem(source, fsPath, false, std::nullopt, &run_.undo.createdFolders,
                                              &run_.services.Duplicates());
        for (PathChangeEntry& change : copy.changes) {
            change.oldPath.clear();  // undo removes the copy
            run_.undo.Add(std::move(change));
        }
        outcome.recorded = true;
        if (copy.status == TransferStatus::Done)
            outcome.madePath = copy.finalPath;
        else if (copy.status == TransferStatus::Stopped)
            outcome.stop = outcome.leftAlone = true;
        else if (copy.ok())
            outcome.leftAlone = true;
        else
            outcome.reason = TransferFailureReason(copy);
        return outcome;
    }

    // Lists the item; false when the run must end.
    bool Finish(int position, const Text& path, const Outcome& outcome)
    {
        if (run_.preview) {
            const int row = run_.list.AddFileRow(path);
            run_.list.SetCellText(row, kColumnPreview, outcome.reason.empty() ? path : outcome.reason);
            if (run_.CountPreviewedRow())
                return false;
        } else if (!outcome.reason.empty()) {
            run_.RecordFailure(path, outcome.reason);
        } else if (!outcome.madePath.empty()) {
            run_.list.AddLocalRow(outcome.madePath);
            if (!outcome.recorded)
                run_.undo.Add(PathChangeEntry{std::string(), outcome.madePath});
        }
        if (outcome.stop)
            return false;
        return run_.AfterRow(position);
    }

    BatchRun& run_;
    const CreateSettings& s_;
    // Typed paths name GBK folders and files as the list shows them.
    TypedPathResolver typed_;
};

}  // namespace

bool RunCreateColumn(BatchRun& run)
{
    const auto* settings = std::get_if<CreateSettings>(&run.request.settings);
    if (!settings)
        return false;
    CreateRun(run, *settings).Run();
    return true;
}
