#pragma once
// A table's copy under a new name, with its indexes and, when asked, its rows and AUTOINCREMENT
// counter; run on a task on the window's facade. On a local file the copy runs in the write
// room (core/writeroom/WriteRoom): its savepoint holds the whole copy, all or nothing, and what
// SQLite wrote besides the copied rows is read from SQLite's own record and told. (As SQLite
// reads a schema, no trigger can wait in the file for the new name, and a TEMP trigger of this
// connection on it, left by a table another connection dropped, stays aside until the schema is
// read again: the record holds the copy's rows and its AUTOINCREMENT counter.) Once kept, every
// window on the file hears of the new table and of every table whose rows changed. A server has
// no such record: there the copy runs in a savepoint of its own, as it always has.
#include <QtCore/QString>

class SuperDatabaseClass;

class TableDuplicate {
public:
    struct Outcome {
        QString failure;     // as the user is told it; empty when the copy was made
        QString othersWords; // what SQLite changed besides the copy, in its figures; empty: nothing
    };
    // `create` makes the table `newName` as `oldName` is made. The schema's notice comes from
    // `window` (which lists the copy itself once made), the rows' from `rowsSender`, so that the
    // window's own grid follows rows SQLite changed besides the copy.
    static Outcome run(SuperDatabaseClass &db, const QString &create, const QString &oldName, const QString &newName,
                       bool withRows, const void *window, const void *rowsSender);
};
