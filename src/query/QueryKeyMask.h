#pragma once
// The statements typed on the SQL Query page that carry an encryption key: ATTACH ... KEY,
// PRAGMA key, rekey, hexkey, hexrekey, textkey and textrekey (with or without a schema), and
// sqlcipher_export with more than its target. What the history keeps of such a text (and what
// reaches the preferences file) has each key replaced by a mark that is no SQL, so running the
// kept entry again fails at once instead of keying a file with the mark.
#include <QtCore/QString>

namespace QueryKeyMask {

// What stands in a kept text where a key was.
QString mark();

// `sql` with every key a statement of it carries replaced by the mark; any other text, string
// or comment is kept as it is.
QString masked(const QString &sql);

// True when `sql` carries a key in one of its statements.
bool carriesKey(const QString &sql);

} // namespace QueryKeyMask
