#pragma once
// Keyrings for tests, behind the secret store's backend interface: one that answers at once
// from a map (a keyring that works), and one that never answers until released (a locked
// keyring waiting to be unlocked).

#include "core/secrets/KeyringSecretStore.h"

#include <QByteArray>
#include <QCoreApplication>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class AnsweringKeyring : public SecretBackend {
public:
    void Read(const Text& key, Answer answer) override;
    void Write(const Text& key, const Text& secret, Answer answer) override;
    void Remove(const Text& key, Answer answer) override;
    std::map<Text, Text> Entries();

private:
    std::mutex mutex_;
    std::map<Text, Text> entries_;
};

class SilentKeyring : public SecretBackend {
public:
    ~SilentKeyring() override { Release(); }
    void Read(const Text&, Answer answer) override { Hold(std::move(answer)); }
    void Write(const Text&, const Text&, Answer answer) override { Hold(std::move(answer)); }
    void Remove(const Text&, Answer answer) override { Hold(std::move(answer)); }
    int Requests() const { return requests_; }
    // Answers every held request with a failure, as a keyring does that is finally dismissed.
    void Release();

private:
    void Hold(Answer answer);
    std::mutex mutex_;
    std::vector<Answer> held_;
    std::atomic<int> requests_ = 0;
};

// An application object in a run without a D-Bus session: the session bus address leads
// nowhere while it lives, whatever this machine runs.
class AppWithoutSessionBus {
public:
    AppWithoutSessionBus();
    ~AppWithoutSessionBus();

private:
    QByteArray savedBus_;
    int argc_ = 1;
    char name_[5] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// A store that keeps secrets for good, as with a working keyring.
std::unique_ptr<SecretStore> LastingTestStore(std::shared_ptr<AnsweringKeyring> keyring = nullptr);
