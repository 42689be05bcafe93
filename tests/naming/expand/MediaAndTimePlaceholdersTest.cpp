// Media lengths (checked against ffprobe), the time placeholders and the date template.
#include "naming/expand/DateTemplate.h"
#include "naming/expand/MediaLength.h"
#include "support/ExpandTestSupport.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <thread>

namespace {

bool Have(const char* tool)
{
    return ::access(tool, X_OK) == 0;
}

// ffprobe's length of the file in whole seconds, or -1.
int64_t ProbedSeconds(const std::filesystem::path& file)
{
    TempDir out;
    const std::string command = "/usr/bin/ffprobe -v error -show_entries format=duration -of csv=p=0 '" +
                                file.string() + "' > '" + (out / "d").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return -1;
    const std::string text = ReadFileBytes(out / "d");
    return text.empty() || text[0] == 'N' ? -1 : static_cast<int64_t>(std::floor(std::stod(text)));
}

TEST_F(ExpandTest, MediaLengthForms)
{
    const Text song = P(::FixturePath("naming/silence-2.5s.mp3"));
    EXPECT_EQ(Expand("[媒体时长]"_t, song), Text("00:00:02"));
    SetRoot(42, {Text("2")});
    EXPECT_EQ(Expand("[媒体时长]"_t, song), Text("2"));
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "hello world, no media here");
    EXPECT_EQ(Expand("[媒体时长]"_t, P(dir / "a.txt")), Text("-1"));
    EXPECT_EQ(Expand("[媒体时长]"_t, P(dir / "missing.mp3")), Text("-1"));
    SetRoot(42, {Text("0")});
    EXPECT_EQ(Expand("[媒体时长]"_t, P(dir / "a.txt")), Text("00:00:00"));

    // Safe on a worker thread: no player, no window.
    int64_t onWorker = 0;
    std::thread worker([&] { onWorker = MediaLengthMilliseconds(song.ToFsName()); });
    worker.join();
    EXPECT_EQ(onWorker / 1000, 2);
}

TEST_F(ExpandTest, MediaLengthsAgreeWithFfprobe)
{
    if (!Have("/usr/bin/ffmpeg") || !Have("/usr/bin/ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed";
    TempDir dir;
    const std::pair<const char*, const char*> files[] = {
        {"song.mp3", "-f lavfi -i anullsrc=r=8000:cl=mono -t 185 -b:a 8k"},
        {"song.wav", "-f lavfi -i anullsrc=r=8000:cl=mono -t 3.7"},
        {"song.ogg", "-f lavfi -i sine=r=8000:d=61.2 -c:a libvorbis"},
        {"clip.mkv", "-f lavfi -i color=c=red:s=32x32:d=4.5:r=5"},
    };
    for (const auto& [name, arguments] : files) {
        const std::string command = std::string("/usr/bin/ffmpeg -v error -y ") + arguments + " '" +
                                    (dir / name).string() + "' < /dev/null";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "ffmpeg could not make " << name;
            continue;
        }
        SetRoot(42, {Text("2")});
        EXPECT_EQ(Expand("[媒体时长]"_t, P(dir / name)).ToUtf8(), std::to_string(ProbedSeconds(dir / name)))
            << name;
    }
    SetRoot(42, {Text("0")});
    EXPECT_EQ(Expand("[媒体时长]"_t, P(dir / "song.mp3")), Text("00:03:05"));
}

TEST(DateTemplate, Tokens)
{
    const QDateTime thursday(QDate(2009, 3, 5), QTime(8, 7, 6));
    struct Case {
        const char* templateText;
        DateTemplateOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {"<年>-<月>-<日> <时>-<分>-<秒>", {.zeroFill = true}, "2009-03-05 08-07-06"},
        {"<年>-<月>-<日> <时>-<分>-<秒>", {}, "2009-3-5 8-7-6"},
        {"<英星>/<简英星>/<汉星>/<星>", {}, "Thursday/Thurs/四/4"},
        {"<季>|<周>|<时钟>", {}, "1|1|<时钟>"},
        {"<年>年", {.chinese = true, .singleDigit = true, .zeroChar = true}, "二零零九年"},
        {"<年>年", {.chinese = true, .singleDigit = true}, "二〇〇九年"},
        {"<年>年", {.chinese = true}, "二千零九年"},
        {"no tokens 12", {.chinese = true, .singleDigit = true}, "no tokens 一二"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTemplate(thursday, Text::FromUtf8(c.templateText), c.options).ToUtf8(),
                  c.expected)
            << c.templateText;
    EXPECT_EQ(FormatDateTemplate(QDateTime(QDate(2009, 4, 8), QTime()), "<季>|<周>"_t, {}), Text("2|2"));
    EXPECT_EQ(FormatDateTemplate(QDateTime(QDate(2009, 4, 7), QTime()), "<周>"_t, {}), Text("1"));
    EXPECT_EQ(RoundUp(1.0f / 3.0f), 1.0f);
    EXPECT_EQ(RoundUp(3.0f / 3.0f), 1.0f);
    EXPECT_EQ(RoundUp(4.0f / 3.0f), 2.0f);
    EXPECT_EQ(RoundUp(29.0f / 7.0f), 5.0f);
}

TEST_F(ExpandTest, FileTimesOfReadOnlyFilesAndFolders)
{
    TempDir dir;
    const auto file = dir / "ro.txt";
    WriteFileBytes(file, "x");
    const struct timespec times[2] = {{978307200 + 3600, 0}, {978307200, 0}};  // 2001-01-01 (UTC)
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    ::chmod(file.c_str(), 0444);
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(978307200, Qt::LocalTime);
    SetRoot(32, {"<年><月><日><时><分><秒>"_t, "真"_t});
    EXPECT_EQ(Expand("[修改时间]"_t, P(file)),
              Text::FromQString(modified.toString(QStringLiteral("yyyyMMddhhmmss"))));
    // A read-only file shows its own creation time, not its modification time.
    SetRoot(31, {"<年>"_t, "真"_t});
    EXPECT_EQ(Expand("[创建时间]"_t, P(file)).ToUtf8(), std::to_string(QDate::currentDate().year()));
    SetRoot(33, {"<年>"_t, "真"_t});
    EXPECT_EQ(Expand("[访问时间]"_t, P(file)).ToUtf8(), std::to_string(modified.addSecs(3600).date().year()));
    // A folder has times of its own too; a path that is not there gives the earliest instant.
    EXPECT_EQ(Expand("[创建时间]"_t, P(dir.path())).ToUtf8(), std::to_string(QDate::currentDate().year()));
    EXPECT_EQ(Expand("[修改时间]"_t, P(dir / "missing")), Text("01000101000000"));
    // Every definition of a root in one expansion shows the same instant.
    const Text twice = Expand("[系统时间]|[系统时间]"_t, P(file));
    const size_t bar = twice.find('|');
    EXPECT_EQ(twice.substr(0, bar), twice.substr(bar + 1));
}

}  // namespace
