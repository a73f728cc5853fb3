#pragma once
// The system keychain (Secret Service, through QtKeychain) as the password store. The
// keychain's jobs are asynchronous; each call here waits for its job in a local event loop,
// which is fine for the few entries written at a save.
//
// Without a running keychain service every job fails; the passwords written in this session
// are then kept in memory, so they are known until quit and never written anywhere else.
#include "prefs/MemoryPasswordStore.h"

class KeychainPasswordStore : public PasswordStore {
public:
    std::optional<QString> readPassword(const QString &key) override;
    bool writePassword(const QString &key, const QString &password) override;
    bool deletePassword(const QString &key) override;

    // The keychain service label under which the entries are filed.
    static constexpr const char *serviceName = "QuorSQLite cubeSQL connections";

private:
    MemoryPasswordStore session_;
};
