#include "platform/cubesql/CubeSQLLogin.h"

#include "platform/memory/SecretMemory.h"

#include <QtCore/QCryptographicHash>

namespace platform::cubesql {

namespace {
QByteArray sha1(const QByteArray &data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha1); }
} // namespace

QByteArray CubeSQLLogin::userField(const QString &userName)
{
    QByteArray field = sha1(userName.toUtf8()).toHex();
    field.append('\0');
    return field;
}

// The password's bytes and the digests that stand for it are wiped once the proof is made.
QByteArray CubeSQLLogin::proof(const QByteArray &pool, const QString &password)
{
    QByteArray bytes = password.toUtf8();
    QByteArray once = sha1(bytes);
    QByteArray twice = sha1(once);
    QByteArray salted = pool + twice;
    const QByteArray result = sha1(salted);
    for (QByteArray *copy : {&bytes, &once, &twice, &salted})
        SecretMemory::Wipe(*copy);
    return result;
}

} // namespace platform::cubesql
