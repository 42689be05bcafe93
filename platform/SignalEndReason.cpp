#include "platform/SignalEndReason.h"

#include <csignal>
#include <regex>

namespace platform {

namespace {

// The signals that end a program as a user or the system ends it, or as it crashes; the shells
// describe them in these words.
struct SignalWords {
    int signal;
    const char* shellWords;
    const char* reason;
};

constexpr SignalWords kSignals[] = {
    {SIGTERM, "Terminated", "打开它的程序被结束了（终止信号）"},
    {SIGKILL, "Killed", "打开它的程序被强行结束了"},
    {SIGINT, "Interrupt", "打开它的程序被中断了"},
    {SIGHUP, "Hangup", "打开它的程序随终端关闭而结束了"},
    {SIGSEGV, "Segmentation fault", "打开它的程序崩溃了（内存访问错误）"},
    {SIGABRT, "Aborted", "打开它的程序异常中止了"},
};

}  // namespace

std::string SignalEndReason(int signal)
{
    for (const SignalWords& words : kSignals)
        if (words.signal == signal)
            return words.reason;
    return "打开它的程序被信号 " + std::to_string(signal) + " 结束了";
}

std::optional<int> SignalInShellReport(const std::string& line)
{
    for (const SignalWords& words : kSignals) {
        // [bash's "script: line N: PID "] words [" (core dumped)"] [bash's spaces and the command]
        const std::regex report(std::string(R"(^(?:.*: line \d+: +\d+ +)?)") + words.shellWords +
                                R"((?: \(core dumped\))?(?: {2,}.*)? *$)");
        if (std::regex_match(line, report))
            return words.signal;
    }
    return std::nullopt;
}

}  // namespace platform
