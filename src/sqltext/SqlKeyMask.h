#pragma once
// The one rule for SQL text that may carry an encryption key, for every place that keeps such a
// text (the query history, the favourites, the preferences file, error texts). A statement
// carries a key when SQLite reads it as one: PRAGMA key, rekey, hexkey, hexrekey, textkey or
// textrekey however the name is quoted (with or without a schema, after EXPLAIN), ATTACH ... KEY,
// and sqlcipher_export with more than its target. The tokens decide, read by SQLite's rules; where
// SQLite can prepare a statement, its authorizer is asked too, and a statement it reads as a key
// that the tokens missed is kept as the mark alone. What is kept has each key replaced by a mark
// that is no SQL, so running the kept text again fails at once instead of keying a file with it.
#include <QtCore/QString>

namespace SqlKeyMask {

// What stands in a kept text where a key was.
QString mark();

// `sql` with every key a statement of it carries replaced by the mark; any other text, string or
// comment is kept as it is.
QString masked(const QString &sql);

// True when `sql` carries a key in one of its statements.
bool carriesKey(const QString &sql);

// `message` (an error text about `sql`) with every key of `sql` in it replaced by the mark.
QString maskedMessage(const QString &message, const QString &sql);

// The tokens' reading alone, without SQLite's authorizer (the fuzz target checks it against the
// authorizer).
bool tokensCarryKey(const QString &sql);

// The tokens' reading of one statement: what it is as far as keys go.
enum class Reading { Other, KeyPragma, Attach, NotPrepared };
Reading tokensRead(const QString &statement);

// SQLite's reading of one statement, by its authorizer on a scratch in-memory connection: a key
// pragma, an ATTACH, another statement, or one SQLite cannot prepare here. Nothing is run.
Reading engineReads(const QString &statement);

} // namespace SqlKeyMask
