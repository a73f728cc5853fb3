#include "prefs/KeychainPasswordStore.h"

#ifdef QS_HAVE_KEYCHAIN
#include "platform/memory/SecretMemory.h"

#include <qt6keychain/keychain.h>

#include <QtCore/QEventLoop>

namespace {

// Runs a keychain job to its end and tells whether it succeeded.
bool runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

std::optional<QString> KeychainPasswordStore::readPassword(const QString &key)
{
    if (auto known = session_.readPassword(key))
        return known;
    // The answer's bytes are shared with the job's own copy until the job is gone; then they are
    // ours alone, and wiped once the password is made of them.
    QByteArray answer;
    {
        QKeychain::ReadPasswordJob job(QString::fromLatin1(serviceName));
        job.setKey(key);
        if (!runJob(job))
            return std::nullopt;
        answer = job.binaryData();
    }
    QString password = QString::fromUtf8(answer);
    platform::SecretMemory::Wipe(answer);
    return password;
}

bool KeychainPasswordStore::writePassword(const QString &key, const QString &password)
{
    session_.writePassword(key, password);
    QKeychain::WritePasswordJob job(QString::fromLatin1(serviceName));
    job.setKey(key);
    job.setTextData(password);
    return runJob(job);
}

bool KeychainPasswordStore::deletePassword(const QString &key)
{
    session_.deletePassword(key);
    QKeychain::DeletePasswordJob job(QString::fromLatin1(serviceName));
    job.setKey(key);
    return runJob(job) || job.error() == QKeychain::EntryNotFound;
}

#else // no keychain library in this build: the session store alone

std::optional<QString> KeychainPasswordStore::readPassword(const QString &key) { return session_.readPassword(key); }

bool KeychainPasswordStore::writePassword(const QString &key, const QString &password)
{
    session_.writePassword(key, password);
    return false;
}

bool KeychainPasswordStore::deletePassword(const QString &key) { return session_.deletePassword(key); }

#endif
