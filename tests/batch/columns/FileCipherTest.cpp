// The ciphers of 密钥 against outside references: DES-ECB as the openssl tool computes it, RC4 as
// RFC 6229 lists its keystream; a wrong DES key is found by the padding.
#include "batch/cipher/FileCipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
        hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

std::string Unhex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

}  // namespace

TEST(FileCipher, DesMatchesTheOpensslTool)
{
    const std::string plain = "0123456789abcdef";
    const std::string encrypted = DesEncrypt(plain, Text("abc"));
    ASSERT_EQ(encrypted.size(), 24u);
    // openssl enc -des-ecb -provider legacy -provider default -K 6162630000000000
    EXPECT_EQ(Hex(encrypted), "e0daa0662fba2b8d8a29890eb7436326990406540a2e5c5d");
    EXPECT_EQ(DesDecrypt(encrypted, Text("abc")), plain);
    EXPECT_EQ(DesDecrypt(encrypted, Text("abd")), std::nullopt) << "a wrong key is refused";
    EXPECT_EQ(DesEncrypt("", Text("k")).size(), 8u);
    EXPECT_EQ(DesEncrypt(plain, Text("12345678xyz")), DesEncrypt(plain, Text("12345678"))) << "8 bytes count";
    EXPECT_EQ(DesDecrypt(encrypted.substr(0, 20), Text("abc")), std::nullopt) << "not whole blocks";

    if (std::system("openssl version >/dev/null 2>&1") != 0) {
        std::printf("openssl missing: the live comparison is skipped\n");
        return;
    }
    std::string live;
    if (FILE* pipe =
            ::popen("printf 0123456789abcdef | openssl enc -des-ecb -provider legacy -provider default "
                    "-K 6162630000000000 2>/dev/null",
                    "r")) {
        char buffer[64];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            live.append(buffer, n);
        ::pclose(pipe);
    }
    EXPECT_EQ(live, encrypted);
}

// A large file is encrypted in shares side by side: every block must come out as it would alone.
TEST(FileCipher, DesOfALargeFileEqualsDesOfItsPieces)
{
    std::string plain((3 << 20) + 5, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(i * 131 + i / 7);
    const Text key("k3y");
    constexpr std::size_t kPiece = 512 << 10;  // whole blocks, small enough to be done in one go
    std::string expected;
    for (std::size_t at = 0; at < plain.size(); at += kPiece) {
        const std::string piece = plain.substr(at, kPiece);
        const std::string encrypted = DesEncrypt(piece, key);
        expected += at + kPiece < plain.size() ? encrypted.substr(0, piece.size()) : encrypted;
    }
    const std::string encrypted = DesEncrypt(plain, key);
    EXPECT_TRUE(encrypted == expected);
    EXPECT_TRUE(DesDecrypt(encrypted, key) == plain);
}

TEST(FileCipher, Rc4MatchesRfc6229)
{
    struct Case {
        const char* key;
        std::size_t offset;
        const char* keystream;
    };
    const Case cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
        {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const Case& c : cases) {
        const std::string stream =
            Rc4Transform(std::string(c.offset + 16, '\0'), Text::FromBytes(Unhex(c.key)));
        EXPECT_EQ(Hex(stream.substr(c.offset)), c.keystream) << c.key << " at " << c.offset;
    }
    const std::string data = "any bytes \x01\x02";
    EXPECT_EQ(Rc4Transform(Rc4Transform(data, Text("k")), Text("k")), data);
    EXPECT_NE(Rc4Transform(data, Text("12345678a")), Rc4Transform(data, Text("12345678b")));
}

TEST(FileCipher, RandomKeysUseTheAllowedClasses)
{
    struct Case {
        bool digits, lower, upper;
        const char* allowed;
    };
    const Case cases[] = {
        {true, false, false, "0123456789"},
        {false, true, false, "abcdefghijklmnopqrstuvwxyz"},
        {false, false, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {true, true, true, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const Case& c : cases) {
        const std::string key = RandomKeyText(c.digits, c.lower, c.upper).bytes();
        EXPECT_EQ(key.size(), 20u);
        EXPECT_EQ(key.find_first_not_of(c.allowed), std::string::npos) << key;
    }
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i)
        keys.insert(RandomKeyText(true, true, true).bytes());
    EXPECT_EQ(keys.size(), 20u);
}
