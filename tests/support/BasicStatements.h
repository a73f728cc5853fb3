#pragma once
// The statements a code export file runs, read back as the REALbasic program would build them:
// each myrealdb.SQLExecute(...) argument evaluated from its string literals ("" a quote) joined
// by + with EndOfLine (LF here), Chr(n) (the character n in UTF-8) and ChrB(n) (the byte n).
// The bytes of each statement, so that tests run exactly what the program would hand SQLite.
#include <QtCore/QByteArray>
#include <QtCore/QList>

// Every statement of `code`; an argument that does not evaluate comes back as "<unreadable: ...>".
QList<QByteArray> basicStatements(const QByteArray &code);
