#include "prefs/PasswordStore.h"

#include "core/ConnectionClass.h"
#include "prefs/KeychainPasswordStore.h"
#include "platform/memory/SecretMemory.h"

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

// A password read is kept out of core dumps from the moment it is in the process's memory.
QString savedpassword(const ConnectionClass &connection)
{
    PasswordStore &store = passwordstore();
    std::optional<QString> read = store.readPassword(PasswordStore::keyFor(connection));
    if (!read)
        read = store.readPassword(PasswordStore::legacyKeyFor(connection));
    if (read && !read->isEmpty())
        platform::SecretMemory::KeepPasswordOutOfDumps();
    return read.value_or(QString());
}

bool storepassword(const ConnectionClass &connection)
{
    return passwordstore().writePassword(PasswordStore::keyFor(connection), connection.Password);
}

} // namespace Prefsmodule
