// Every structure change of the field grid (add, rename, type, default, Not Null, key, drop, reorder)
// run over CREATE statements from real schemas and today's SQLite features, as the Structure
// page makes them: the table's text after is the text before with only the changed part
// changed; the autoincrement counter, every other index, trigger and view stay; the file is sound
// and every view still runs.
#include "platform/sqlite/SQLiteDatabase.h"
#include "sqltext/CreateTableParser.h"
#include "structure/FieldReordering.h"
#include "structure/FieldRowCheck.h"
#include "structure/StructureText.h"
#include "support/QStringPrinting.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/DatabaseRebuildConnection.h"
#include "schema/TableRebuild.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Each value is a script that a test runs into a new file, picked by key with at(), which throws
// on an unknown key. Expected texts are matched character by character, so the odd spacing, line
// breaks and comments in these statements are part of the tests. The rows matter too: in notes
// five rows are inserted and those with id 4 and 5 deleted, so the counter stands at 5 while the
// highest id is 3. A rebuild that let the counter follow the copied rows would end at 3 and be
// noticed.
const std::map<QString, QString> kSchemas = {
    {QStringLiteral("autoincrement"),
     QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL DEFAULT '', qty INT);"
                    "INSERT INTO notes (body, qty) VALUES ('a', 1), ('b', 2), ('c', 3), ('d', 4), ('e', 5);"
                    "DELETE FROM notes WHERE id > 3;"
                    "CREATE VIEW note_bodies AS SELECT body FROM notes;")},
    {QStringLiteral("modern"),
     QStringLiteral("CREATE TABLE log(what TEXT);"
                    "CREATE TABLE items(\n"
                    "  id INTEGER PRIMARY KEY,\n"
                    "  name TEXT COLLATE NOCASE NOT NULL,\n"
                    "  code TEXT,\n"
                    "  price REAL CONSTRAINT price_positive CHECK (price >= 0),\n"
                    "  qty INTEGER DEFAULT (1 + 1),\n"
                    "  stamp TEXT DEFAULT CURRENT_TIMESTAMP,\n"
                    "  total REAL GENERATED ALWAYS AS (price * qty) VIRTUAL,\n"
                    "  note TEXT -- free text\n"
                    ") STRICT;\n"
                    "INSERT INTO items (id, name, code, price, qty, note) VALUES (1, 'pen', 'p1', 1.5, 2, 'blue'), "
                    "(2, 'ink', NULL, 4.0, 0, NULL);"
                    "CREATE INDEX idx_partial ON items(name) WHERE code IS NOT NULL;"
                    "CREATE INDEX idx_expr ON items(lower(code), qty * 2);"
                    "CREATE INDEX idx_name ON items(name);"
                    "CREATE VIEW priced AS SELECT name, price, total FROM items;"
                    "CREATE TRIGGER items_log AFTER INSERT ON items BEGIN INSERT INTO log VALUES (new.name); END;")},
    {QStringLiteral("without rowid"),
     QStringLiteral(
         "CREATE TABLE kv(k TEXT PRIMARY KEY, v BLOB, n INT CONSTRAINT n_small CHECK (n < 100)) WITHOUT ROWID;"
         "INSERT INTO kv VALUES ('a', x'00ff', 1), ('b', NULL, 2);"
         "CREATE UNIQUE INDEX kv_n ON kv(n);")},
    {QStringLiteral("chinook"),
     QStringLiteral("CREATE TABLE [Artist]\n(\n    [ArtistId] INTEGER  NOT NULL,\n    [Name] NVARCHAR(120),\n"
                    "    CONSTRAINT [PK_Artist] PRIMARY KEY  ([ArtistId])\n);\n"
                    "CREATE TABLE [Album]\n(\n    [AlbumId] INTEGER  NOT NULL,\n    [Title] NVARCHAR(160)  NOT NULL,\n"
                    "    [ArtistId] INTEGER  NOT NULL,\n    CONSTRAINT [PK_Album] PRIMARY KEY  ([AlbumId]),\n"
                    "    CONSTRAINT [FK_AlbumArtistId] FOREIGN KEY ([ArtistId]) REFERENCES [Artist] ([ArtistId]) \n"
                    "\t\tON DELETE NO ACTION ON UPDATE NO ACTION\n);\n"
                    "CREATE INDEX [IFK_AlbumArtistId] ON [Album] ([ArtistId]);\n"
                    "CREATE VIEW album_artists AS SELECT Album.Title, Artist.ArtistId FROM Album JOIN Artist "
                    "ON Album.ArtistId = Artist.ArtistId;\n"
                    "INSERT INTO Artist VALUES (1, 'AC/DC'), (2, 'Accept');\n"
                    "INSERT INTO Album VALUES (1, 'For Those About To Rock', 1), (2, 'Balls to the Wall', 2);\n")},
    // Comments before a table-level key clause.
    {QStringLiteral("commented"),
     QStringLiteral("CREATE TABLE link(a INTEGER NOT NULL, b INTEGER NOT NULL, note TEXT,\n"
                    "  -- the pair is the key\n  /* both */ PRIMARY KEY (a, b));"
                    "INSERT INTO link VALUES (1, 2, 'x'), (2, 2, NULL);")},
    // Triggers that name a field of the changed table's name without using it.
    {QStringLiteral("triggers"),
     QStringLiteral("CREATE TABLE tags(id INTEGER PRIMARY KEY, label TEXT, note TEXT UNIQUE);"
                    "CREATE TABLE memo(note TEXT);"
                    "INSERT INTO tags VALUES (1, 'red', 'warm'), (2, 'blue', NULL);"
                    "CREATE TRIGGER tags_memo AFTER INSERT ON tags BEGIN INSERT INTO memo(note) VALUES (new.label); "
                    "END;"
                    "CREATE TRIGGER memo_tags AFTER INSERT ON memo BEGIN UPDATE tags SET label = new.note; END;")},
    // Defaults whose text holds key words and comment marks.
    {QStringLiteral("quoted words"),
     QStringLiteral("CREATE TABLE codes(id INTEGER PRIMARY KEY, code TEXT DEFAULT 'x PRIMARY KEY', n INT);"
                    "CREATE TABLE pair(a TEXT DEFAULT 'x--y' NOT NULL, b INT NOT NULL /* part */, PRIMARY KEY (a, b));"
                    "INSERT INTO codes VALUES (1, 'p', 1), (2, 'q', 2);"
                    "INSERT INTO pair VALUES ('x', 1), ('y', 1);"
                    "CREATE TABLE named(a INT NOT NULL, b INT NOT NULL, c TEXT,\n"
                    "  CONSTRAINT \"key of named\" PRIMARY KEY (a, b));"
                    "INSERT INTO named VALUES (1, 1, 'u'), (1, 2, 'v');")},
};

