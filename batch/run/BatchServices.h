#pragma once
// What the batch runs, the undo and the automatic preview of one program share: the run state,
// the placeholder store, the tag engine, the rename engine, the undo history, the duplicate prompt, the
// column executors, the FTP backend and the windows' part of a shown run. The program creates one at start-up
// and hands it down by reference; tests create their own.
//
// Threads: the engine serves one run at a time (the run claim keeps the UI thread's runs and the
// automatic preview apart); the executors, the duplicate prompt and the FTP backend may be used
// from the worker; the undo history and the BatchUi belong to the UI thread.

#include "batch/fileops/DuplicatePrompt.h"
#include "batch/run/BatchUi.h"
#include "batch/run/ColumnExecutors.h"
#include "batch/undo/UndoHistory.h"
#include "core/RunState.h"
#include "naming/rules/RenameEngine.h"
#include "naming/store/PlaceholderStore.h"
#include "net/ftp/FtpBackend.h"
#include "tags/TagEngine.h"

#include <memory>

class BatchServices {
public:
    // Without a backend no FTP server is reached.
    explicit BatchServices(std::unique_ptr<FtpBackend> ftp = std::make_unique<NoFtpBackend>());
    BatchServices(const BatchServices&) = delete;
    BatchServices& operator=(const BatchServices&) = delete;

    // Which task holds the run, the stop request and the claim (core/RunState.h); the list, the
    // tree and the panels of the program reach it through here too.
    RunState& Run() { return run_; }
    // The placeholder definitions (loaded at start-up) and the tag engine with its genre list;
    // the rename engine works with both.
    PlaceholderStore& Placeholders() { return placeholders_; }
    TagEngine& Tags() { return tags_; }
    RenameEngine& Engine() { return engine_; }
    UndoHistoryList& History() { return history_; }
    DuplicatePrompt& Duplicates() { return duplicates_; }
    ColumnExecutors& Executors() { return executors_; }
    FtpBackend& Ftp() { return *ftp_; }

    // The windows' progress bar and failure summary; nullptr when nothing is shown (no window).
    // The window layer hands its own over once and takes it back before it goes away.
    BatchUi* Ui() const { return ui_; }
    void SetUi(BatchUi* ui) { ui_ = ui; }

private:
    RunState run_;
    PlaceholderStore placeholders_;
    TagEngine tags_;
    RenameEngine engine_{placeholders_, tags_};  // after the store and the tags it uses
    UndoHistoryList history_;
    DuplicatePrompt duplicates_;
    ColumnExecutors executors_;
    std::unique_ptr<FtpBackend> ftp_;
    BatchUi* ui_ = nullptr;
};
