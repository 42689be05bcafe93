#include "core/secrets/SecretStore.h"
#include "net/ftp/FtpSite.h"
#include "net/ftp/FtpSitePassword.h"
#include "net/ftp/FtpUrl.h"
#include "net/ftp/FtpWildcard.h"

#include <gtest/gtest.h>

TEST(FtpPath, HostAndRemotePathOfPaths)
{
    struct Case {
        Text path, host, remote;
    };
    const Case cases[] = {
        {Text("FTP://me@ftp.example.org"), Text("me@ftp.example.org"), Text("/")},
        {Text("FTP://me@ftp.example.org/"), Text("me@ftp.example.org"), Text("/")},
        {"FTP://me@host/目录/子"_t, Text("me@host"), "/目录/子"_t},
        {Text("ftp://@host/a b/c.txt"), Text("@host"), Text("/a b/c.txt")},
        {Text("no slashes here"), Text(), Text("/")},
        {Text("//"), Text(), Text("/")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FtpUrlHost(c.path), c.host) << c.path.ToUtf8();
        EXPECT_EQ(FtpUrlPath(c.path), c.remote) << c.path.ToUtf8();
    }
}

TEST(FtpPath, SiteKeyCarriesNoPasswordAndFirstEqualKeyWins)
{
    FtpSite first{Text("one"), Text("host"), Text("me"), 21, false};
    FtpSite second{Text("two"), Text("host"), Text("me"), 2121, true};
    EXPECT_EQ(FtpSiteKey(first), Text("me@host"));
    EXPECT_EQ(FtpPathOf(first, Text("/")), Text("FTP://me@host"));
    EXPECT_EQ(FtpPathOf(first, Text("/a")), Text("FTP://me@host/a"));

    EXPECT_EQ(FindFtpSite(Text("me@host"), {first, second}).name, Text("one"));
    const FtpSite none = FindFtpSite(Text("you@host"), {first, second});
    EXPECT_TRUE(none.address.empty());
    EXPECT_EQ(none.port, 0);
    EXPECT_FALSE(none.passive);
}

TEST(FtpPath, SiteKeysTellPortsApartAndPathsOfOlderVersionsStillFindTheirSite)
{
    const FtpSite standard{Text("one"), Text("host"), Text("me"), 21, false};
    const FtpSite unset{Text("zero"), Text("host"), Text("me"), 0, false};
    const FtpSite other{Text("two"), Text("host"), Text("me"), 2121, true};
    const FtpSite v6{Text("six"), Text("fe80::1"), Text("me"), 2121, false};
    struct Case {
        FtpSite site;
        Text key;
    };
    const Case cases[] = {
        {standard, Text("me@host")},
        {unset, Text("me@host")},
        {other, Text("me@host:2121")},
        {v6, Text("me@[fe80::1]:2121")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FtpSiteKey(c.site), c.key) << c.site.name.ToUtf8();
        EXPECT_EQ(FtpLegacySiteKey(c.site), c.site.user + Text("@") + c.site.address);
    }
    EXPECT_EQ(FtpPathOf(other, Text("/a")), Text("FTP://me@host:2121/a"));
    EXPECT_EQ(FtpUrlHost(FtpPathOf(v6, Text("/a"))), Text("me@[fe80::1]:2121"));

    EXPECT_EQ(FindFtpSite(Text("me@host:2121"), {standard, other}).name, Text("two"));
    // The site's own key wins over an older path's key, whatever the stored order ...
    EXPECT_EQ(FindFtpSite(Text("me@host"), {other, standard}).name, Text("one"));
    // ... and a path written before ports were part of the key still finds its site.
    EXPECT_EQ(FindFtpSite(Text("me@host"), {other}).name, Text("two"));
}

TEST(FtpSitePassword, APasswordFiledUnderTheOlderKeyIsStillFound)
{
    const FtpSite standard{Text("one"), Text("host"), Text("me"), 21, false};
    const FtpSite other{Text("two"), Text("host"), Text("me"), 2121, true};
    MemorySecretStore store;
    EXPECT_FALSE(ReadFtpSitePassword(store, other).has_value());
    store.Write(Text("me@host"), Text("filed-before"));
    EXPECT_EQ(ReadFtpSitePassword(store, other), Text("filed-before"));
    EXPECT_EQ(ReadFtpSitePassword(store, standard), Text("filed-before"));
    store.Write(Text("me@host:2121"), Text("own"));
    EXPECT_EQ(ReadFtpSitePassword(store, other), Text("own"));
    EXPECT_EQ(ReadFtpSitePassword(store, standard), Text("filed-before"));
}

TEST(FtpPath, WildcardPattern)
{
    struct Case {
        Text name, pattern;
        bool matches;
    };
    const Case cases[] = {
        {Text("a.txt"), Text("*"), true},       {Text("noext"), Text("*.*"), true},
        {Text("A.TXT"), Text("*.txt"), true},   {Text("a.txt"), Text("?.txt"), true},
        {Text("ab.txt"), Text("?.txt"), false}, {"文件.mp3"_t, "??.mp3"_t, true},
        {"文件.mp3"_t, "文*"_t, true},          {Text("a.txt.bak"), Text("*.txt"), false},
        {Text("abcabd"), Text("*abd"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFtpWildcard(c.name, c.pattern), c.matches)
            << c.name.ToUtf8() << " " << c.pattern.ToUtf8();
}