// Add, Rename, Type and Default take their text from the case's value. NotNull and Key flip
// whatever the field has now, Drop needs just the field, and Reorder moves the field to the first
// place.
enum class Change { Add, Rename, Type, Default, NotNull, Key, Drop, Reorder };

// One change and the text it should leave. The cases are filled by position, so a new member
// belongs after the existing ones or every initializer below shifts. An empty value, from or to
// means the change has no use for it.
struct ChangeCase {
    const char *label;
    const char *schema;
    const char *table;
    Change change;
    const char *column; // the changed field (Add: the new field's name)
    const char *value;  // the new name, type or default
    // This must occur in the CREATE text, and QString::replace swaps each occurrence, so it has to
    // be long enough to match just the places that change. Renaming link.a therefore spells out
    // the whole stretch from the column to the key clause instead of giving a bare "a".
    const char *from;   // the expected text: the CREATE text with `from` replaced by `to`
    const char *to;
    // Bare index names, without type or text. They are taken out of the list of objects noted
    // before the change, so an index that goes without being named here fails the test.
    QStringList gone = {}; // indexes that go with a dropped field
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChangeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChangeCase &c, std::ostream *out) { *out << c.label; }

// Each test gets its own object and so its own file. The reading helpers go through SqlFixture
// with the path, while apply() makes its change over db, so what is compared afterwards is what
// reached the file and not the state of the changing connection.
class StructureChangeTable : public ::testing::TestWithParam<ChangeCase> {
protected:
    // Declared before path because members are initialized in order of declaration and path asks
    // dir for its value.
    TempDir dir;
    QString path = dir.path(QStringLiteral("schema.sqlite"));
    // Open only inside apply(), which connects, rebuilds and closes.
    platform::SQLiteDatabase db;

