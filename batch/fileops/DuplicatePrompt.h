#pragma once
// The duplicate-target prompt: what a copy or move does with a file whose destination exists.
//
// The answer and the asking switch are shared by every copy or move: an answer given with
// "本次不再询问" ticked applies to the later conflicts of the same operation without asking.
// Every operation (a batch run, a list command) starts with DuplicatePrompt::Reset, so asking is
// on again and nothing is replaced before the user has said so.
//
// The window belongs to the window layer, which hands a DuplicatePromptHost to the prompt; the
// host is called on the thread that copies and shows the window on the UI thread.

#include "core/text/Text.h"

#include <atomic>
#include <mutex>
#include <string>

enum DuplicateAnswer : int {
    kDuplicateOverwrite = 0,   // 覆盖
    kDuplicateSkip = 1,        // 跳过
    kDuplicateAutoRename = 2,  // 自动更名
    kDuplicateStopAll = 3,     // 停止全部
};

struct DuplicatePromptReply {
    int answer = kDuplicateSkip;
    bool dontAsk = false;  // the state of 选择框不再询问 when the window closed
};

class DuplicatePromptHost {
public:
    virtual ~DuplicatePromptHost() = default;
    // Shows the window for the two paths (their real bytes) and returns the user's answer
    // (closing the window by its close box answers skip).
    virtual DuplicatePromptReply AskDuplicateTarget(const std::string& sourcePath,
                                                    const std::string& existingPath) = 0;
};

// The prompt of one program: the window that asks and the shared state.
class DuplicatePrompt {
public:
    // The window layer hands its host over once (nullptr takes it back); without one, every
    // conflict that is asked about is skipped.
    void SetHost(DuplicatePromptHost* host) { host_.store(host); }

    int Answer() const;
    bool DontAsk() const;
    void SetState(int answer, bool dontAsk);

    // Asking on, answer 0; called when a copying operation starts.
    void Reset() { SetState(kDuplicateOverwrite, false); }

    // The answer for a conflict: the stored one while asking is off, otherwise the user's (which
    // is then stored, with the state of the don't-ask box).
    // Paths are local paths by their real bytes.
    int Resolve(const std::string& sourcePath, const std::string& existingPath);

private:
    std::atomic<DuplicatePromptHost*> host_{nullptr};
    mutable std::mutex mutex_;
    int answer_ = kDuplicateOverwrite;
    bool dontAsk_ = false;
};

// The text of the window's 标签提示: times and sizes of both files and the existing path.
Text DuplicateDetailsText(const std::string& sourcePath, const std::string& existingPath);

// The first free path beside `path`: its main name, "_", a number from 1 and its extension.
std::string UniqueNumberedPath(const std::string& path);
