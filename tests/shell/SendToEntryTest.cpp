#include "shell/SendToEntry.h"

#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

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
        return QString::fromStdString((dir / name).string());
    };
    const QString first = program("first");
    const QString second = program("second");
    const QString entry = QString::fromStdString((dir / "share/applications/zb.desktop").string());
    const auto inode = [&] {
        struct stat st {};
        return ::stat(entry.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
    };

    EXPECT_TRUE(UpdateSendToEntry(true, first, entry));
    const QString text = QString::fromUtf8(ReadFileBytes(entry.toStdString()));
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
    EXPECT_TRUE(
        QString::fromUtf8(ReadFileBytes(entry.toStdString())).contains(ExecLine(SendToEntryText(second))));
    // A copy with the option off leaves the other copy's entry, and its own check is off.
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_EQ(SendToEntryProgram(entry), second);
    // Once that copy is gone, its entry goes with the next start of any copy.
    std::filesystem::remove(second.toStdString());
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_FALSE(QFileInfo::exists(entry));

    // An entry of an older build names no program to check: it is replaced or removed.
    WriteFileBytes(entry.toStdString(), "[Desktop Entry]\nType=Application\nName=x\nExec=/gone %F\n");
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_TRUE(UpdateSendToEntry(true, first, entry));
    EXPECT_FALSE(UpdateSendToEntry(false, first, entry));
    EXPECT_FALSE(QFileInfo::exists(entry));
}

// What desktop-file-validate says of the written entry: no error, no warning.
TEST(SendToEntry, TheEntryPassesDesktopFileValidate)
{
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    TempDir dir;
    const QString entry = QString::fromStdString((dir / "zelkbrenvik-sendto.desktop").string());
    ASSERT_TRUE(UpdateSendToEntry(true, QStringLiteral("/opt/zb 2/zel\\k$brenvik"), entry));
    QProcess check;
    check.start(validate, {entry});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(check.readAllStandardOutput() + check.readAllStandardError(), QByteArray());
    EXPECT_EQ(SendToEntryProgram(entry), QStringLiteral("/opt/zb 2/zel\\k$brenvik"));
}

TEST(SendToEntry, AnEntryThatCannotBeWrittenIsReportedAbsent)
{
    TempDir dir;
    WriteFileBytes(dir / "blocker", "a file where the folder should be");
    const QString entry = QString::fromStdString((dir / "blocker/applications/zb.desktop").string());
    EXPECT_FALSE(UpdateSendToEntry(true, QStringLiteral("/usr/bin/zb"), entry));
}
