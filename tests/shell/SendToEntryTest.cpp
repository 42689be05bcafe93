#include "shell/SendToEntry.h"

#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

QString ExecLine(const QString& entry)
{
    for (const QString& line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Exec=")))
            return line;
    return QString();
}

}  // namespace

TEST(SendToEntry, ExecLineQuotesThePathForTheDesktopEntryRules)
{
    struct Case {
        QString program;
        QString exec;
    } cases[] = {
        {QStringLiteral("/opt/zb/zelkbrenvik"), QStringLiteral("Exec=\"/opt/zb/zelkbrenvik\" %F")},
        {QStringLiteral("/home/u/我的 程序/zb"), QStringLiteral("Exec=\"/home/u/我的 程序/zb\" %F")},
        {QStringLiteral("/a$b/`c`/\"d\""), QStringLiteral("Exec=\"/a\\\\$b/\\\\`c\\\\`/\\\\\"d\\\\\"\" %F")},
        {QStringLiteral("/a\\b/100%"), QStringLiteral("Exec=\"/a\\\\\\\\b/100%%\" %F")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecLine(SendToEntryText(c.program)), c.exec) << c.program.toStdString();
    EXPECT_TRUE(SendToEntryText(QStringLiteral("/a\nExec=/bin/evil")).isEmpty())
        << "no second line can be injected";
}

// Two copies of the program and one that is gone: the entry is written once per change, names
// the copy that wrote it last, and is removed only by its own copy or when its copy is gone.
TEST(SendToEntry, OneEntryNamesACopyThatExistsAndIsWrittenOnlyWhenItChanges)
{
    TempDir dir;
    const auto program = [&](const char* name) {
        WriteFileBytes(dir / name, "#!/bin/sh\n");
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
        return (dir / name).string();
    };
    const std::string first = program("first");
    const std::string second = program("second");
    const std::string entry = (dir / "share/applications/zb.desktop").string();
    const auto inode = [&] {
        struct stat st {};
        return ::stat(entry.c_str(), &st) == 0 ? st.st_ino : 0;
    };

    EXPECT_TRUE(UpdateSendToEntry(true, first, entry));
    const QString text = QString::fromUtf8(ReadFileBytes(entry));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("MimeType="))) << "never a type's default opener";
    for (const char* line : {"NoDisplay=true", "Icon=org.zelkbrenvik.ZelkBrenvik", "Type=Application"})
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(SendToEntryProgram(entry), first);

    // The next start of the same copy leaves the file alone.
    const auto written = inode();
    ASSERT_NE(written, 0u);
    EXPECT_TRUE(UpdateSendToEntry(true, first, entry));
    EXPECT_EQ(inode(), written);

    // Another copy started with the option on takes the entry over.
    EXPECT_TRUE(UpdateSendToEntry(true, second, entry));
    EXPECT_EQ(SendToEntryProgram(entry), second);
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(entry))
                    .contains(ExecLine(SendToEntryText(QString::fromStdString(second)))));
    // A copy with the option off leaves the other copy's entry, and its own check is off.
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_EQ(SendToEntryProgram(entry), second);
    // Once that copy is gone, its entry goes with the next start of any copy.
    std::filesystem::remove(second);
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_FALSE(std::filesystem::exists(entry));

    // An entry of an older build names no program to check: it is replaced or removed.
    WriteFileBytes(entry, "[Desktop Entry]\nType=Application\nName=x\nExec=/gone %F\n");
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_TRUE(UpdateSendToEntry(true, first, entry));
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_FALSE(std::filesystem::exists(entry));
}

// What desktop-file-validate says of the written entry: no error, no warning.
TEST(SendToEntry, TheEntryPassesDesktopFileValidate)
{
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    TempDir dir;
    const std::string entry = (dir / "zelkbrenvik-sendto.desktop").string();
    ASSERT_TRUE(UpdateSendToEntry(true, "/opt/zb 2/zel\\k$brenvik", entry));
    QProcess check;
    check.start(validate, {QString::fromStdString(entry)});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(check.readAllStandardOutput() + check.readAllStandardError(), QByteArray());
    EXPECT_EQ(SendToEntryProgram(entry), "/opt/zb 2/zel\\k$brenvik");
}

