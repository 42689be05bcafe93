#include "core/secrets/SecretStore.h"

SecretKeeping MemorySecretStore::Write(const Text& key, const Text& secret)
{
    std::lock_guard lock(mutex_);
    secrets_[key] = secret;
    return SecretKeeping::ThisRunOnly;
}

std::optional<Text> MemorySecretStore::Read(const Text& key)
{
    std::lock_guard lock(mutex_);
    const auto found = secrets_.find(key);
    if (found == secrets_.end())
        return std::nullopt;
    return found->second;
}

bool MemorySecretStore::Remove(const Text& key)
{
    std::lock_guard lock(mutex_);
    secrets_.erase(key);
    return true;
}

namespace {

std::mutex gStoreMutex;
std::unique_ptr<SecretStore> gStore;

}  // namespace

SecretStore& SecretStoreObject()
{
    std::lock_guard lock(gStoreMutex);
    if (!gStore)
        gStore = std::make_unique<MemorySecretStore>();
    return *gStore;
}

void InstallSecretStore(std::unique_ptr<SecretStore> store)
{
    std::lock_guard lock(gStoreMutex);
    gStore = std::move(store);
}
