#pragma once
// A password store that lives in memory only: a password written here is known for the rest
// of the session and gone at quit. It stands in where no keychain is available (no Secret
// Service running, builds without the keychain library) and in tests.
#include "prefs/PasswordStore.h"

#include <QtCore/QHash>

class MemoryPasswordStore : public PasswordStore {
public:
    std::optional<QString> readPassword(const QString &key) override;
    bool writePassword(const QString &key, const QString &password) override;
    bool deletePassword(const QString &key) override;

    // The entries, for tests that check what reached the store.
    const QHash<QString, QString> &entries() const { return entries_; }

private:
    QHash<QString, QString> entries_;
};
