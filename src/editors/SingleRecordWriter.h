#pragma once
// Writes the changed columns of one row, found by the content page's row identity, in one
// UPDATE statement (atomic by itself). On a plain local file the values and the identity are
// bound parameters; on an encrypted file or a server connection, whose handles take statement
// text only, they are written as literals (a row id only as the digits of a 64-bit integer). Either way the statement runs on the window's active handle itself, outside the
// facade's implicit-transaction rule, and joins a transaction the user has open.
#include <QtCore/QString>

#include <utility>
#include <vector>

class MainWindowBase;

namespace SingleRecordWriter {

struct Outcome {
    enum Kind { Written, NoSuchRow, Failed };
    Kind kind = Failed;
    QString message; // the database's message when the write failed
};

// `assignments`: column name and the editor's whole text. `identityExpression` and `idText`
// are the content page's row identity and the row's value of it.
Outcome write(MainWindowBase &window, const QString &table, const std::vector<std::pair<QString, QString>> &assignments,
              const QString &identityExpression, const QString &idText);

} // namespace SingleRecordWriter
