#pragma once
// What the Structure page's actions may do to a virtual table (full-text, R*Tree, other
// modules) and to the shadow tables its module keeps for it. A virtual table's fields are its
// module's arguments, not column definitions: they cannot be changed, added, dropped, moved or
// indexed, and the table cannot be copied as a table; it can be renamed and deleted. A shadow
// table is the module's own storage: no action may touch it on its own. Each refusal says
// plainly what the table is and what it allows, instead of the rebuild's or SQLite's words.
#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

class VirtualTableRule {
public:
    enum class Action { ChangeFields, Duplicate, Index, Rename, Drop };

    // What the table is: its module for a virtual table, its owner's for a shadow table.
    struct Kind {
        QString module; // "fts5", "rtree", ...; empty for an ordinary table
        QString owner;  // the virtual table a shadow table belongs to; empty otherwise
        bool isVirtual() const { return !module.isEmpty() && owner.isEmpty(); }
        bool isShadow() const { return !owner.isEmpty(); }
    };
    static Kind of(SuperDatabaseClass &db, const QString &table);

    // The message that refuses `action` on `table`; empty when the action is allowed.
    static QString refusal(const Kind &kind, const QString &table, Action action);
    // "a full-text (FTS5) table", "an R*Tree table", "a virtual table of the module csv".
    static QString described(const QString &module);
    // The module named after USING in a CREATE VIRTUAL TABLE text, lower case; empty for others.
    static QString moduleOf(const QString &sql);
    // What the table list says beside each virtual and shadow table of `db` (other tables have
    // no entry): "full-text FTS5", "part of notes_fts". Two queries for the whole file.
    struct Marks {
        QHash<QString, QString> text;  // table name -> mark
        QHash<QString, QString> owner; // shadow table -> its virtual table
    };
    static Marks marksOf(SuperDatabaseClass &db);
    // How a table list or chooser shows `name`: with its mark after it ("notes_fts  \u2014
    // full-text FTS5"), and how far a shadow table stands in under its virtual table.
    static QString markedName(const Marks &marks, const QString &name);
    static int indentOf(const Marks &marks, const QString &name) { return marks.owner.contains(name) ? 12 : 0; }
    // Shows the refusal of `action` on `table` of `db` and answers true; false when allowed.
    static bool refused(SuperDatabaseClass &db, const QString &table, Action action);
    // The refusal of `action` on `table` as `db` tells it; empty when allowed. Reads only, so
    // that it may run on the window's read task.
    static QString refusalIn(SuperDatabaseClass &db, const QString &table, Action action);
    // Shows `refusal` with a beep and answers true; false (nothing shown) when it is empty.
    static bool tell(const QString &refusal);
    // Reads whether `action` on `table` is refused (a server's reply awaited on the read task),
    // then on the UI thread tells the refusal or runs `allowed`.
    static void unlessRefused(MainWindowBase &window, const QString &table, Action action,
                              std::function<void(MainWindowBase &)> allowed);
};
