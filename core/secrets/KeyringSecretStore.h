#pragma once
// The secret store over a keyring (SecretBackend.h), with memory as its fallback.
//
// Each request waits for the keyring's answer on the calling thread, at most the time-out; the
// program asks from workers, never from the UI thread's input handling. A keyring that does not
// answer in time or fails is not asked again this run: from then on secrets are kept in memory
// only, and `onGivenUp` is called once, after the store has given way, from the thread whose
// request found out.

#include "core/secrets/SecretBackend.h"
#include "core/secrets/SecretStore.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class KeyringSecretStore : public SecretStore {
public:
    KeyringSecretStore(std::shared_ptr<SecretBackend> backend, std::chrono::milliseconds timeout,
                       std::function<void()> onGivenUp = {});

    // Kept in memory at once (a concurrent Read finds it without waiting), then in the keyring.
    SecretKeeping Write(const Text& key, const Text& secret) override;
    // From memory when this run has seen the secret, else from the keyring (then remembered).
    std::optional<Text> Read(const Text& key) override;
    bool Remove(const Text& key) override;

    // Whether the keyring has answered every request so far.
    bool KeyringAnswers() const;

private:
    struct Reply {
        SecretAnswer answer = SecretAnswer::Failed;
        Text secret;
    };
    // Hands `request` an answer callback and waits for it; Failed when none comes in time.
    Reply Ask(const std::function<void(SecretBackend::Answer)>& request);
    void GiveUp();

    std::shared_ptr<SecretBackend> backend_;
    std::chrono::milliseconds timeout_;
    std::function<void()> onGivenUp_;
    std::atomic<bool> givenUp_ = false;
    MemorySecretStore memory_;
};
