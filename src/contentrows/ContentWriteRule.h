#pragma once
// The Content page's write rule for the shown table, in one place: whether its rows may be
// written here (and the words that refuse it when not), how a write finds the row it reached,
// and whether what SQLite makes of a write can differ from what was sent, so that every door
// reads back what the file holds. A full-text index whose text lives in another table, or that
// keeps no text at all, is never written row by row: SQLite takes such a write without a word
// and the index no longer matches its text. The refusal names the table to edit instead.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "platform/sqlite/RecordSet.h"

class ContentWriteRule {
public:
    using Query = std::function<platform::RecordSetRef(const QString &)>;

    // Why no row of the table may be written here; empty when they may.
    QString refusal;
    // A virtual table (full-text, R*Tree, ...): SQLite refuses RETURNING on it, so a write reads
    // its row back by rowid.
    bool isVirtual = false;
    // A constraint resolves its conflicts by REPLACE: a write may delete other rows, which no
    // change count tells.
    bool replaces = false;
    // A constraint resolves its conflicts by IGNORE: SQLite may skip a write without a word.
    bool ignores = false;
    // The table has triggers or generated columns: a written row may hold values nobody sent.
    bool rewritesRows = false;

    // The full-text indexes that read their text from this table and that no trigger of it
    // writes at all: a write leaves them unsound until they are rebuilt, which the doors that
    // write on a task warn of first. Whether a write left any index unsound (a trigger missing
    // for that kind of change) SQLite itself shows, in the write room.
    QStringList unkeptIndexes;

    // A written row may not hold exactly what was sent, or other rows may have gone: whatever
    // wrote it reads the rows back from the file.
    bool mayDiffer() const { return replaces || ignores || rewritesRows; }

    // The rule of `table` from its stored definition `createSql`; `query` reads the schema (its
    // triggers), `generatedColumns` whether it has any.
    static ContentWriteRule of(const QString &table, const QString &createSql, const Query &query,
                               bool generatedColumns);
    // The rule of `table` as the schema `query` reads stores it, generated columns not asked
    // for: for a write of every table of a file (Remove Gremlins), which reads back no row.
    static ContentWriteRule ofStored(const QString &table, const Query &query);
    // Empty when the rows of `table` (its stored definition `createSql`) may be written;
    // `query` tells whether the content table has triggers to keep the index right.
    static QString refusalOf(const QString &table, const QString &createSql, const Query &query);
    // The statement that rebuilds the full-text index `index` from its text.
    static QString rebuildStatement(const QString &index);
    // Whether a stored definition makes a virtual table (CREATE VIRTUAL TABLE, letter case ignored).
    static bool definitionIsVirtual(const QString &createSql);
    // Whether a stored definition resolves a constraint's conflicts by `resolution` (REPLACE,
    // IGNORE), comments left out.
    static bool definitionResolvesBy(const QString &createSql, const QString &resolution);
};
