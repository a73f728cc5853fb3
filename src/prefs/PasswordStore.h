#pragma once
// Where the passwords of saved server connections live between runs: the user's keychain,
// never the preferences file. The interface keeps the keychain replaceable: production uses
// the system keychain (KeychainPasswordStore), tests and builds without a keychain an
// in-memory store that keeps a password for the session only.
//
// An entry is keyed by the connection's name, host, port and user. Entries written by earlier
// versions were keyed by host, port and user alone; they are still read as a fallback.
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

class ConnectionClass;

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // The secret stored under `key`, or nothing when there is no such entry (or no keychain).
    virtual std::optional<QString> readPassword(const QString &key) = 0;
    // Stores `password` under `key`, replacing what the entry held; false when it could not.
    virtual bool writePassword(const QString &key, const QString &password) = 0;
    // Removes the entry; true also when there was none.
    virtual bool deletePassword(const QString &key) = 0;

    // Keys whose password this store refused and the user was told so, so that every later
    // save does not tell again; a key leaves the set once its password is stored.
    QSet<QString> refusalsTold;

    // The key of a saved connection's entry, and the older key (host, port and user only).
    static QString keyFor(const ConnectionClass &connection);
    static QString legacyKeyFor(const ConnectionClass &connection);
};

namespace Prefsmodule {

// The store the preferences reader and writer use: the system keychain where the build has
// one, else the in-memory store.
PasswordStore &passwordstore();
// Installs `store` and returns the one it replaced (tests install the in-memory store).
std::unique_ptr<PasswordStore> installpasswordstore(std::unique_ptr<PasswordStore> store);

// The password saved for `connection`: its own entry first, then the older shared entry;
// empty when neither exists.
QString savedpassword(const ConnectionClass &connection);
// Saves the connection's password in its own entry. An empty password is stored as such, so
// a cleared password stays cleared instead of falling back to an older shared entry.
bool storepassword(const ConnectionClass &connection);

} // namespace Prefsmodule