    // The name goes between quotes unescaped, so it must hold no apostrophe, and it must match the
    // case of the stored name. The type is not asked for, so a view or an index of that name would
    // be found as well.
    QString createText(const QString &name) const
    {
        return SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(name));
    }
    // Gives entries such as "index kv_n: CREATE UNIQUE INDEX kv_n ON kv(n)"; the test later cuts
    // them at the space and the colon. Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY
    // have a NULL sql and are left out. Sorting by name keeps the list equal when a rebuild
    // creates the objects again in another order.
    QStringList objects() const
    {
        return SqlFixture::column(
            path, QStringLiteral("SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM "
                                 "sqlite_master WHERE type <> 'table' AND sql IS NOT NULL ORDER BY name"));
    }

    // The field's row as the field grid shows it.
    FieldRowCells gridRow(const QString &table, const QString &column) const
    {
        // The text must parse and hold the column, since neither the optional nor the index is
        // checked before use.
        const TableDefinition definition = *CreateTableParser::parse(createText(table));
        const QString text = definition.items[size_t(definition.columnIndex(column))].text;
        const QString q = QStringLiteral("SELECT %1 FROM pragma_table_xinfo('%2') WHERE name = '%3'");
        // The grid has separate cells for the type and its length, so the declared type is split
        // before it goes into the row.
        const StructureText::DeclaredType type =
            StructureText::splitDeclaredType(SqlFixture::value(path, q.arg(QStringLiteral("type"), table, column)));
        // The default comes from the definition's own text, so it keeps its written form, such as
        // (1 + 1). A field without one shows the word NULL, not an empty cell.
        QString shownDefault = FieldRowCheck::writtenDefault(text).value_or(QStringLiteral("NULL"));
        // A generated column has its whole GENERATED clause in the default cell, in place of the
        // NULL set above.
        for (const QString &clause : CreateTableParser::columnClauses(text))
            if (clause.startsWith(QStringLiteral("GENERATED")))
                shownDefault = clause;
        // SQLite gives the field's place in the key, counted from 1, and 0 outside it. For link.b
        // that is 2, so the test is for "not 0" and the cell still becomes 1.
        const bool key = SqlFixture::value(path, q.arg(QStringLiteral("pk"), table, column)) != QStringLiteral("0");
        // The order is that of FieldRowCells: name, type, length, notnull, defaultvalue, prim,
        // ainc. The column name "notnull" is quoted in the query because NOTNULL is an operator in
        // SQLite. AUTOINCREMENT is searched for in upper case, as the schemas above write it.
        return {column,
                type.base,
                type.length,
                SqlFixture::value(path, q.arg(QStringLiteral("\"notnull\""), table, column)),
                shownDefault,
                key ? QStringLiteral("1") : QStringLiteral("0"),
                text.contains(QStringLiteral("AUTOINCREMENT")) ? QStringLiteral("1") : QStringLiteral("-1")};
    }
    QStringList gridKeys(const QString &table) const
    {
        // Ordered by place in the key and not by place in the table, because a key clause built
        // from this list must keep the order of its fields.
        return SqlFixture::column(
            path, QStringLiteral("SELECT name FROM pragma_table_xinfo('%1') WHERE pk > 0 ORDER BY pk").arg(table));
    }

    // The change made as the Structure page makes it; the rebuild's answer.
    QString apply(const ChangeCase &c)
    {
        // The answer is empty when the change went through; otherwise it is the message of the
        // connection or of the rebuild. The steps are to read the stored table, compose the new
        // body, describe the change in a plan and run that plan on a fresh connection.
        const QString table = QString::fromUtf8(c.table), column = QString::fromUtf8(c.column),
                      value = QString::fromUtf8(c.value);
        // Read from the file on each call, so the body is composed from the text as it is stored
        // at that moment.
        const TableDefinition definition = *CreateTableParser::parse(createText(table));
        const QStringList keys = gridKeys(table);
        // The body is left empty here, and each branch below must fill it before the plan runs.
        TableRebuildPlan plan{table, QString(), TableRebuildPlan::Copy::ByName};
        if (c.change == Change::Add) {
            // A new field carries just a name and a type: no length, no default, and neither NOT
            // NULL nor a place in the key.
            const FieldRowCells cells{
                column, value, {}, QStringLiteral("0"), {}, QStringLiteral("0"), QStringLiteral("0")};
            // Composed before the body because it is used twice: inside the new body and on its
            // own in the plan.
            plan.addedColumn = FieldRowCheck::definition(cells, FieldRowCheck::Path::Add, false);
            // The new definition belongs after the last column but before the table's own clauses.
            // For Album, "Year" lands between [ArtistId] and CONSTRAINT [PK_Album].
            plan.newBody = *FieldRowCheck::bodyWithField(definition, {}, plan.addedColumn, column, keys);
        } else if (c.change == Change::Drop) {
            // withoutField() gives nothing for an unknown field or for the last one left, so a
            // Drop case needs a field that exists in a table with at least one other.
            plan.newBody = *FieldReordering::withoutField(definition, column);
            plan.droppedColumn = column;
        } else if (c.change == Change::Reorder) {
            // inOrder() refuses a list that misses or repeats a column, so the full list is taken
            // and one name moved within it. For Title in Album, AlbumId, Title, ArtistId becomes
            // Title, AlbumId, ArtistId.
            QStringList order = definition.columnNames();
            order.move(order.indexOf(column), 0);
            plan.newBody = *FieldReordering::inOrder(definition, order);
        } else {
            // The row starts as the grid shows the stored field and then has one cell edited, so
            // anything else that differs in the result comes from composing the body. A new type
            // also empties the length cell, because the case's value is the whole type. Otherwise
            // NVARCHAR's old 160 would stay behind a new type.
            FieldRowCells cells = gridRow(table, column);
            if (c.change == Change::Rename)
                cells.name = value;
            else if (c.change == Change::Type)
                cells = {cells.name, value, {}, cells.notnull, cells.defaultvalue, cells.prim, cells.ainc};
            else if (c.change == Change::Default)
                cells.defaultvalue = value;
            else if (c.change == Change::NotNull)
                cells.notnull = cells.notnull == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1");
            // The keys were read under the old name. On a rename the list must carry the new one:
            // for link, a and b become left and b. For the other changes the name is replaced by
            // itself and the list stays as it was.
            QStringList newKeys = keys;
            newKeys.replaceInStrings(column, cells.name);
            if (c.change == Change::Key) {
                // The Prim cell ticked or unticked: the field joins the key or leaves it.
                cells.prim = keys.contains(column) ? QStringLiteral("0") : QStringLiteral("1");
                // The list has to agree with the prim cell just set. Adding code to the key of
                // codes turns id into id, code, which needs a table-level clause. Taking b out of
                // the key of pair leaves a alone, and its key moves into the column's definition.
                // A joining field goes last, so named ends with a, b, c.
                if (keys.contains(column))
                    newKeys.removeAll(column);
                else
                    newKeys << column;
            }
            // The old name finds the definition to replace, while the cells and the key list
            // already hold the new state.
            plan.newBody = *FieldRowCheck::bodyWithChangedField(definition, column, cells, newKeys);
            // Both names are set for each change of an existing field. They are equal unless it is
            // a rename.
            plan.renamedFrom = column;
            plan.renamedTo = cells.name;
            // Composes the same edit again from a definition the rebuild hands over. It looks the
            // field up by cells.name and not by column, so that definition must already carry the
            // new name. The cells and keys are captured by value, so the plan does not depend on
            // the locals of this block.
            plan.bodyFrom = [cells, newKeys](const TableDefinition &stored) {
                return FieldRowCheck::bodyWithChangedField(stored, cells.name, cells, newKeys);
            };
        }
        // Must be set before Connect(), which takes no path of its own.
        db.DatabaseFile = path;
        // Returned as the answer, so a failed connection shows its reason in the test's output and
        // is not mistaken for a success.
        if (!db.Connect())
            return db.ErrorMessage();
        // This setting belongs to the connection, so it comes after Connect(). With it on, SQLite
        // deletes a table's rows before dropping the table, which matters for Artist because rows
        // of Album refer to it. The rebuild has to cope with that.
        db.SQLExecute(QStringLiteral("PRAGMA foreign_keys=ON"));
        DatabaseRebuildConnection connection(db);
        // The answer is kept so that the connection can be closed before the caller reads the file
        // again.
        const QString answer = TableRebuild::run(connection, plan);
        db.Close();
        return answer;
    }
};

