// The secret store: the session store, the installed store, and the keyring store, which gives
// way to memory once, and says so once, when its keyring does not answer in time or fails.
#include "core/secrets/KeychainBackend.h"
#include "core/secrets/KeyringSecretStore.h"
#include "support/FakeKeyrings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace std::chrono_literals;

TEST(MemorySecretStore, WritesReplacesAndRemoves)
{
    MemorySecretStore store;
    EXPECT_FALSE(store.Read(Text("anna@ftp.example")).has_value());
    EXPECT_EQ(store.Write(Text("anna@ftp.example"), "密码一"_t), SecretKeeping::ThisRunOnly);
    store.Write(Text("bob@ftp.example"), Text("b"));
    store.Write(Text("anna@ftp.example"), "密码二"_t);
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

TEST(KeyringSecretStore, AnAnsweringKeyringKeepsSecretsForALaterRun)
{
    auto keyring = std::make_shared<AnsweringKeyring>();
    std::atomic<int> notices = 0;
    {
        KeyringSecretStore store(keyring, 5s, [&] { ++notices; });
        EXPECT_EQ(store.Write(Text("u@h:2121"), "秘密"_t), SecretKeeping::Lasting);
        EXPECT_EQ(store.Read(Text("u@h:2121")), "秘密"_t);
        EXPECT_FALSE(store.Read(Text("other@h")).has_value());
    }
    KeyringSecretStore later(keyring, 5s, [&] { ++notices; });
    EXPECT_EQ(later.Read(Text("u@h:2121")), "秘密"_t);
    EXPECT_TRUE(later.Remove(Text("u@h:2121")));
    EXPECT_FALSE(later.Read(Text("u@h:2121")).has_value());
    EXPECT_TRUE(later.KeyringAnswers());
    EXPECT_EQ(notices, 0);
}

TEST(KeyringSecretStore, ASilentKeyringGivesWayToMemoryAndIsToldOnce)
{
    auto keyring = std::make_shared<SilentKeyring>();
    std::atomic<int> notices = 0;
    KeyringSecretStore store(keyring, 300ms, [&] { ++notices; });

    // Two requests from two threads wait together; neither waits much longer than the time-out.
    QElapsedTimer clock;
    clock.start();
    auto writing = std::async(std::launch::async, [&] { return store.Write(Text("a@h"), Text("pa")); });
    // While the keyring is asked, the written secret is already found without waiting.
    while (keyring->Requests() == 0)
        std::this_thread::yield();
    QElapsedTimer quick;
    quick.start();
    EXPECT_EQ(store.Read(Text("a@h")), Text("pa"));
    EXPECT_LT(quick.elapsed(), 100);
    auto reading = std::async(std::launch::async, [&] { return store.Read(Text("b@h")); });
    EXPECT_EQ(writing.get(), SecretKeeping::ThisRunOnly);
    EXPECT_FALSE(reading.get().has_value());
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(store.KeyringAnswers());
    EXPECT_EQ(notices, 1);

    // Given up: the keyring is not asked again, nothing waits, and nothing more is said.
    const int asked = keyring->Requests();
    clock.restart();
    EXPECT_EQ(store.Write(Text("c@h"), Text("pc")), SecretKeeping::ThisRunOnly);
    EXPECT_EQ(store.Read(Text("c@h")), Text("pc"));
    EXPECT_FALSE(store.Read(Text("d@h")).has_value());
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_EQ(keyring->Requests(), asked);
    EXPECT_EQ(notices, 1);

    // A late answer after the time-out reaches nobody.
    keyring->Release();
    EXPECT_EQ(store.Read(Text("a@h")), Text("pa"));
}

TEST(KeyringSecretStore, WithoutASessionBusTheDesktopKeyringGivesWay)
{
    AppWithoutSessionBus app;
    std::atomic<int> notices = 0;
    KeyringSecretStore store(std::make_shared<KeychainBackend>(Text("zelkbrenvik-test")), 3s,
                             [&] { ++notices; });
    EXPECT_EQ(store.Write(Text("u@h"), "秘密"_t), SecretKeeping::ThisRunOnly);
    EXPECT_EQ(store.Read(Text("u@h")), "秘密"_t);
    EXPECT_FALSE(store.Read(Text("other@h")).has_value());
    EXPECT_EQ(notices, 1);
}
