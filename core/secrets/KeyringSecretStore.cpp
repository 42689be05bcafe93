#include "core/secrets/KeyringSecretStore.h"

#include <condition_variable>
#include <mutex>

namespace {

// Shared between the waiting caller and the answer, which may come after the caller gave up.
struct PendingAnswer {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    SecretAnswer answer = SecretAnswer::Failed;
    Text secret;
};

}  // namespace

KeyringSecretStore::KeyringSecretStore(std::shared_ptr<SecretBackend> backend,
                                       std::chrono::milliseconds timeout, std::function<void()> onGivenUp)
    : backend_(std::move(backend)), timeout_(timeout), onGivenUp_(std::move(onGivenUp))
{
}

bool KeyringSecretStore::KeyringAnswers() const
{
    return !givenUp_;
}

KeyringSecretStore::Reply KeyringSecretStore::Ask(const std::function<void(SecretBackend::Answer)>& request)
{
    auto pending = std::make_shared<PendingAnswer>();
    request([pending](SecretAnswer answer, const Text& secret) {
        std::lock_guard lock(pending->mutex);
        if (pending->done)
            return;
        pending->done = true;
        pending->answer = answer;
        pending->secret = secret;
        pending->answered.notify_all();
    });
    std::unique_lock lock(pending->mutex);
    if (!pending->answered.wait_for(lock, timeout_, [&] { return pending->done; }))
        return Reply{};
    return Reply{pending->answer, pending->secret};
}

void KeyringSecretStore::GiveUp()
{
    if (!givenUp_.exchange(true) && onGivenUp_)
        onGivenUp_();
}

SecretKeeping KeyringSecretStore::Write(const Text& key, const Text& secret)
{
    memory_.Write(key, secret);
    if (givenUp_)
        return SecretKeeping::ThisRunOnly;
    const Reply reply =
        Ask([&](SecretBackend::Answer answer) { backend_->Write(key, secret, std::move(answer)); });
    if (reply.answer == SecretAnswer::Done)
        return SecretKeeping::Lasting;
    GiveUp();
    return SecretKeeping::ThisRunOnly;
}

std::optional<Text> KeyringSecretStore::Read(const Text& key)
{
    if (auto kept = memory_.Read(key))
        return kept;
    if (givenUp_)
        return std::nullopt;
    const Reply reply = Ask([&](SecretBackend::Answer answer) { backend_->Read(key, std::move(answer)); });
    switch (reply.answer) {
        case SecretAnswer::Done:
            memory_.Write(key, reply.secret);
            return reply.secret;
        case SecretAnswer::NotFound:
            return std::nullopt;
        case SecretAnswer::Failed:
            break;
    }
    GiveUp();
    return std::nullopt;
}

bool KeyringSecretStore::Remove(const Text& key)
{
    memory_.Remove(key);
    if (givenUp_)
        return false;  // the keyring may still hold it
    const Reply reply = Ask([&](SecretBackend::Answer answer) { backend_->Remove(key, std::move(answer)); });
    if (reply.answer != SecretAnswer::Failed)
        return true;
    GiveUp();
    return false;
}
