#include "net/ftp/FtpListingParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

const QDateTime kNow(QDate(2024, 3, 10), QTime(12, 0));

QDateTime At(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

}  // namespace

TEST(FtpListingParser, UnixListLines)
{
    struct Case {
        std::string line;
        Text name;
        int attributes;
        std::int64_t size;
        QDateTime modified;
        bool isLink;
    };
    const Case cases[] = {
        {"drwxr-xr-x    2 user group     4096 Mar  4 05:06 sub dir", Text("sub dir"), 16, 4096,
         At(2024, 3, 4, 5, 6), false},
        {"-rw-r--r--    1 user group 5368709120 Jan 15  2021 big.bin", Text("big.bin"), 128, 5368709120LL,
         At(2021, 1, 15, 0, 0), false},
        // A date later than tomorrow lies in the year before.
        {"-rw-r--r-- 1 owner 12 Dec 24 23:59 x.txt", Text("x.txt"), 128, 12, At(2023, 12, 24, 23, 59), false},
        {"lrwxrwxrwx 1 u g 2 Mar  1 10:00 up -> ..", Text("up"), 128, 2, At(2024, 3, 1, 10, 0), true},
    };
    for (const Case& c : cases) {
        const auto entry = ParseUnixListLine(c.line, FtpNameEncoding::Gb18030, kNow);
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->name, c.name) << c.line;
        EXPECT_EQ(entry->attributes, c.attributes) << c.line;
        EXPECT_EQ(entry->size, c.size) << c.line;
        EXPECT_EQ(entry->modified, c.modified) << c.line;
        EXPECT_EQ(entry->isLink, c.isLink) << c.line;
    }
}

TEST(FtpListingParser, DosListLines)
{
    auto folder =
        ParseDosListLine("03-04-21  05:06PM       <DIR>          My Folder", FtpNameEncoding::Gb18030);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->name, Text("My Folder"));
    EXPECT_EQ(folder->attributes, 16);
    EXPECT_EQ(folder->modified, At(2021, 3, 4, 17, 6));

    auto file =
        ParseDosListLine("12-31-1999  12:00AM           5368709121 big.iso", FtpNameEncoding::Gb18030);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, 5368709121LL);
    EXPECT_EQ(file->attributes, 128);
    EXPECT_EQ(file->modified, At(1999, 12, 31, 0, 0));
}

// Listing times are the server's local times, read in the local zone; here New York, whose clocks
// went from 02:00 to 03:00 on 10 March 2024 and back from 02:00 to 01:00 on 3 November 2024.
class FtpListingTimesInNewYork : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", "America/New_York", 1);
        tzset();
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// A time in the hour the clocks skip names the instant the zone's rule gives it (02:30 read with
// the offset before the change, which the new clock shows as 03:30), never one an hour early; the
// times around it and in the repeated autumn hour stay as they were.
TEST_F(FtpListingTimesInNewYork, ATimeInTheSkippedHourIsNotShownAnHourEarly)
{
    const auto utc = [](int mo, int d, int h, int mi) {
        return QDateTime(QDate(2024, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
    };
    struct Case {
        const char* line;
        bool dos;
        std::int64_t instant;
        QTime shown;  // the local clock time of that instant
    } cases[] = {
        {"-rw-r--r-- 1 u g 5 Mar 10 01:30 a", false, utc(3, 10, 6, 30), QTime(1, 30)},
        {"-rw-r--r-- 1 u g 5 Mar 10 02:30 a", false, utc(3, 10, 7, 30), QTime(3, 30)},
        {"-rw-r--r-- 1 u g 5 Mar 10 02:00 a", false, utc(3, 10, 7, 0), QTime(3, 0)},
        {"-rw-r--r-- 1 u g 5 Mar 10 03:30 a", false, utc(3, 10, 7, 30), QTime(3, 30)},
        {"03-10-24  02:59AM     5 a", true, utc(3, 10, 7, 59), QTime(3, 59)},
        {"11-03-24  01:30AM     5 a", true, utc(11, 3, 5, 30), QTime(1, 30)},
        {"11-03-24  02:30AM     5 a", true, utc(11, 3, 7, 30), QTime(2, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = c.dos ? ParseDosListLine(c.line, FtpNameEncoding::Gb18030)
                                 : ParseUnixListLine(c.line, FtpNameEncoding::Gb18030, kNow);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->modified.toSecsSinceEpoch(), c.instant);
        EXPECT_EQ(entry->modified.time(), c.shown);
    }
}

TEST(FtpListingParser, MlsdLinesAreUtcAndSkipTheFolderItself)
{
    const std::string data =
        "type=cdir;modify=20240101000000; /srv\r\n"
        "type=pdir;modify=20240101000000; ..\r\n"
        "type=dir;modify=20230405060708;unique=801g2; sub\r\n"
        "modify=20230405060708.123;size=5368709120;type=file; big.bin\r\n"
        "type=OS.unix=slink:/x;size=1;modify=20230405060708; link\r\n"
        "size=1;modify=20230405060708; untyped\r\n";
    const auto entries = ParseFtpListing(data, FtpListingFormat::Mlsd, FtpNameEncoding::Utf8, kNow);
    ASSERT_EQ(entries.size(), 3u);
    const QDateTime utc(QDate(2023, 4, 5), QTime(6, 7, 8), Qt::UTC);
    EXPECT_EQ(entries[0].name, Text("sub"));
    EXPECT_EQ(entries[0].attributes, 16);
    EXPECT_EQ(entries[0].uniqueId, Text("801g2"));
    EXPECT_EQ(entries[0].modified, utc.toLocalTime());
    EXPECT_EQ(entries[1].size, 5368709120LL);
    EXPECT_EQ(entries[1].modified, utc.toLocalTime());
    EXPECT_TRUE(entries[2].isLink);
    EXPECT_EQ(entries[2].attributes, 128);
}

TEST(FtpListingParser, NamesInBothEncodingsAndUnusableNames)
{
    const std::string gbkName = "\xc4\xbf\xc2\xbc";  // 目录 in GBK
    const std::string utf8Name = "\xe7\x9b\xae\xe5\xbd\x95";
    const auto gbk =
        ParseUnixListLine("drwxr-xr-x 2 u g 0 Mar  4 05:06 " + gbkName, FtpNameEncoding::Gb18030, kNow);
    const auto utf8 =
        ParseUnixListLine("drwxr-xr-x 2 u g 0 Mar  4 05:06 " + utf8Name, FtpNameEncoding::Utf8, kNow);
    ASSERT_TRUE(gbk && utf8);
    EXPECT_EQ(gbk->name, "目录"_t);
    EXPECT_EQ(utf8->name, "目录"_t);

    const std::string hostile =
        "drwxr-xr-x 2 u g 0 Mar  4 05:06 .\r\n"
        "drwxr-xr-x 2 u g 0 Mar  4 05:06 ..\r\n"
        "type=dir; ../../etc\r\n"
        "total 12\r\n"
        "garbage line\r\n"
        "-rw-r--r-- 1 u g 1 Mar  4 05:06 ok.txt\r\n";
    const auto list = ParseFtpListing(hostile, FtpListingFormat::List, FtpNameEncoding::Utf8, kNow);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, Text("ok.txt"));
    EXPECT_FALSE(ParseMlsdLine("type=dir; ../../etc", FtpNameEncoding::Utf8));
}
