#pragma once
// The one room every write the program makes to a local SQLite file passes through. Its doors:
// the Content page's cell edit, paste, "+", "-" and Delete Selected, Duplicate, Set Global Value
// (all rows and selected rows), Delete All and the single-record view; the cell text editor;
// Remove Gremlins (on a connection of its own, the room's savepoint its transaction); the CSV
// import into an existing table and the SQL Query page's statements (recorded only: they keep
// their own transactions); and the structure changes that copy rows: the table rebuilds of a
// field added, changed, dropped or moved and of a foreign key added or dropped (recorded only,
// inside the rebuild's own savepoint: schema/RecordedRebuild), and the Structure page's
// Duplicate of a table with its rows (in the room's savepoint: structure/TableDuplicate). Each
// door builds its statement and shows the outcome; the room runs the write inside a SAVEPOINT
// with SQLite's pre-update hook set, so that what SQLite changed (the rows of other tables a
// trigger or a foreign-key action wrote, the rows a REPLACE deleted, the rows an IGNORE skipped,
// a transaction a conflict clause ended) is read from SQLite itself, never from the schema's
// text. Where the door must ask first, it undoes the write (back to the savepoint), asks with
// SQLite's own figures and writes again on Yes. Once kept, the file's change notice names every
// table whose rows changed, so that every window showing one of them shows the file.
//
// A server connection and an encrypted file (whose handle belongs to SQLCipher) have no such
// hook: there the room records nothing and runs no savepoint, and the doors keep their own
// ways. Used on the thread that runs the write; the record is that thread's.
#include "core/writeroom/KeyBlockingRows.h"
#include "core/writeroom/WriteRecord.h"

#include <QtCore/QString>

#include <cstddef>
#include <functional>
#include <vector>

class SuperDatabaseClass;
struct sqlite3;

class WriteRoom {
public:
    // How a door's write runs: in a savepoint of its own (the program's statements), or only
    // recorded (the user's statements of the SQL page, whose own BEGIN, COMMIT, SAVEPOINT or
    // ROLLBACK must meet no savepoint of the program's).
    enum class Way { Savepoint, RecordOnly };
    // A write of `db`'s file whose shown table is `shownTable` (as SQLite names it; its row ids
    // are kept); `sender` is who the change notice comes from.
    WriteRoom(SuperDatabaseClass &db, const QString &shownTable, const void *sender, Way way = Way::Savepoint);
    // A write on a connection of the door's own to the plain file at `path` (no window and no
    // transaction rule: the savepoint is the transaction when none is open); the record keeps
    // up to `bound` row ids of each table.
    WriteRoom(sqlite3 *handle, const QString &path, const void *sender, size_t bound);
    // A room left without keep() or undo() undoes its write.
    ~WriteRoom();
    WriteRoom(const WriteRoom &) = delete;
    WriteRoom &operator=(const WriteRoom &) = delete;

    // Opens the savepoint and sets the hook. False when SQLite refused the savepoint (the door
    // then writes without the room, as on a server); true with nothing opened where the room
    // records nothing.
    bool open();
    // Whether the write runs under the hook (a local, plain file).
    bool recording() const { return handle != nullptr; }
    // Right after the write's statement: the hook is taken off, and the record gets the rows
    // the statement itself changed and whether SQLite ended the transaction it ran in.
    void written();
    // After written(), the savepoint still open: the full-text indexes that read their text from
    // a table the write changed and that SQLite left out of step with it (no trigger wrote them,
    // and their own check finds them unsound). Empty where the room records nothing.
    QStringList indexesLeftStale();
    // After a write SQLite refused for a foreign key, the savepoint still open: the rows that hold
    // it back. `writeAgain` makes the same write again (true when SQLite took it), with the keys
    // checked only at its end (RESTRICT keys too, which SQLite then checks there as well); it is
    // taken back at once. Empty where the room records nothing or SQLite refuses it even so.
    std::vector<KeyBlockingRows> rowsBlockingKeys(const std::function<bool()> &writeAgain);
    // Takes back what the write did (to the savepoint), to ask first or after a failure.
    void undo();
    // Keeps the write: the savepoint is released and the file's change notice sent. False
    // when SQLite refused the release (a deferred foreign key failing as the savepoint ends the
    // transaction): then the write is taken back, and `failure` says why.
    bool keep();
    QString failure;

    WriteRecord &record() { return record_; }
    const WriteRecord &record() const { return record_; }

private:
    bool exec(const char *sql);
    void withHandle(const std::function<void(sqlite3 *)> &work);
    bool openSavepoint();
    void markShadowTables();
    void notify();

    SuperDatabaseClass *db = nullptr; // null on a connection of the door's own
    sqlite3 *own = nullptr;
    QString path; // the own connection's file
    const void *sender;
    Way way;
    WriteRecord record_;
    QByteArray shownName;
    sqlite3 *handle = nullptr;
    bool opened = false;
    bool ended = false;
    bool wasInTransaction = false;
    bool hooked = false;
    bool beganImmediate = false;
};
