#pragma once
// The text side of running the SQL Query page's batch: splitting the user's text into
// statements, recognising each statement's command word and checking a split batch before
// anything is sent. Pure functions of text; the batch runner task uses them.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace QueryBatch {

// What a statement does as the batch runner sees it.
enum class StatementKind { Execute, Query, Unknown };

// The statements of a batch, in order and numbered from 1 by position (empty pieces count).
struct SplitBatch {
    QStringList statements;
    // True when the text was cut at "semicolon + line end"; a batch without such a pair is one
    // untrimmed statement and is not checked before it runs.
    bool wasSplit = false;
};

// Line ends become LF, then the text is cut at every ";" followed by a line end; each piece
// is trimmed. The cut knows no SQL (a ";" at a line end inside a literal cuts there too).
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
