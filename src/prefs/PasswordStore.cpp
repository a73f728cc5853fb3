#include "prefs/PasswordStore.h"

#include "core/ConnectionClass.h"
#include "prefs/KeychainPasswordStore.h"

QString PasswordStore::keyFor(const ConnectionClass &connection)
{
    return legacyKeyFor(connection) + QStringLiteral(" (") + connection.name + QLatin1Char(')');
}

QString PasswordStore::legacyKeyFor(const ConnectionClass &connection)
{
    return connection.UserName + QLatin1Char('@') + connection.Host + QLatin1Char(':') +
           QString::number(connection.Port);
}

namespace Prefsmodule {

namespace {
std::unique_ptr<PasswordStore> &installedStore()
{
    static std::unique_ptr<PasswordStore> store = std::make_unique<KeychainPasswordStore>();
    return store;
}
} // namespace

PasswordStore &passwordstore() { return *installedStore(); }

std::unique_ptr<PasswordStore> installpasswordstore(std::unique_ptr<PasswordStore> store)
{
    std::swap(installedStore(), store);
    return store;
}

QString savedpassword(const ConnectionClass &connection)
{
    PasswordStore &store = passwordstore();
    if (auto own = store.readPassword(PasswordStore::keyFor(connection)))
        return *own;
    return store.readPassword(PasswordStore::legacyKeyFor(connection)).value_or(QString());
}

bool storepassword(const ConnectionClass &connection)
{
    return passwordstore().writePassword(PasswordStore::keyFor(connection), connection.Password);
}

} // namespace Prefsmodule
