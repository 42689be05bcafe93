#include "core/config/ConfigFileMirror.h"

#include "core/config/AtomicFile.h"
#include "core/services/Messages.h"

#include <fcntl.h>
#include <unistd.h>
#include <system_error>

namespace config {

namespace {

// No fdatasync per write: with it, 300 writes into a 1 MB ini took about 2.4 s instead of 0.25 s
// (bench/config_write.cpp). The rename alone already keeps the ini whole when the program dies.
constexpr bool kSyncEachWrite = false;

Text Quoted(const Text& path)
{
    return "“"_t + path + "”"_t;
}

}  // namespace

ConfigFileMirror::State ConfigFileMirror::Attach(const Text& iniPath, const std::string& fsPath)
{
    Detach();
    iniPath_ = iniPath;
    fsPath_ = fsPath;
    switch (lock_.TryLock(fsPath_)) {
        case IniFileLock::Result::kHeldByOther:
            state_ = State::kHeldByOther;
            return state_;
        case IniFileLock::Result::kFailed:
            state_ = State::kNotWritable;
            return state_;
        case IniFileLock::Result::kAcquired:
            break;
    }
    // A missing ini is created empty now, so a folder that cannot take it shows at once.
    const int fd = open(fsPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        lock_.Unlock();
        state_ = State::kNotWritable;
        return state_;
    }
    close(fd);
    RemoveStaleTemporaries(fsPath_);
    state_ = State::kHeld;
    return state_;
}

void ConfigFileMirror::Detach()
{
    lock_.Unlock();
    state_ = State::kDetached;
    unsavedReported_ = false;
    failureReported_ = false;
}

void ConfigFileMirror::Save(std::string_view text)
{
    if (state_ == State::kDetached)
        return;
    if (state_ != State::kHeld) {
        ReportIfNotSaving();
        return;
    }
    const int error = WriteFileAtomically(fsPath_, text, kSyncEachWrite);
    if (error == 0) {
        failureReported_ = false;  // a later failure is news again
        return;
    }
    ReportOnce(failureReported_, "保存配置文件"_t + Quoted(iniPath_) + "失败："_t +
                                     Text::FromUtf8(std::generic_category().message(error)) +
                                     "。更改已保留在内存中，下次更改设置时将再次尝试保存。"_t);
}

void ConfigFileMirror::ReportIfNotSaving()
{
    if (state_ == State::kHeldByOther)
        ReportOnce(unsavedReported_, "另一个程序实例正在使用配置文件"_t + Quoted(iniPath_) +
                                         "，本次运行中的设置更改将不会被保存。"_t);
    else if (state_ == State::kNotWritable)
        ReportOnce(unsavedReported_,
                   "无法写入配置文件"_t + Quoted(iniPath_) + "，本次运行中的设置更改将不会被保存。"_t);
}

void ConfigFileMirror::ReportOnce(bool& reported, const Text& message)
{
    if (reported)
        return;
    reported = true;  // set before the box opens: code run by its event loop must not report again
    ShowMessage(message, kButtonsOk | kIconWarning);
}

}  // namespace config
