#include "platform/cubesql/CubeSQLLogin.h"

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

QByteArray CubeSQLLogin::proof(const QByteArray &pool, const QString &password)
{
    return sha1(pool + sha1(sha1(password.toUtf8())));
}

} // namespace platform::cubesql
