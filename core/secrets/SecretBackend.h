#pragma once
// The keyring behind KeyringSecretStore. Requests are asynchronous: each answer comes at most
// once, on any thread, possibly long after the request or never (a locked keyring that waits to
// be unlocked, a keyring service that hangs). The store decides how long it waits.

#include "core/text/Text.h"

#include <functional>

enum class SecretAnswer { Done, NotFound, Failed };

class SecretBackend {
public:
    // The secret is set for a Read that is Done; empty otherwise.
    using Answer = std::function<void(SecretAnswer, const Text& secret)>;

    virtual ~SecretBackend() = default;
    virtual void Read(const Text& key, Answer answer) = 0;
    virtual void Write(const Text& key, const Text& secret, Answer answer) = 0;
    virtual void Remove(const Text& key, Answer answer) = 0;
};
