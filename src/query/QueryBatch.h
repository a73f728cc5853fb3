#pragma once
// The text side of running the SQL Query page's batch: splitting the user's text into
// statements, and the batch rules applied to what each statement is. What a statement is comes
// from SQLite (the prepared statement, StatementTraits); only on a server connection, where
// nothing can be prepared here, is it read from the statement's words, erring on the side of
// "writes".
#include "platform/sqlite/StatementTraits.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace QueryBatch {

// The batch cut where SQLite says each statement is complete (the shared splitter), whatever
// the line ends; each statement without the blanks at its ends (a space character SQLite reads as
// part of a name, U+00A0 among them, stays), and pieces holding only blanks, comments or ";" left
// out, so that statement N is the Nth statement of the text.
QStringList split(const QString &batch);

// What a server is taken to do with the statement: rows for SELECT, VALUES, PRAGMA and EXPLAIN
// and for a WITH whose statement is a SELECT or VALUES (comments before any of them change
// nothing); every other statement is taken as one that writes.
platform::StatementTraits serverTraits(const QString &statement);

// The refusal of a batch before anything runs, or "" when it may run, from what each statement
// is (nothing where it is not known yet, such as a statement on a table the batch creates):
// more than one statement returning rows, or one returning rows before the last statement.
// `texts` are the statements themselves, for the words of the refusal.
QString refusal(const std::vector<std::optional<platform::StatementTraits>> &statements, const QStringList &texts);

// The refusal of a statement with a parameter, which nothing on the page gives a value (SQLite
// would run it with NULL there): it names the statement and the parameter.
QString unboundParameterRefusal(int number, const QString &parameter);

// True for SQLite's refusal of a statement's text itself (a syntax error, an unfinished
// statement), which no earlier statement of the batch can mend.
bool neverRuns(const QString &prepareError);

// The refusal for a statement returning rows that is not the batch's last, naming its kind
// (a SELECT, a PRAGMA, an INSERT … RETURNING).
QString rowsNotLastRefusal(const QString &statement);

// What a failure at statement `failed` of `total` left: the statements before it ran (kept
// pending in the open transaction when `pending`), the ones after it did not run. Empty for
// a batch of one statement.
QString afterFailure(int failed, int total, bool pending);

// True for SQLite's refusal of a statement only because a transaction is open (VACUUM, a change
// of the journal mode, the safety level or the temporary store, ATTACH, DETACH, BEGIN).
bool refusedInTransaction(const QString &error);

// What the message of such a refusal adds when the user's own transaction is open.
QString endTransactionFirstAdvice();

// What SQLite's words for a failed statement (number `number`, text `statement`) mean for the
// user, or "" where they say it already: who holds a locked file (the window of this program
// named `lockHolder` whose transaction is open on it, else another program, or `onServer`
// another connection to the server) and that the
// statement did not run; a read-only file or folder; a schema that a DETACH still needs in
// the open transaction; a function that only the file's views or triggers call.
QString plainWords(const QString &error, const QString &statement, int number, const QString &lockHolder,
                   bool onServer = false);

// What a refusal of the whole batch before it runs adds for a batch of `total` statements.
QString noneRan(int total);

} // namespace QueryBatch
