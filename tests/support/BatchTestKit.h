#pragma once
// Shared pieces of the batch engine tests: hosts that record what a run shows (with the services
// the test's runs use), a file list over real temporary files, and a picture of a folder tree to
// compare before and after.

#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/DuplicatePrompt.h"
#include "batch/run/BatchRun.h"
#include "batch/run/BatchServices.h"
#include "batch/run/BatchUi.h"
#include "batch/run/MemoryFileList.h"
#include "core/RunState.h"
#include "core/services/Messages.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace batchtest {

// Records messages, status texts, progress, the undo button's state and summaries; answers
// messages with `answer`. Runs use `services`, which show through these hosts.
class RecordingHosts : public UiHost, public BatchUi, public DuplicatePromptHost {
public:
    RecordingHosts()
    {
        InstallUiHost(this);
        services.SetUi(this);
        services.Duplicates().SetHost(this);
        services.History().SubscribeAvailability([this](bool available) { undoEnabled = available; });
        services.Run().taskIdle = true;  // as the main window opens the run
    }
    ~RecordingHosts() override { InstallUiHost(nullptr); }

    int ShowMessage(const Text& text, int, const Text&) override
    {
        messages.push_back(text);
        return messageAnswer;
    }
    void ShowStatus(const Text& text) override { statuses.push_back(text); }

    void ShowProgress(int maximum) override { progressMaximum = maximum, progressVisible = true; }
    void SetProgressPosition(int position) override { progressPosition = position; }
    void HideProgress() override { progressVisible = false; }
    void ShowFailureSummary(const Text& heading, const Text& body, const Text& caption, SummaryOwner) override
    {
        summaries.push_back({heading, body, caption});
    }

    DuplicatePromptReply AskDuplicateTarget(const std::string& source, const std::string& existing) override
    {
        asked.push_back({Text::FromFsName(source), Text::FromFsName(existing)});
        if (duplicateReplies.empty())
            return {};
        const DuplicatePromptReply reply = duplicateReplies.front();
        duplicateReplies.pop_front();
        return reply;
    }

    struct Summary {
        Text heading, body, caption;
    };
    BatchServices services;
    int messageAnswer = kButtonOk;
    std::vector<Text> messages;
    std::vector<Text> statuses;
    int progressMaximum = -1;
    int progressPosition = -1;
    bool progressVisible = false;
    bool undoEnabled = false;
    std::vector<Summary> summaries;
    std::deque<DuplicatePromptReply> duplicateReplies;
    std::vector<std::pair<Text, Text>> asked;
};

// Stops the run (as the stop button does) when the progress reaches `stopAt`.
class StoppingHosts : public RecordingHosts {
public:
    void SetProgressPosition(int position) override
    {
        RecordingHosts::SetProgressPosition(position);
        if (position == stopAt)
            services.Run().StopTask();
    }
    int stopAt = -1;
};

inline Text P(const std::filesystem::path& path)
{
    return Text::FromFsName(path.string());
}

// A local path by its real bytes.
inline std::string S(const std::filesystem::path& path)
{
    return path.string();
}

inline void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;  // whole buffers at a time: a test reads files of megabytes
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Every item below root: relative path -> content ("<folder>" for folders).
inline std::map<std::string, std::string> TreePicture(const std::filesystem::path& root)
{
    std::map<std::string, std::string> picture;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        picture[relative] = entry.is_directory() ? std::string("<folder>") : Read(entry.path());
    }
    return picture;
}

// A list with one row per existing item, in the order given.
inline void AddRows(MemoryFileList& list, const std::filesystem::path& folder,
                    const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        list.AddRow(P(folder), Text::FromFsName(name), std::filesystem::is_directory(folder / name));
}

// Each row's 预览 cell in the list's order, as UTF-8.
inline std::vector<std::string> PreviewColumn(const FileListAccess& list)
{
    std::vector<std::string> cells;
    for (int row = 0; row < list.RowCount(); ++row)
        cells.push_back(list.CellText(row, kColumnPreview).ToUtf8());
    return cells;
}

// 文本 replacing every "old" by "new".
inline BatchRequest OldToNewRequest()
{
    BatchRequest request;
    request.settings = TextContentSettings{
        .mode = TextContentSettings::Mode::Replace, .matchText = Text("old"), .replaceTemplate = Text("new")};
    return request;
}

// The 常用 panel changing only the extension.
// 文本 inserting `text` at each file's start: every run rewrites every file.
inline BatchRequest InsertAtFileStartRequest(const Text& text)
{
    BatchRequest request;
    request.settings = TextContentSettings{.mode = TextContentSettings::Mode::Position,
                                           .insertTemplate = text,
                                           .positionType = TextContentSettings::PositionType::FileStart};
    return request;
}

inline BatchRequest NewExtensionRequest(const Text& extension)
{
    BatchRequest request;
    request.settings = CommonRenameSettings{.changeExtension = true, .newExtension = extension};
    return request;
}

// The 常用 panel replacing the main name by a template (mode 新主名自定义; placeholders off).
inline BatchRequest NewMainNameRequest(const Text& mainName)
{
    BatchRequest request;
    request.settings = CommonRenameSettings{.changeMainName = true,
                                            .mainNameMode = CommonRenameSettings::MainName::TemplateOnly,
                                            .mainNameTemplate = mainName};
    return request;
}

}  // namespace batchtest
