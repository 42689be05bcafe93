// The secret store: the session store, the installed store, and the keyring store falling back
// to memory when no keyring answers (the test machine runs none).
#include "core/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(MemorySecretStore, WritesReplacesAndRemoves)
{
    MemorySecretStore store;
    EXPECT_FALSE(store.Read(Text("anna@ftp.example")).has_value());
    ASSERT_TRUE(store.Write(Text("anna@ftp.example"), "密码一"_t));
    ASSERT_TRUE(store.Write(Text("bob@ftp.example"), Text("b")));
    ASSERT_TRUE(store.Write(Text("anna@ftp.example"), "密码二"_t));
    EXPECT_EQ(store.Read(Text("anna@ftp.example")), "密码二"_t);
    EXPECT_EQ(store.Read(Text("bob@ftp.example")), Text("b"));
    EXPECT_TRUE(store.Remove(Text("anna@ftp.example")));
    EXPECT_FALSE(store.Read(Text("anna@ftp.example")).has_value());
    EXPECT_TRUE(store.Remove(Text("nobody@nowhere")));
}

TEST(SecretStoreObject, InstalledStoreServesEveryCaller)
{
    auto store = std::make_unique<MemorySecretStore>();
    SecretStore* installed = store.get();
    InstallSecretStore(std::move(store));
    EXPECT_EQ(&SecretStoreObject(), installed);
    SecretStoreObject().Write(Text("k"), Text("v"));
    EXPECT_EQ(installed->Read(Text("k")), Text("v"));
    InstallSecretStore(nullptr);
    EXPECT_FALSE(SecretStoreObject().Read(Text("k")).has_value());
}

TEST(KeychainSecretStore, WithoutApplicationKeepsSecretsInMemory)
{
    KeychainSecretStore store(Text("zelkbrenvik-test"), 200);
    ASSERT_TRUE(store.Write(Text("u@h"), Text("pw")));
    EXPECT_EQ(store.Read(Text("u@h")), Text("pw"));
    EXPECT_TRUE(store.Remove(Text("u@h")));
    EXPECT_FALSE(store.Read(Text("u@h")).has_value());
}

TEST(KeychainSecretStore, FallsBackToMemoryWhenNoKeyringAnswers)
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus runs here; the fallback needs a machine without a keyring";
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    KeychainSecretStore store(Text("zelkbrenvik-test"), 300);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(store.Write(Text("u@h"), "秘密"_t));
    EXPECT_FALSE(store.KeyringAvailable());
    EXPECT_EQ(store.Read(Text("u@h")), "秘密"_t);
    EXPECT_FALSE(store.Read(Text("other@h")).has_value());
    // Once the keyring failed it is not asked again, so later requests do not wait.
    EXPECT_LT(clock.elapsed(), 2000);
}
