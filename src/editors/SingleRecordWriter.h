#pragma once
// Writes the changed columns of one row, found by the content page's row identity, in one
// UPDATE statement (atomic by itself). On a plain local file the values and the identity are
// bound parameters; on an encrypted file or a server connection, whose handles take statement
// text only, they are written as literals (a row id only as the digits of a 64-bit integer). Either way the statement runs on the window's active handle itself, outside the
// facade's implicit-transaction rule, and joins a transaction the user has open.
//
// On a local file the UPDATE returns the identity the row has after it, so an edited key (a
// new row id, a changed primary key) moves the form to the row it wrote.
#include "platform/sqlite/DatabaseValue.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

class MainWindowBase;
namespace platform {
class Database;
}

namespace SingleRecordWriter {

struct Outcome {
    // Declined: the user, asked about the other rows it changes, held the write back.
    enum Kind { Written, NoSuchRow, Failed, Declined };
    Kind kind = Failed;
    QString message; // the database's message when the write failed
    // The refusal in the user's words where the write found them itself (the rows that hold a
    // key back); empty: they are read from `message`.
    QString refusalWords;
    // The identity cell's bytes after the write ("" when the connection does not report it).
    QByteArray identity;
};

using Assignments = std::vector<std::pair<QString, platform::DatabaseValue>>;

// `assignments`: column name and the value to write. `identityExpression` and `idText` are the
// content page's row identity and the row's value of it; `identitySelect` what the content
// statement selects as that identity.
Outcome write(MainWindowBase &window, const QString &table, const Assignments &assignments,
              const QString &identityExpression, const QString &idText, const QString &identitySelect);

// The same write on a server connection `server`, touching nothing else: what `write` runs
// there, for a task that has only the connection (a cut reply leaves its error on `server`).
Outcome writeOnServer(platform::Database &server, const QString &table, const Assignments &assignments,
                      const QString &identityExpression, const QString &idText);

} // namespace SingleRecordWriter
