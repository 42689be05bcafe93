// A source's text is cut to kLinkSourceLimit bytes; where the cut falls inside a character, the
// character is kept whole, for a local file and for a web page alike.
#include "core/text/CharLength.h"
#include "net/http/HttpClient.h"
#include "net/links/LinkExtraction.h"
#include "net/servers/HttpServerLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fstream>
#include <string>

namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(LinkSources, TheWindowEndsAfterTheCharacterItFallsIn)
{
    if (!QFile::exists(QString::fromLatin1(ServerProcess::kPython)))
        GTEST_SKIP() << "no /usr/bin/python3 to run the test server";
    TempDir dir;
    const auto server = StartFileServer(dir / "requests.log", dir.path());
    ASSERT_NE(server->port(), 0);
    HttpClient client;
    for (const char* character : {"中", "🌸"}) {
        const Text whole = Text::FromUtf8(character);
        for (std::size_t inside = 1; inside < whole.size(); ++inside) {
            // GB18030 bytes without a mark: the text is the file's bytes as they are.
            const std::string bytes = std::string(kLinkSourceLimit - inside, 'a') + whole.bytes() + "9b";
            WriteBytes(dir / "page.htm", bytes);
            const std::string expected = bytes.substr(0, kLinkSourceLimit - inside + whole.size());
            const Text local = ReadLinkSource(Text::FromFsName((dir / "page.htm").string()), client);
            EXPECT_EQ(local.bytes(), expected)
                << "a local file, " << character << ", cut after byte " << inside;
            const Text page = ReadLinkSource(
                Text::FromBytes("http://127.0.0.1:" + std::to_string(server->port()) + "/files/page.htm"),
                client);
            EXPECT_EQ(page.bytes(), expected) << "a web page, " << character << ", cut after byte " << inside;
        }
    }
}
