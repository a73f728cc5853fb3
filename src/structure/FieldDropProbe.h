#pragma once
// What stops a field's drop, as SQLite itself judges it: the drop is made inside a savepoint
// that is always rolled back (SQLite's own ALTER TABLE ... DROP COLUMN, after the indexes that go
// with the field), and each view or trigger SQLite's refusal names is taken out of the way in
// that savepoint so that the next try names the next one; a virtual table that can no longer
// read what it keeps once the field is gone (an external-content full-text table) is named too.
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

    // "The view v, the table idx and the triggers a, b use it"; empty for none.
    static QString usePhrase(const std::vector<Blocker> &blockers);
};
