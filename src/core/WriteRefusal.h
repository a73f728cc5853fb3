#pragma once
// What a refused write is told as: SQLite's own words, followed by the cause in the user's
// words where SQLite's alone do not say it (a function only the file's own application has,
// another program's lock or another window's transaction, a read-only file, a full disk, the tables a foreign key links), and
// that nothing was changed.
#include "core/writeroom/KeyBlockingRows.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class SuperDatabaseClass;

namespace WriteRefusal {

// The tables linked with one table by foreign keys: those that refer to it, those it refers to.
struct ForeignKeyLinks {
    QStringList referring;
    QStringList referredTo;
};

// Where the refused write went: a local file, or a server's database (whose lock, held by no
// window of this program, is another client's).
enum class Where { File, Server };

// SQLite's message `message` of a refused write of `table`, with the cause added where one is
// known; `links` names the tables behind a foreign-key refusal, `lockHolder` the name (TransactionHolder) of the
// window of this program whose open transaction holds the lock (empty: another program's, or on
// a server another connection's).
QString explained(const QString &message, const QString &table = QString(), const ForeignKeyLinks &links = {},
                  const QString &lockHolder = QString(), Where where = Where::File);

// The same, the links read from the connection when SQLite refused a foreign key, and where
// the write went taken from the connection.
QString explainedFor(SuperDatabaseClass &db, const QString &table, const QString &message,
                     const QString &lockHolder = QString());

// The same for a foreign-key refusal whose blocking rows SQLite named for the very write
// (WriteRoom::rowsBlockingKeys): each table that refers to `table` with the rows that hold the
// write back, "The table address (rows 1, 2 and 3 by city_id) refers to city by a foreign key.",
// and the tables a row of `table` would point to no row of.
QString explainedWith(const QString &message, const QString &table, const std::vector<KeyBlockingRows> &blocking);

// Whether SQLite's message is a foreign-key refusal; a lock's.
bool isForeignKeyRefusal(const QString &message);
bool isLockRefusal(const QString &message);

} // namespace WriteRefusal
