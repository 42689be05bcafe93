#include "core/secrets/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// --- In memory -----------------------------------------------------------------------------------

bool MemorySecretStore::Write(const Text& key, const Text& secret)
{
    std::lock_guard lock(mutex_);
    secrets_[key] = secret;
    return true;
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

// --- Keyring -------------------------------------------------------------------------------------

namespace {

enum class JobOutcome { Done, NotFound, Failed };

// Starts the job and waits for its answer in a local event loop, at most timeoutMs. The job
// deletes itself once it has finished, also when it answers after the time-out.
JobOutcome RunJob(QKeychain::Job* job, int timeoutMs, Text* readSecret)
{
    JobOutcome outcome = JobOutcome::Failed;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection =
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
            if (done->error() == QKeychain::NoError) {
                outcome = JobOutcome::Done;
                if (readSecret)
                    *readSecret =
                        Text::FromQString(static_cast<QKeychain::ReadPasswordJob*>(done)->textData());
            } else if (done->error() == QKeychain::EntryNotFound) {
                outcome = JobOutcome::NotFound;
            }
            loop.quit();
        });
    job->setAutoDelete(true);
    job->start();
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (timer.isActive())
        return outcome;
    // No answer in time: the late answer must not reach this frame's locals.
    QObject::disconnect(connection);
    return JobOutcome::Failed;
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(Text serviceName, int timeoutMs)
    : service_(std::move(serviceName)), timeoutMs_(timeoutMs)
{
}

bool KeychainSecretStore::KeyringAvailable() const
{
    return keyringUsable_;
}

bool KeychainSecretStore::Write(const Text& key, const Text& secret)
{
    if (keyringUsable_ && QCoreApplication::instance()) {
        auto* job = new QKeychain::WritePasswordJob(service_.toQString());
        job->setInsecureFallback(false);
        job->setKey(key.toQString());
        job->setTextData(secret.toQString());
        if (RunJob(job, timeoutMs_, nullptr) == JobOutcome::Done) {
            memory_.Remove(key);
            return true;
        }
        keyringUsable_ = false;
    }
    return memory_.Write(key, secret);
}

std::optional<Text> KeychainSecretStore::Read(const Text& key)
{
    if (auto kept = memory_.Read(key))
        return kept;
    if (!keyringUsable_ || !QCoreApplication::instance())
        return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(service_.toQString());
    job->setInsecureFallback(false);
    job->setKey(key.toQString());
    Text secret;
    switch (RunJob(job, timeoutMs_, &secret)) {
        case JobOutcome::Done:
            return secret;
        case JobOutcome::NotFound:
            return std::nullopt;
        case JobOutcome::Failed:
            break;
    }
    keyringUsable_ = false;
    return std::nullopt;
}

bool KeychainSecretStore::Remove(const Text& key)
{
    memory_.Remove(key);
    if (!keyringUsable_ || !QCoreApplication::instance())
        return true;
    auto* job = new QKeychain::DeletePasswordJob(service_.toQString());
    job->setInsecureFallback(false);
    job->setKey(key.toQString());
    const JobOutcome outcome = RunJob(job, timeoutMs_, nullptr);
    if (outcome == JobOutcome::Failed) {
        keyringUsable_ = false;
        return false;
    }
    return true;
}

// --- The installed store -------------------------------------------------------------------------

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
