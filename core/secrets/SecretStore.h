#pragma once
// Secrets (FTP passwords) kept outside the ini file.
//
// SecretStoreObject() is the program's one store. At start-up the program installs the keyring
// store; tests and tools without a keyring keep the in-memory store installed by default. A key
// names what the secret belongs to (for an FTP site its key without the password, user@address);
// the secret itself never appears in the ini, in paths, in messages or in logs.

#include "core/text/Text.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Stores the secret under the key, replacing an earlier one; false when nothing was kept.
    virtual bool Write(const Text& key, const Text& secret) = 0;
    // The secret under the key; nothing when there is none.
    virtual std::optional<Text> Read(const Text& key) = 0;
    // Forgets the key; true when nothing is kept under it afterwards.
    virtual bool Remove(const Text& key) = 0;
};

// Secrets kept for this session only; after a restart they are asked for again.
class MemorySecretStore : public SecretStore {
public:
    bool Write(const Text& key, const Text& secret) override;
    std::optional<Text> Read(const Text& key) override;
    bool Remove(const Text& key) override;

private:
    std::mutex mutex_;
    std::map<Text, Text> secrets_;
};

// Secrets in the desktop keyring (Secret Service, KWallet) through QtKeychain. Each request waits
// for the keyring's answer, at most `timeoutMs`; a keyring that fails or does not answer is not
// asked again this session, and the secrets go to memory instead.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(Text serviceName, int timeoutMs = 5000);
    bool Write(const Text& key, const Text& secret) override;
    std::optional<Text> Read(const Text& key) override;
    bool Remove(const Text& key) override;

    // Whether the keyring has answered every request so far.
    bool KeyringAvailable() const;

private:
    Text service_;
    int timeoutMs_;
    std::atomic<bool> keyringUsable_ = true;
    MemorySecretStore memory_;
};

// The installed store (an in-memory one until another is installed).
SecretStore& SecretStoreObject();
// Installs a store; nullptr goes back to a fresh in-memory store.
void InstallSecretStore(std::unique_ptr<SecretStore> store);
