#pragma once
// A FIFO for tests of code that must never wait on one. Should the code under test open it for
// reading and block, the watchdog opens it for writing after a few seconds and closes it again,
// so the blocked reader sees its end: the test then fails on Fired() instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string path, std::chrono::seconds patience = std::chrono::seconds(5))
        : path_(std::move(path))
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        watcher_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            if (stopped_.wait_for(lock, patience, [this] { return stop_; }))
                return;
            // Only a reader that holds the FIFO open lets a writer in without waiting.
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    fired_ = true;
                    ::close(fd);
                }
                stopped_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; });
            }
        });
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_all();
        watcher_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool Made() const { return made_; }
    // Whether a reader was found waiting on the FIFO and had to be released.
    bool Fired() const { return fired_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> fired_{false};
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread watcher_;
};
