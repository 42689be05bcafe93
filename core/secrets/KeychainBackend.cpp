#include "core/secrets/KeychainBackend.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QThread>

KeychainBackend::KeychainBackend(Text serviceName) : service_(std::move(serviceName))
{
    // QtKeychain needs the application object; without one every request fails at once.
    if (!QCoreApplication::instance())
        return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("keyring"));
    context_ = new QObject;
    context_->moveToThread(thread_);
    thread_->start();
}

KeychainBackend::~KeychainBackend()
{
    if (!thread_)
        return;
    context_->deleteLater();  // deleted when the thread ends
    thread_->quit();
    // Jobs wait for the keyring without blocking the thread; should a backend block it anyway,
    // the thread is left to the end of the process rather than holding up the exit.
    if (thread_->wait(2000))
        delete thread_;
}

void KeychainBackend::Start(Kind kind, const Text& key, const Text& secret, Answer answer)
{
    if (!context_) {
        answer(SecretAnswer::Failed, Text());
        return;
    }
    const QString service = service_.toQString();
    QMetaObject::invokeMethod(
        context_,
        [kind, service, key = key.toQString(), secret = secret.toQString(), answer = std::move(answer)] {
            QKeychain::Job* job = nullptr;
            switch (kind) {
                case Kind::Read:
                    job = new QKeychain::ReadPasswordJob(service);
                    break;
                case Kind::Write: {
                    auto* write = new QKeychain::WritePasswordJob(service);
                    write->setTextData(secret);
                    job = write;
                    break;
                }
                case Kind::Remove:
                    job = new QKeychain::DeletePasswordJob(service);
                    break;
            }
            job->setInsecureFallback(false);  // never a plain-text file instead of the keyring
            job->setKey(key);
            job->setAutoDelete(true);
            QObject::connect(job, &QKeychain::Job::finished, job, [kind, answer](QKeychain::Job* done) {
                if (done->error() == QKeychain::NoError) {
                    const auto* read =
                        kind == Kind::Read ? static_cast<QKeychain::ReadPasswordJob*>(done) : nullptr;
                    answer(SecretAnswer::Done, read ? Text::FromQString(read->textData()) : Text());
                } else if (done->error() == QKeychain::EntryNotFound) {
                    answer(SecretAnswer::NotFound, Text());
                } else {
                    answer(SecretAnswer::Failed, Text());
                }
            });
            job->start();
        },
        Qt::QueuedConnection);
}

void KeychainBackend::Read(const Text& key, Answer answer)
{
    Start(Kind::Read, key, Text(), std::move(answer));
}

void KeychainBackend::Write(const Text& key, const Text& secret, Answer answer)
{
    Start(Kind::Write, key, secret, std::move(answer));
}

void KeychainBackend::Remove(const Text& key, Answer answer)
{
    Start(Kind::Remove, key, Text(), std::move(answer));
}
