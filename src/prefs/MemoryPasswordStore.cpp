#include "prefs/MemoryPasswordStore.h"

std::optional<QString> MemoryPasswordStore::readPassword(const QString &key)
{
    auto it = entries_.constFind(key);
    if (it == entries_.constEnd())
        return std::nullopt;
    return *it;
}

bool MemoryPasswordStore::writePassword(const QString &key, const QString &password)
{
    entries_.insert(key, password);
    return true;
}

bool MemoryPasswordStore::deletePassword(const QString &key)
{
    entries_.remove(key);
    return true;
}