TEST(SendToEntry, AnEntryThatCannotBeWrittenIsReportedAbsent)
{
    TempDir dir;
    WriteFileBytes(dir / "blocker", "a file where the folder should be");
    const std::string entry = (dir / "blocker/applications/zb.desktop").string();
    EXPECT_FALSE(UpdateSendToEntry(true, "/usr/bin/zb", entry));
}

// A user without a home (no HOME, none in the password database) has no applications folder: no
// entry is written anywhere, not below the root nor in the current folder, and none is reported.
TEST(SendToEntry, WithoutAHomeNoEntryIsWritten)
{
    if (!CanRunAsUserWithoutAccount())
        GTEST_SKIP() << "only root can become a user without an account";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    EXPECT_TRUE(AsUserWithoutAccount([&] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        EXPECT_EQ(SendToEntryPath(), "");
        EXPECT_FALSE(UpdateSendToEntry(true, "/usr/bin/zb"));
        EXPECT_FALSE(UpdateSendToEntry(false, "/usr/bin/zb"));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }));
}

// A program in a folder named in any encoding, beside a data folder named in UTF-8 or in GBK: the
// entry's text is UTF-8 and starts that very program (its own path, or the program's link that
// leads to the real bytes); where the data folder's path is no UTF-8, no entry is written. Undoing
// the choice removes the entry and the link.
TEST(SendToEntry, AProgramNamedInAnyEncodingIsStartedByItsBytes)
{
    const char* programFolders[] = {"程序", "\xB3\xCC\xD0\xF2", "Prógramas", "\xFF\xFEp"};  // 程序 in GBK 2nd
    const char* dataFolders[] = {"数据", "\xCA\xFD\xBE\xDD"};  // 数据 in GBK 2nd
    for (const char* dataName : dataFolders)
        for (const char* folderName : programFolders) {
            TempDir dir;
            const std::string folder = (dir / folderName).string();
            std::filesystem::create_directories(folder);
            const std::string program = folder + "/zb";
            const std::string record = (dir / "started").string();
            WriteFileBytes(program, "#!/bin/sh\nprintf '%s' \"$0\" > \"$ZB_RECORD\"\n");
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
            const std::string entry = (dir / dataName / "applications/zelkbrenvik-sendto.desktop").string();
            const bool utf8Program = QString::fromUtf8(program).toStdString() == program;
            const bool utf8Data = QString::fromUtf8(entry).toStdString() == entry;
            const std::string cell = std::string(folderName) + " with data in " + dataName;

            const bool written = UpdateSendToEntry(true, program, entry);
            if (!utf8Program && !utf8Data) {
                EXPECT_FALSE(written) << cell;
                EXPECT_FALSE(std::filesystem::exists(entry)) << cell;
                continue;
            }
            ASSERT_TRUE(written) << cell;
            const std::string text = ReadFileBytes(entry);
            EXPECT_EQ(QString::fromUtf8(text).toStdString(), text) << "an entry is UTF-8: " << cell;
            const std::string named = SendToEntryProgram(entry);
            EXPECT_EQ(named, utf8Program ? program : SendToLinkPath(entry)) << cell;
            // What a desktop runs: the Exec line's program, as the entry names it.
            QProcess run;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("ZB_RECORD"), QString::fromStdString(record));
            run.setProcessEnvironment(environment);
            run.start(QString::fromStdString(named), {});
            ASSERT_TRUE(run.waitForFinished(10000)) << cell;
            char real[PATH_MAX];
            ASSERT_TRUE(realpath(named.c_str(), real)) << cell;
            EXPECT_EQ(std::string(real), program) << "the very program: " << cell;
            EXPECT_TRUE(std::filesystem::exists(record)) << cell;
            // Written again unchanged; then taken back with the link.
            EXPECT_TRUE(UpdateSendToEntry(true, program, entry)) << cell;
            EXPECT_FALSE(UpdateSendToEntry(false, program, entry)) << cell;
            EXPECT_FALSE(std::filesystem::exists(entry)) << cell;
            EXPECT_FALSE(std::filesystem::is_symlink(SendToLinkPath(entry))) << cell;
        }
}
