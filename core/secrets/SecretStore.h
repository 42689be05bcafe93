#pragma once
// Secrets (FTP passwords) kept outside the ini file.
//
// SecretStoreObject() is the program's one store. At start-up the program installs the keyring
// store (KeyringSecretStore.h); tests and tools without a keyring keep the in-memory store
// installed by default. A key names what the secret belongs to (for an FTP site its key without
// the password); the secret itself never appears in the ini, in paths, in messages or in logs.

#include "core/text/Text.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

// How a written secret is kept.
enum class SecretKeeping {
    Lasting,      // in the keyring: a later run finds it
    ThisRunOnly,  // in memory: asked for again after a restart
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Stores the secret under the key, replacing an earlier one. A later Read in this run finds
    // it whatever the answer.
    virtual SecretKeeping Write(const Text& key, const Text& secret) = 0;
    // The secret under the key; nothing when there is none.
    virtual std::optional<Text> Read(const Text& key) = 0;
    // Forgets the key; true when nothing is kept under it afterwards.
    virtual bool Remove(const Text& key) = 0;
};

// Secrets kept for this session only; after a restart they are asked for again.
class MemorySecretStore : public SecretStore {
public:
    SecretKeeping Write(const Text& key, const Text& secret) override;
    std::optional<Text> Read(const Text& key) override;
    bool Remove(const Text& key) override;

private:
    std::mutex mutex_;
    std::map<Text, Text> secrets_;
};

// The installed store (an in-memory one until another is installed).
SecretStore& SecretStoreObject();
// Installs a store; nullptr goes back to a fresh in-memory store.
void InstallSecretStore(std::unique_ptr<SecretStore> store);
