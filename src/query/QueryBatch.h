#pragma once
// The text side of running the SQL Query page's batch: splitting the user's text into
// statements, recognising each statement's command word and checking a split batch before
// anything is sent. Pure functions of text; the batch runner task uses them.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace QueryBatch {

// What a statement does as the batch runner sees it.
enum class StatementKind { Execute, Query, Unknown };

// The statements of a batch, in order and numbered from 1 by position (blank pieces count).
struct SplitBatch {
    QStringList statements;
    // True when the batch holds more than one statement; a batch of one statement is not
    // checked before it runs (SQLite itself judges it).
    bool wasSplit = false;
};

// The batch cut where SQLite says each statement is complete (the shared splitter), whatever
// the line ends; each piece is trimmed, and a piece holding only blanks, comments or ";" is "".
SplitBatch split(const QString &batch);

// True when the statement begins with one of the command words: the writing words compared
// with the start of the trimmed statement, "Select" and "PRAGMA" with its first six characters.
bool commandisvalid(const QString &statement);

// Execute when the trimmed statement begins with a writing or transaction word; Query when it
// holds "Select" or "PRAGMA" anywhere; Unknown otherwise.
StatementKind kindOf(const QString &statement);

// True for the words that open a transaction in manual-commit mode (Update ... VACUUM); false
// for COMMIT, ROLLBACK, END and BEGIN, which are not sent while no transaction is open.
bool opensTransaction(const QString &statement);

// The refusal of a split batch before anything runs, or "" when it may run: more than one
// SELECT/PRAGMA piece, the number of the first non-empty piece without a command word, or a
// statement after the query statement (which ends the batch).
QString refusal(const SplitBatch &batch);

} // namespace QueryBatch
