#pragma once
// The desktop keyring (Secret Service, KWallet) through QtKeychain. The jobs run on a thread of
// their own with its own event loop (started when the backend is made, on the UI thread), so no
// caller's event loop has to turn for an answer to arrive, and closing the program never waits
// for a keyring that does not answer.

#include "core/secrets/SecretBackend.h"

class QObject;
class QThread;

class KeychainBackend : public SecretBackend {
public:
    explicit KeychainBackend(Text serviceName);
    ~KeychainBackend() override;

    void Read(const Text& key, Answer answer) override;
    void Write(const Text& key, const Text& secret, Answer answer) override;
    void Remove(const Text& key, Answer answer) override;

private:
    enum class Kind { Read, Write, Remove };
    void Start(Kind kind, const Text& key, const Text& secret, Answer answer);

    Text service_;
    // The keyring thread and the object that lives on it; none without an application object.
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;
};
