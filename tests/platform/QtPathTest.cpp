// Every kind of name reaches the real file through the door to Qt: UTF-8, GBK bytes, emoji and
// bytes valid in no encoding, in a folder named in either encoding.
#include "platform/QtPath.h"

#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* label;
    std::string bytes;
};

const std::vector<NameCase>& Names()
{
    static const std::vector<NameCase> names = {
        {"UTF-8 Chinese", "\xE4\xB8\xAD\xE6\x96\x87.txt"},
        {"GBK Chinese", "\xD6\xD0\xCE\xC4.txt"},
        {"UTF-8 accented and emoji", "na\xC3\xAFve\xF0\x9F\x98\x80.txt"},
        {"valid in neither", "x\xFF\xFE\x80.txt"},
    };
    return names;
}

const std::vector<std::string> kFolders = {"\xE7\x9B\xAE\xE5\xBD\x95", "\xC4\xBF\xC2\xBC"};

TEST(QtPath, EveryNameReachesItsFileAndMapsBack)
{
    for (const std::string& folderName : kFolders) {
        TempDir dir;
        const std::string folder = dir.path().string() + "/" + folderName;
        ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
        for (const NameCase& name : Names()) {
            SCOPED_TRACE(name.label);
            const std::string path = folder + "/" + name.bytes;
            WriteFileBytes(path, name.label);

            const platform::QtPath qtPath(path);
            ASSERT_TRUE(qtPath.Reachable());
            QFile file(qtPath.FileName());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(QByteArray(name.label), file.readAll());
            EXPECT_TRUE(QFileInfo(qtPath.Url().toLocalFile()).isFile());
            EXPECT_EQ(path, platform::FsPathOfQtName(qtPath.FileName()));

            const platform::QtPath folderPath(folder);
            const QString below = folderPath.FileName() + QStringLiteral("/a.txt");
            EXPECT_EQ(folder + "/a.txt", platform::FsPathOfQtName(below));
        }
    }
}

TEST(QtPath, MissingPathIsNotReachableAndUtf8PathsPassAsThemselves)
{
    EXPECT_FALSE(platform::QtPath("/nonexistent/\xD6\xD0").Reachable());
    const platform::QtPath plain("/nonexistent/\xE4\xB8\xAD");
    EXPECT_TRUE(plain.Reachable());
    EXPECT_EQ(QStringLiteral("/nonexistent/中"), plain.FileName());
    EXPECT_FALSE(platform::QtCanHoldPath(std::string("/a\0b", 4)));
    EXPECT_FALSE(platform::QtCanHoldPath("/\xED\xA0\x80"));  // an encoded surrogate is not UTF-8
}

TEST(QtPath, FileUriKeepsEveryByte)
{
    const std::string path = "/t/\xD6\xD0 a%b\xF0\x9F\x98\x80";
    const std::string uri = platform::FsPathFileUri(path);
    EXPECT_EQ("file:///t/%D6%D0%20a%25b%F0%9F%98%80", uri);
    EXPECT_EQ(QByteArray::fromStdString(path),
              QByteArray::fromPercentEncoding(QByteArray::fromStdString(uri.substr(7))));
}

// A file URL as a file manager hands it over in a drop gives back every name's bytes, in
// folders of both encodings; a URL of no local file gives nothing.
TEST(QtPath, FileUrlGivesBackTheBytes)
{
    for (const std::string& folder : kFolders)
        for (const NameCase& name : Names()) {
            SCOPED_TRACE(name.label);
            const std::string path = "/srv/" + folder + "/" + name.bytes + " #1?";
            const QUrl url(QString::fromStdString(platform::FsPathFileUri(path)));
            ASSERT_TRUE(url.isValid());
            EXPECT_EQ(platform::FsPathOfFileUrl(url), path);
        }
    EXPECT_EQ(platform::FsPathOfFileUrl(QUrl::fromLocalFile(QStringLiteral("/a b/中.txt"))), "/a b/中.txt");
    EXPECT_EQ(platform::FsPathOfFileUrl(QUrl(QStringLiteral("https://example.org/a"))), "");
}

}  // namespace
