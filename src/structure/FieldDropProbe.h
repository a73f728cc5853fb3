#pragma once
// What stops a field's drop, as SQLite itself judges it (FieldDropTrial): the drop is tried where
// it changes nothing of the file, and each view or trigger SQLite's refusal names is taken out of
// the way so that the next try names the next one; a virtual table that can no longer read what
// it keeps once the field is gone (an external-content full-text table) is named too.
//
// The trial runs on an empty copy of the file's schema (EmptySchemaCopy), where SQLite gives the
// same refusals with no row to rewrite, so the probe costs what the schema costs whatever the
// table holds, and the interface thread that asks the question never waits on the rows. Where no
// copy can stand for the file, it runs on the file itself, inside a savepoint that is always
// rolled back: that is as exact, and costs a rewrite of every row of the table.
// A local file only: a server's savepoint is not trusted to roll back a schema change.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class SuperDatabaseClass;

class FieldDropProbe {
public:
    struct Blocker {
        QString kind; // "view", "table" or "trigger"
        QString name;
    };

    static std::vector<Blocker> blockers(SuperDatabaseClass &db, const QString &table, const QString &field,
                                         const QStringList &indexes);
    // The trial on the file itself, whatever copy could be made.
    static std::vector<Blocker> blockersInPlace(SuperDatabaseClass &db, const QString &table, const QString &field,
                                                const QStringList &indexes);

    // "The view v, the table idx and the triggers a, b use it"; empty for none.
    static QString usePhrase(const std::vector<Blocker> &blockers);
};
