#pragma once
// One content row's UPDATE or INSERT, run so that it tells which row it reached: on a local
// file the statement returns the identity the row has after it (an edited key moves the row),
// and a write that reached no row gives nothing. SQLite refuses RETURNING on virtual tables
// (full-text, R*Tree, ...): there the row is read back by its rowid after the write. A server
// connection reports no rows back: a write that ran there gives an empty cell. A write that
// changed rows besides its own (a trigger, a cascade, a REPLACE) has the shown rows read again.
#include "sqltext/BoundStatement.h"
#include "grid/GridCell.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class MainWindowBase;
class SuperDatabaseClass;
class WriteRoom;
namespace platform {
class DatabaseField;
}

namespace RowWriting {

// Runs `statement` (an UPDATE or INSERT of the shown table `sqlTable`) on the window's
// connection. `updatedId` is the identity an UPDATE addresses (nothing for an INSERT). The
// caller reads the connection's error first: nothing comes back from a failed write either.
std::optional<GridCell> writeReturningIdentity(MainWindowBase &window, BoundStatement statement,
                                               const QString &sqlTable,
                                               const std::optional<platform::DatabaseValue> &updatedId = {});

// One row's write as every door of the Content page sends it.
struct WriteRequest {
    BoundStatement statement;                         // the UPDATE or INSERT
    QString sqlTable;                                 // the shown table, as SQL names it
    QString shownTable;                               // as the chooser names it, for the words of a refusal
    std::optional<platform::DatabaseValue> updatedId; // the identity an UPDATE addresses
    // Where the write changes rows besides its own (a cascade, a trigger's update or delete of
    // other rows), the user is asked first with SQLite's figures, the write taken back meanwhile.
    bool askAboutOthers = false;
};
// What a row's write left for the interface thread: the failure of the BEGIN a window in
// manual-commit mode owes first, or of the write itself, and the identity the row has after it.
struct Written {
    int64_t code = 0;
    QString message;
    bool beginFailed = false;
    // The refusal (a lock, a trigger's RAISE, a foreign key) can be met by the user's hand: what
    // was typed stays in its row. Read on a local file right after the write.
    bool keepsTyped = false;
    // A server's foreign-key refusal in the user's words, asked on the task; empty for another.
    QString foreignKeyWords;
    std::optional<GridCell> identity;
    // The user, asked about the other rows it changes, held the write back: nothing was written.
    bool declined = false;
    // The refusal came from a conflict rule (ON CONFLICT ROLLBACK) that made SQLite end the
    // open transaction and undo its changes.
    bool transactionEnded = false;
    bool failed() const { return code != 0; }
};
// What a server's task reads right after the write, before the interface thread hears of it
// (the row read back), so that what the write made of the row shows with its outcome.
using AfterOnServer = std::function<void(SuperDatabaseClass &, const Written &)>;
// The write, BEGIN first where due, then `then` with what it left. On a local file it runs at
// once, as writeReturningIdentity with its before and after; on a server it is a FacadeStep,
// whose task runs `after` too, and `then` runs once the server has answered.
void write(MainWindowBase &window, WriteRequest request, AfterOnServer after,
           std::function<void(const Written &)> then);

// The rows the connection's statements have changed so far (SQLite's total_changes(), which
// counts what triggers and foreign-key actions change too); nothing where it can not be read.
std::optional<int64_t> totalChanges(SuperDatabaseClass &db);
// After a write of one row that succeeded: when it changed more rows than that one (counted
// from `before`, the total before it) or the shown table resolves conflicts by REPLACE, which
// no count tells, the Content page reads its shown rows again.
void rereadIfOthersChanged(MainWindowBase &window, const std::optional<int64_t> &before);

// Tells the user that a write of one row reached none: where the table resolves conflicts by
// IGNORE, that the value collides with another row's and SQLite skipped the write; else that
// the row is gone from its table.
void reportUnwritten(MainWindowBase &window);
// The first of those words, for a new row kept with its cause.
QString unwrittenWords(MainWindowBase &window);
// What SQLite made of a write besides what was sent, in the user's words: the rows it skipped
// under the table's ON CONFLICT IGNORE rule and the rows it deleted under ON CONFLICT REPLACE;
// empty when neither.
QString conflictWords(int64_t skipped, int64_t deleted);
// The rows `sqlTable` holds; nothing where they can not be counted.
std::optional<int64_t> rowCount(SuperDatabaseClass &db, const QString &sqlTable);

// What every door to a write reads before it writes, and what it does once SQLite has written
// (the write succeeded): the rows a REPLACE deleted told, and the shown rows read again when
// the write changed more than its own rows. `added` is the rows the write itself added.
// A write that leaves full-text indexes out of step with their text is taken back and written
// again after a warning, which offers to rebuild them once written (askAboutStaleIndexes).
struct Before {
    std::optional<int64_t> changes; // total_changes()
    std::optional<int64_t> rows;    // the table's rows, where a REPLACE may delete some
    QStringList rebuild;            // the indexes the user asked to have rebuilt after the write
    bool indexesAsked = false;      // the user was asked about the indexes the write leaves unsound
};
Before beforeWrite(MainWindowBase &window, const QString &sqlTable);
void afterWrite(MainWindowBase &window, const QString &sqlTable, const Before &before, int64_t added);

// The full-text indexes `indexes` read the text of a table that no trigger of it keeps them
// right with: before a write of that table (on the interface thread) the user hears that the
// write leaves them unsound, and is asked whether they are to be rebuilt once it is written. The
// indexes to rebuild; none when there are none or the user says no. `table` names the table in
// the question; empty: the shown one, "this table". Every door of the Content page (the single
// rows through askAboutStaleIndexes, the bulk writes on their tasks) and Remove Gremlins ask here.
QStringList askToRebuild(const QStringList &indexes, const QString &table = {});
// The shown table's, as its write rule names them.
QStringList askToRebuild(MainWindowBase &window);
// After a write in `room` that succeeded, the savepoint still open: where SQLite left full-text
// indexes out of step with their text (a trigger missing for this kind of change) and the user
// was not yet asked about them, the write is taken back and the user asked whether to rebuild
// them once it is written (into `before.rebuild`). True when the door is to write again.
bool askAboutStaleIndexes(WriteRoom &room, Before &before, const QString &table = {});
// The same for a door whose write runs on its task, where no question can wait: the indexes
// SQLite left out of step with their text that are not among `asked` (those the user chose to
// rebuild) are rebuilt inside the savepoint, so that the change is kept with sound indexes. What
// to tell the user of it afterwards; empty when there were none.
QString rebuildLeftStale(SuperDatabaseClass &db, WriteRoom &room, const QStringList &asked);
// The indexes rebuilt on `db`, on any thread, once the write is done; the failure in the user's
// words, empty when every one was rebuilt.
QString rebuildIndexes(SuperDatabaseClass &db, const QStringList &indexes);
// The failure told, on the interface thread, when there is one.
void tellRebuildFailure(const QString &failure);

// A refused write of `table` in the user's words, for a door whose write may have been refused
// for a foreign key: the rows SQLite finds holding the very write back (`writeAgain` makes it
// again inside `room`'s savepoint, true when SQLite took it), else the tables' links.
QString refusalWords(SuperDatabaseClass &db, WriteRoom &room, const QString &table, const QString &message,
                     const QString &lockHolder, const std::function<bool()> &writeAgain);

// The question asked before a write whose record shows other rows changing with it (`others`:
// the write room's words for them).
QString othersQuestion(const QString &others);

// A row's identity as the grid keeps it (the content load's form): an integer in its own type, so
// that its text is its digits in every display encoding; any other value its bytes.
GridCell identityCell(const platform::DatabaseField &identity);

} // namespace RowWriting
