#pragma once
// The clear-mode login of the native protocol. The password never travels: phase 1 sends the
// hex SHA-1 of the user name, the server answers with a 20-byte random pool, and phase 2 proves
// knowledge of the password with SHA-1(pool || SHA-1(SHA-1(password))).
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform::cubesql {

class CubeSQLLogin {
public:
    // The size of the server's random pool.
    static constexpr int kPoolSize = 20;

    // Phase 1 field: lowercase hex SHA-1 of the UTF-8 user name, then a NUL (41 bytes).
    static QByteArray userField(const QString &userName);
    // Phase 2 field: the raw 20-byte proof for `pool` and `password`.
    static QByteArray proof(const QByteArray &pool, const QString &password);
};

} // namespace platform::cubesql