// Notes the table's text, counter, row count and other objects, makes the change, then compares
// each with what the case expects. The notes must be taken before apply(), since the old state is
// gone from the file afterwards.
TEST_P(StructureChangeTable, ChangesOnlyWhatItChangesAndKeepsEverythingElse)
{
    const ChangeCase c = GetParam();
    SqlFixture::run(path, kSchemas.at(QString::fromUtf8(c.schema)));
    const QString table = QString::fromUtf8(c.table);
    const QString before = createText(table);
    const QString sequence = QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(table);
    const QString sequenceBefore =
        SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                               "'sqlite_sequence'")) == QStringLiteral("1")
            ? SqlFixture::value(path, sequence)
            : QStringLiteral("<none>");
    // Not const, because the indexes that go with a dropped field are taken out of it further
    // down.
    QStringList objectsBefore = objects();
    // The table name is joined on without quotes, so a case must use a plain name that is no SQL
    // key word.
    const QString rowsQuery = QStringLiteral("SELECT count(*) FROM ") + table;
    const QString rowsBefore = SqlFixture::value(path, rowsQuery);

    // Stops here on a refusal, since the comparisons below make sense only for a table that was
    // rebuilt.
    ASSERT_EQ(apply(c), QString());

    // Without this, a misspelt from would replace nothing, and the next check would then expect
    // the unchanged text.
    ASSERT_TRUE(before.contains(QString::fromUtf8(c.from))) << before.toStdString();
    // replace() edits in place, so it works on a copy. For AutoincrementDrop, cutting ", qty INT"
    // from the old text leaves the statement ending in "DEFAULT '')", and the stored text must
    // equal that to the last space.
    EXPECT_EQ(createText(table), QString(before).replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to)));
    // For notes both readings must be 5, although its highest remaining id is 3. A lower counter
    // would hand out the ids of deleted rows again.
    if (sequenceBefore != QStringLiteral("<none>")) {
        EXPECT_EQ(SqlFixture::value(path, sequence), sequenceBefore);
    }
    EXPECT_EQ(SqlFixture::value(path, rowsQuery), rowsBefore);
    // Every other index, trigger and view stays, as written unless a rename rewrote its references.
    objectsBefore.removeIf([&](const QString &object) {
        // In "index idx_partial: CREATE INDEX ...", the second part between spaces is
        // "idx_partial:", so the colon is added to the name before comparing. The match is on the
        // whole name, so a longer name that begins the same way stays in the list.
        return std::any_of(c.gone.begin(), c.gone.end(),
                           [&](const QString &name) { return object.section(u' ', 1, 1) == name + u':'; });
    });
    // A rename rightly rewrites other objects: idx_expr on items uses qty * 2, which must follow
    // the field to its new name. So only the part before the colon, type and name, is compared.
    // Both lists are sorted by name, so they can be compared as they are.
    if (c.change == Change::Rename) {
        QStringList names, namesBefore;
        for (const QString &object : objects())
            names << object.section(u':', 0, 0);
        for (const QString &object : objectsBefore)
            namesBefore << object.section(u':', 0, 0);
        EXPECT_EQ(names, namesBefore);
    } else {
        // For the other changes the texts count as well, so an index or trigger that was created
        // again with altered wording fails here.
        EXPECT_EQ(objects(), objectsBefore);
    }
    // SQLite answers with the single row "ok" when it finds nothing wrong, and with descriptions
    // of the problems otherwise.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")),
              QStringLiteral("0"));
    for (const QString &view :
         SqlFixture::column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")))
        EXPECT_NE(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM ") + view), QStringLiteral("<none>"));
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. Where a new clause lands is part of what is expected: WithoutRowidDefault puts
// DEFAULT -1 after the CHECK, at the end of the definition. In ModernAdd the comma stands on the
// line after "-- free text", because on the same line it would be part of the comment.
INSTANTIATE_TEST_SUITE_P(
    RealAndModernSchemas, StructureChangeTable,
    ::testing::Values(
        // AUTOINCREMENT: the counter stays at 5 whatever rebuilds the table.
        ChangeCase{"AutoincrementAdd", "autoincrement", "notes", Change::Add, "extra", "TEXT", "qty INT)",
                   "qty INT, \"extra\" TEXT)"},
        ChangeCase{"AutoincrementRename", "autoincrement", "notes", Change::Rename, "qty", "amount", "qty INT",
                   "\"amount\" INT"},
        ChangeCase{"AutoincrementType", "autoincrement", "notes", Change::Type, "qty", "REAL", "qty INT", "qty REAL"},
        ChangeCase{"AutoincrementDefault", "autoincrement", "notes", Change::Default, "body", "'none'", "DEFAULT ''",
                   "DEFAULT 'none'"},
        ChangeCase{"AutoincrementNotNull", "autoincrement", "notes", Change::NotNull, "qty", "", "qty INT",
                   "qty INT NOT NULL"},
        ChangeCase{"AutoincrementDrop", "autoincrement", "notes", Change::Drop, "qty", "", ", qty INT", ""},
        ChangeCase{"AutoincrementReorder", "autoincrement", "notes", Change::Reorder, "body", "",
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL DEFAULT ''",
                   "body TEXT NOT NULL DEFAULT '', id INTEGER PRIMARY KEY AUTOINCREMENT"},
        // Expression defaults, COLLATE, named CHECKs, generated columns, comments, STRICT.
        ChangeCase{"ModernAdd", "modern", "items", Change::Add, "extra", "TEXT", "-- free text\n)",
                   "-- free text\n, \"extra\" TEXT)"},
        ChangeCase{"ModernRenameUsedByGenerated", "modern", "items", Change::Rename, "qty", "amount",
                   "qty INTEGER DEFAULT (1 + 1),\n  stamp TEXT DEFAULT CURRENT_TIMESTAMP,\n  total REAL GENERATED "
                   "ALWAYS AS (price * qty)",
                   "\"amount\" INTEGER DEFAULT (1 + 1),\n  stamp TEXT DEFAULT CURRENT_TIMESTAMP,\n  total REAL "
                   "GENERATED ALWAYS AS (price * \"amount\")"},
        ChangeCase{"ModernTypeKeepsExpressionDefault", "modern", "items", Change::Type, "stamp", "ANY",
                   "stamp TEXT DEFAULT", "stamp ANY DEFAULT"},
        ChangeCase{"ModernDefaultTypedAsExpression", "modern", "items", Change::Default, "qty", "(2 * 3)", "(1 + 1)",
                   "(2 * 3)"},
        ChangeCase{"ModernNotNullKeepsCollate", "modern", "items", Change::NotNull, "name", "",
                   "name TEXT COLLATE NOCASE NOT NULL", "name TEXT COLLATE NOCASE"},
        ChangeCase{"ModernDropTakesItsIndexes",
                   "modern",
                   "items",
                   Change::Drop,
                   "code",
                   "",
                   "\n  code TEXT,",
                   "",
                   {QStringLiteral("idx_partial"), QStringLiteral("idx_expr")}},
        ChangeCase{"ModernReorder", "modern", "items", Change::Reorder, "price", "",
                   "(\n  id INTEGER PRIMARY KEY,\n  name TEXT COLLATE NOCASE NOT NULL,\n  code TEXT,\n"
                   "  price REAL CONSTRAINT price_positive CHECK (price >= 0),",
                   "(\n  price REAL CONSTRAINT price_positive CHECK (price >= 0),\n  id INTEGER PRIMARY KEY,\n"
                   "  name TEXT COLLATE NOCASE NOT NULL,\n  code TEXT,"},
        // WITHOUT ROWID with a named CHECK and a unique index.
        ChangeCase{"WithoutRowidAdd", "without rowid", "kv", Change::Add, "extra", "TEXT", "(n < 100))",
                   "(n < 100), \"extra\" TEXT)"},
        ChangeCase{"WithoutRowidRename", "without rowid", "kv", Change::Rename, "n", "size",
                   "n INT CONSTRAINT n_small CHECK (n < 100)",
                   "\"size\" INT CONSTRAINT n_small CHECK (\"size\" < 100)"},
        ChangeCase{"WithoutRowidType", "without rowid", "kv", Change::Type, "v", "TEXT", "v BLOB", "v TEXT"},
        ChangeCase{"WithoutRowidDefault", "without rowid", "kv", Change::Default, "n", "-1", "(n < 100))",
                   "(n < 100) DEFAULT -1)"},
        ChangeCase{"WithoutRowidDrop", "without rowid", "kv", Change::Drop, "v", "", " v BLOB,", ""},
        ChangeCase{"WithoutRowidReorder", "without rowid", "kv", Change::Reorder, "v", "", "k TEXT PRIMARY KEY, v BLOB",
                   "v BLOB, k TEXT PRIMARY KEY"},
        // Chinook: table-level key and foreign key clauses, bracketed names, line breaks.
        ChangeCase{"ChinookAdd", "chinook", "Album", Change::Add, "Year", "INTEGER",
                   "[ArtistId] INTEGER  NOT NULL,\n    CONSTRAINT [PK_Album]",
                   "[ArtistId] INTEGER  NOT NULL, \"Year\" INTEGER,\n    CONSTRAINT [PK_Album]"},
        ChangeCase{"ChinookRenameForeignKeyColumn", "chinook", "Album", Change::Rename, "ArtistId", "Performer",
                   "[ArtistId] INTEGER  NOT NULL,\n    CONSTRAINT [PK_Album] PRIMARY KEY  ([AlbumId]),\n"
                   "    CONSTRAINT [FK_AlbumArtistId] FOREIGN KEY ([ArtistId])",
                   "\"Performer\" INTEGER  NOT NULL,\n    CONSTRAINT [PK_Album] PRIMARY KEY  ([AlbumId]),\n"
                   "    CONSTRAINT [FK_AlbumArtistId] FOREIGN KEY (\"Performer\")"},
        ChangeCase{
            "ChinookRenameKeyColumn", "chinook", "Artist", Change::Rename, "ArtistId", "Id",
            "[ArtistId] INTEGER  NOT NULL,\n    [Name] NVARCHAR(120),\n    CONSTRAINT [PK_Artist] PRIMARY KEY  "
            "([ArtistId])",
            "\"Id\" INTEGER  NOT NULL,\n    [Name] NVARCHAR(120),\n    CONSTRAINT [PK_Artist] PRIMARY KEY  (\"Id\")"},
        ChangeCase{"ChinookTypeOfKeyColumn", "chinook", "Album", Change::Type, "AlbumId", "BIGINT", "[AlbumId] INTEGER",
                   "[AlbumId] BIGINT"},
        ChangeCase{"ChinookDefault", "chinook", "Album", Change::Default, "Title", "'untitled'",
                   "[Title] NVARCHAR(160)  NOT NULL", "[Title] NVARCHAR(160)  NOT NULL DEFAULT 'untitled'"},
        ChangeCase{"ChinookNotNull", "chinook", "Artist", Change::NotNull, "Name", "", "[Name] NVARCHAR(120)",
                   "[Name] NVARCHAR(120) NOT NULL"},
        ChangeCase{"ChinookDrop", "chinook", "Artist", Change::Drop, "Name", "", "\n    [Name] NVARCHAR(120),", "", {}},
        ChangeCase{"ChinookReorder", "chinook", "Album", Change::Reorder, "Title", "",
                   "\n    [AlbumId] INTEGER  NOT NULL,\n    [Title] NVARCHAR(160)  NOT NULL,",
                   "\n    [Title] NVARCHAR(160)  NOT NULL,\n    [AlbumId] INTEGER  NOT NULL,"},
        // A comment before the key clause changes nothing.
        ChangeCase{"CommentedKeyRename", "commented", "link", Change::Rename, "note", "remark", "note TEXT",
                   "\"remark\" TEXT"},
        ChangeCase{"CommentedKeyRenameKeyColumn", "commented", "link", Change::Rename, "a", "left",
                   "a INTEGER NOT NULL, b INTEGER NOT NULL, note TEXT,\n  -- the pair is the key\n  /* both */ "
                   "PRIMARY KEY (a, b)",
                   "\"left\" INTEGER NOT NULL, b INTEGER NOT NULL, note TEXT,\n  -- the pair is the key\n  /* both */ "
                   "PRIMARY KEY (\"left\", b)"},
        ChangeCase{"CommentedKeyType", "commented", "link", Change::Type, "note", "BLOB", "note TEXT", "note BLOB"},
        // A trigger that writes another table's "note", or reads its own table's "note", does not
        // hold back the drop of tags.note: SQLite judges what each trigger uses.
        ChangeCase{"TriggersNamingTheFieldElsewhereStay", "triggers", "tags", Change::Drop, "note", "",
                   ", note TEXT UNIQUE", ""},
        // A key word or a comment mark inside a default's quotes is the default's text.
        ChangeCase{"KeyOfTwoKeepsTheQuotedKeyWords", "quoted words", "codes", Change::Key, "code", "",
                   "id INTEGER PRIMARY KEY, code TEXT DEFAULT 'x PRIMARY KEY', n INT)",
                   "id INTEGER, code TEXT DEFAULT 'x PRIMARY KEY', n INT, PRIMARY KEY(\"id\",\"code\"))"},
        ChangeCase{"KeyOfOneKeepsTheQuotedCommentMark", "quoted words", "pair", Change::Key, "b", "",
                   "a TEXT DEFAULT 'x--y' NOT NULL, b INT NOT NULL /* part */, PRIMARY KEY (a, b))",
                   "a TEXT DEFAULT 'x--y' NOT NULL PRIMARY KEY, b INT NOT NULL /* part */)"},
        ChangeCase{"KeyClauseWithAQuotedNameIsTheOneReplaced", "quoted words", "named", Change::Key, "c", "",
                   "c TEXT,\n  CONSTRAINT \"key of named\" PRIMARY KEY (a, b))",
                   "c TEXT,\n  PRIMARY KEY(\"a\",\"b\",\"c\"))"}),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.label); });

