#pragma once
// The FTP server fixture: a served temporary folder with a Chinese-named file, a sub-folder with a
// link back up, and a sparse 5 GB file, behind a pyftpdlib server on 127.0.0.1; the stored site
// and its password installed as the tree and the secret store would install them; every status
// text recorded.

#include "core/TaskRunState.h"
#include "core/services/Messages.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpSiteLookup.h"
#include "net/servers/ServerProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const Text& text, std::ostream* out)
{
    *out << '"' << text.ToUtf8() << '"';
}

class StatusRecorder : public UiHost {
public:
    int ShowMessage(const Text& text, int, const Text&) override
    {
        Record(text);
        return kButtonOk;
    }
    void ShowStatus(const Text& text) override { Record(text); }
    std::vector<Text> Texts()
    {
        std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    void Record(const Text& text)
    {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
    }
    std::mutex mutex_;
    std::vector<Text> texts_;
};

inline const Text kTestPassword("pw-Geheim-42");

// The time every served item carries: ten days ago, on a whole minute.
inline QDateTime ServedTime()
{
    static const QDateTime time = [] {
        QDateTime t = QDateTime::currentDateTime().addDays(-10);
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        return t;
    }();
    return time;
}

class FtpServerFixture : public ::testing::Test {
protected:
    // Extra server arguments (encoding, LIST only, idle time-out) and the site's passive flag.
    void StartServer(const QStringList& extra, bool passive = true);
    void TearDown() override;

    FtpSite site_;
    std::unique_ptr<TempDir> root_;
    std::unique_ptr<ServerProcess> server_;
    StatusRecorder recorder_;
};
