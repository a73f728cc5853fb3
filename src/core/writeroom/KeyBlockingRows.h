#pragma once
// The rows that hold back a write SQLite refused for a foreign key, asked of SQLite itself
// inside the write's savepoint: the rows `PRAGMA foreign_key_check` reports once the very write
// is made again with the keys checked only at its end (`defer_foreign_keys`), less those that
// pointed to no row already. A child whose key cascades or is set anew follows the write and is
// never among them; a RESTRICT key is checked at the end too while keys are deferred.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

struct sqlite3;

struct KeyBlockingRows {
    QString table;      // the table whose rows block
    QString parent;     // the table its key points to
    QString key;        // its key's columns, "a, b"
    QStringList rowids; // by row id, up to a bound (none for a table without row ids)
    int64_t count = 0;  // all of them

    // Per table, key and parent, the rows that point to no row of the parent now, on `handle`.
    static std::vector<KeyBlockingRows> pointingNowhere(sqlite3 *handle);
    // Those of `now` that are not in `before`.
    static std::vector<KeyBlockingRows> added(const std::vector<KeyBlockingRows> &before,
                                              const std::vector<KeyBlockingRows> &now);
};
