#include "support/FakeKeyrings.h"

void AnsweringKeyring::Read(const Text& key, Answer answer)
{
    std::unique_lock lock(mutex_);
    const auto found = entries_.find(key);
    const bool has = found != entries_.end();
    const Text secret = has ? found->second : Text();
    lock.unlock();
    answer(has ? SecretAnswer::Done : SecretAnswer::NotFound, secret);
}

void AnsweringKeyring::Write(const Text& key, const Text& secret, Answer answer)
{
    {
        std::lock_guard lock(mutex_);
        entries_[key] = secret;
    }
    answer(SecretAnswer::Done, Text());
}

void AnsweringKeyring::Remove(const Text& key, Answer answer)
{
    {
        std::lock_guard lock(mutex_);
        entries_.erase(key);
    }
    answer(SecretAnswer::Done, Text());
}

std::map<Text, Text> AnsweringKeyring::Entries()
{
    std::lock_guard lock(mutex_);
    return entries_;
}

void SilentKeyring::Hold(Answer answer)
{
    ++requests_;
    std::lock_guard lock(mutex_);
    held_.push_back(std::move(answer));
}

void SilentKeyring::Release()
{
    std::vector<Answer> held;
    {
        std::lock_guard lock(mutex_);
        held.swap(held_);
    }
    for (Answer& answer : held)
        answer(SecretAnswer::Failed, Text());
}

std::unique_ptr<SecretStore> LastingTestStore(std::shared_ptr<AnsweringKeyring> keyring)
{
    if (!keyring)
        keyring = std::make_shared<AnsweringKeyring>();
    return std::make_unique<KeyringSecretStore>(keyring, std::chrono::seconds(5));
}

AppWithoutSessionBus::AppWithoutSessionBus() : savedBus_(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelkbrenvik-test-bus");
    app_ = std::make_unique<QCoreApplication>(argc_, argv_);
}

AppWithoutSessionBus::~AppWithoutSessionBus()
{
    app_.reset();
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus_);
}
