#pragma once
// What a refused COMMIT on a local file leaves behind, in the user's words: SQLite keeps the
// transaction open when a deferred foreign key fails at COMMIT, so the rows that block it are
// asked of SQLite itself (`PRAGMA foreign_key_check`, read inside that transaction) and named
// with their tables, and the user learns that nothing was committed and nothing lost.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform {
class Database;
}

enum class CommitNote { Always, OnlyWithRows };

// The sentences that follow the error of a COMMIT refused with its transaction still open on
// `db`: the rows whose keys point to no parent row, then the state of the transaction. With
// `OnlyWithRows`, empty when no row blocks the COMMIT.
QString commitRefusalNote(platform::Database &db, CommitNote when);

// "rows 3 and 4", "row 7", "rows 1, 2, 3 and 9 more", "2 rows" (a table without row ids): the
// `count` rows of one table, the first of them named by their row ids `rowids`.
QString blockingRowsPhrase(const QStringList &rowids, qint64 count);
