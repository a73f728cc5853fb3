#pragma once
// Builds the content grid's column model for one table from the table's definition: a new
// field schema with one field record per grid column (behind the empty entry 0), one column
// descriptor per grid column, the column count and kinds, whether the grid leads with a
// row-id column, the primary-key columns and how a row is identified (RowIdentity.h).
//
// It works on the grid and a query function only (no window), so the window's operation and
// the tests share it. The window adds what belongs to its controls: popups, widths, headings,
// the scroll bar and the error box. The reads (read) touch no grid, so that they can run on a
// task thread while the grid waits for them; build then applies them on the UI thread.
//
//   read --> build --no table information--> early end: every column state of the grid emptied
//                  --columns read----------> built: model, count, kinds and headings agree
#include "content/RowIdentity.h"
#include "contentrows/ContentWriteRule.h"
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class listboxcanvasClass;
class SQLiteDatabaseClass;

class ContentColumnModel {
public:
    // Runs one statement and gives its record set, or null when it failed.
    using Query = std::function<platform::RecordSetRef(const QString &)>;

    enum class Outcome { Built, QueryFailed, NoColumns };

    struct Result {
        Outcome outcome = Outcome::NoColumns;
        bool weneedtherowid = false;
        ContentWriteRule writeRule; // what may be written, how, and what is read back after
        QString contentprimkeyname; // key column names in grid order, joined by ","
        QString contentprimcolumn;  // their grid column numbers, joined by ","
        QStringList headings;       // one per grid column
        QStringList types;          // each column's type word (the field popup's tags)
        RowIdentity::Identity identity;
    };

    // One row of the table information.
    struct Column {
        QString name;
        QString declaredType;
        bool notNull = false;
        QString defaultValue;
        int64_t keyPosition = 0;
        bool generated = false; // computed by SQLite (GENERATED ALWAYS AS ...), never written here
    };

    // What the reads of one table found: its columns, how a row is found, whether the grid
    // leads with a row-id column and the table's write rule.
    struct Reads {
        Outcome outcome = Outcome::QueryFailed; // Built: the columns were read
        std::vector<Column> columns;
        RowIdentity::Identity identity;
        bool weneedtherowid = false;
        ContentWriteRule writeRule;
    };

    // Reads what the model of `table` is built from; any thread, with a query of that thread.
    // `previousNeedRowid` stands when the stored definition cannot be read.
    static Reads read(const QString &table, const Query &query, bool previousNeedRowid);
    // Builds the model of `table` into `grid` from what read() found; UI thread.
    static Result build(listboxcanvasClass &grid, const QString &table, const Reads &reads,
                        const std::shared_ptr<SQLiteDatabaseClass> &database);

    // Reads and builds the model of `table` into `grid`. `database` is the local database (null on a
    // server connection); `previousNeedRowid` stands when the stored definition cannot be
    // read. Hidden flags of the grid's columns are kept by column name while the grid's
    // columns are limited, so a rebuild after a structure change keeps the user's choice.
    static Result build(listboxcanvasClass &grid, const QString &table, const Query &query,
                        const std::shared_ptr<SQLiteDatabaseClass> &database, bool previousNeedRowid);

    // Whether a table shows a leading row-id column: its stored definition, from its first
    // "(" on, names neither "integer" nor "PRIMARY KEY" (letter case ignored).
    static bool definitionNeedsRowid(const QString &createSql);

    // Leaves the grid with no columns: no count, kinds, headings, widths, descriptors or rows.
    static void clearColumns(listboxcanvasClass &grid);
};
