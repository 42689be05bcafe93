#include "shell/SendToEntry.h"

#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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

TEST(SendToEntry, UpdateWritesRemovesAndReportsWhatIsThere)
{
    TempDir dir;
    const QString entry = QString::fromStdString((dir / "share/applications/zb.desktop").string());
    EXPECT_TRUE(UpdateSendToEntry(true, QStringLiteral("/opt/zb/zelkbrenvik"), entry));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("MimeType="))) << "never a type's default opener";
    file.close();

    // A new start rewrites it with the program's present path.
    EXPECT_TRUE(UpdateSendToEntry(true, QStringLiteral("/usr/bin/zb"), entry));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Exec=\"/usr/bin/zb\" %F")));
    file.close();

    EXPECT_FALSE(UpdateSendToEntry(false, QStringLiteral("/usr/bin/zb"), entry));
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST(SendToEntry, AnEntryThatCannotBeWrittenIsReportedAbsent)
{
    TempDir dir;
    WriteFileBytes(dir / "blocker", "a file where the folder should be");
    const QString entry = QString::fromStdString((dir / "blocker/applications/zb.desktop").string());
    EXPECT_FALSE(UpdateSendToEntry(true, QStringLiteral("/usr/bin/zb"), entry));
}