// A change that would break a view or a trigger, or whose rows a CHECK would reject, is refused
// before anything stays written, naming what it would break.
TEST_F(StructureChangeTable, ChangesThatWouldBreakAViewATriggerOrACheckAreRefusedNamingThem)
{
    // Each object added here stands in the way of one change. artist_names sits on audit but
    // writes Artist.Name, and stock_notes reads new.note of its own table. The row in stock meets
    // both CHECKs as integers and fails both as text: 5 stored as '5' has the type text, and '2'
    // compared with '10' as text is not the smaller one.
    SqlFixture::run(path, kSchemas.at(QStringLiteral("chinook")) +
                              QStringLiteral("CREATE TABLE audit(t TEXT);"
                                             "CREATE TRIGGER artist_names AFTER INSERT ON audit BEGIN "
                                             "UPDATE Artist SET Name = new.t; END;"
                                             "CREATE TABLE stock(id INTEGER PRIMARY KEY, qty INTEGER CONSTRAINT "
                                             "qty_whole CHECK (typeof(qty) = 'integer'), note TEXT UNIQUE, "
                                             "size INT CHECK (size < 10));"
                                             "INSERT INTO stock VALUES (1, 5, 'a', 2);"
                                             "CREATE TRIGGER stock_notes AFTER UPDATE ON stock BEGIN "
                                             "INSERT INTO audit VALUES (new.note); END;"));
    // Taken once for the whole schema, in the order SQLite returns it, so an object that was
    // dropped and created again elsewhere in the list would show up as well as a changed text.
    const QString schemaBefore = SqlFixture::column(path, QStringLiteral("SELECT sql FROM sqlite_master")).join(u'\n');
    // named is the beginning of the expected answer, which has to mention the view, trigger or
    // CHECK that stands in the way.
    struct Refusal {
        ChangeCase change;
        const char *named;
    };
    // The cases run one after another on the same file, so each relies on the one before having
    // left nothing behind. Their from and to are empty because a refused change has no new text to
    // compare.
    for (const Refusal &refusal : {
             Refusal{{"ViewColumn", "chinook", "Album", Change::Drop, "Title", "", "", ""},
                     "The field Title cannot be removed: error in view album_artists: no such column: Album.Title"},
             Refusal{{"OtherTablesTrigger", "chinook", "Artist", Change::Drop, "Name", "", "", ""},
                     "The field Name cannot be removed: error in trigger artist_names: no such column: Name"},
             Refusal{{"OwnTrigger", "chinook", "stock", Change::Drop, "note", "", "", ""},
                     "The field note cannot be removed: error in trigger stock_notes: no such column: new.note"},
             Refusal{{"NamedCheck", "chinook", "stock", Change::Type, "qty", "TEXT", "", ""},
                     "The field qty cannot be changed: a row would fail the CHECK constraint qty_whole."},
             Refusal{{"UnnamedCheck", "chinook", "stock", Change::Type, "size", "TEXT", "", ""},
                     "The field size cannot be changed: a row would fail the CHECK constraint size < 10."},
         }) {
        // apply() still composes a full body for these changes; the refusal comes from running the
        // plan. That is why its answer is examined here and not the composing of the body.
        const QString answer = apply(refusal.change);
        // Only the beginning is compared, so the answer may go on after the part that names the
        // obstacle.
        EXPECT_TRUE(answer.startsWith(QString::fromUtf8(refusal.named)))
            << refusal.change.label << ": " << answer.toStdString();
        // Checked after each case and not once at the end, so a change that did get written is
        // reported beside the case that made it.
        EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT sql FROM sqlite_master")).join(u'\n'), schemaBefore);
    }
    // The two albums each join one artist, so the view still gives 2 rows.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM album_artists")), QStringLiteral("2"));
    // The schema can be unchanged while the values are not, so the stored types are read too. Had
    // a refused change to TEXT kept its converted rows, one of the two joined words would be
    // "text".
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT typeof(qty) || typeof(size) FROM stock")),
              QStringLiteral("integerinteger"));
}

} // namespace
