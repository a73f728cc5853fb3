// Structure page journeys: fields changed through the field grid with the mouse and the
// keyboard, and the file read back from a second connection. A change keeps what it does not
// touch: the autoincrement counter, default expressions, other indexes, views, table clauses,
// line breaks and generated columns.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "controls/FooterBarCanvas.h"
#include "grid/ColumnClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "support/SqlFixture.h"
#include "views/NewViewEditorSheet.h"

#include <QtCore/QProcess>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

namespace {

class StructureJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QString &script, const QString &table)
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, script);
        ui().openFiles.push_back(file);
        launch();
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        chooseStructureTable(window, table);
        return window;
    }

    // The cell (row, col) of the field grid opened by a double click, typed over with `text`
    // and left with Return; waits until the stored CREATE text of `table` has `expected`.
    void editCell(listboxcanvasClass &fields, int64_t row, int64_t col, const QString &text, const QString &table,
                  const QString &expected)
    {
        doubleClickCell(fields, row, col);
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return FileCheck::createText(file, table).contains(expected); }, 5000))
            << FileCheck::createText(file, table).toStdString() << " / "
            << ui().messages.join(QLatin1Char('|')).toStdString();
        settle(500);
    }

    // The selected field dropped with the "−" button, the question answered with `button`.
    void dropField(TABLEBROWSER &window, int64_t row, const QString &button)
    {
        clickCell(window.Listbox4(), row, 0);
        settle();
        answerNextDialog(QString(), button);
        click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
        settle(300);
    }

    // Waits for the message that has `text`; fails the journey when none comes.
    void awaitMessage(const QString &text)
    {
        ASSERT_TRUE(waitFor([&] { return ui().messages.join(u'|').contains(text); }, 5000))
            << ui().messages.join(QLatin1Char('|')).toStdString();
        settle(300);
    }

    // What the sqlite3 program prints for `sql` on the file.
    QString sqlite3(const QString &sql) const
    {
        QProcess program;
        program.start(QStringLiteral("sqlite3"), {file, sql});
        program.waitForFinished(10000);
        return QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    }

    // Every object's stored text, byte for byte, for "the file is as it was".
    QStringList schemaTexts() const { return FileCheck::schemaTexts(file); }

    QString file;
};

// The table list takes Tab and the arrow keys: Down shows the next table's fields.
TEST_F(StructureJourney, TheTableListIsReachedByTabAndWalkedWithTheArrowKeys)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE a(x INTEGER); CREATE TABLE b(y TEXT, z REAL);"), QStringLiteral("a"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(0, 0), QStringLiteral("x"));
    key(Qt::Key_Tab); // on from wherever the click left the focus, round to the list
    ASSERT_FALSE(window.ListBox3().isAncestorOf(QApplication::focusWidget()));
    ASSERT_TRUE(tabTo(&window.ListBox3())) << "Tab never reached the table list";
    key(Qt::Key_Down);
    EXPECT_TRUE(waitFor([&fields] { return fields.listcount() == 2 && fields.cell(1, 0) == QStringLiteral("z"); }))
        << fields.cell(0, 0).toStdString();
}

TEST_F(StructureJourney, RenamingAFieldByTypingItsNewNameKeepsRowsIndexesAndViews)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER);"
                                           "INSERT INTO people VALUES (1, 'Ann', 31), (2, NULL, 7);"
                                           "CREATE INDEX people_name ON people(name);"
                                           "CREATE VIEW names AS SELECT name FROM people;"),
                            QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 3);
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("name"));
    doubleClickCell(fields, 1, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("full_name"));
    // A click below the rows ends the edit and writes the row.
    click(&fields, QPoint(40, int(fields.rowtop(2) + 3 * fields.defaultrowheight)));
    ASSERT_TRUE(waitFor(
        [&] { return FileCheck::createText(file, QStringLiteral("people")).contains(QStringLiteral("full_name")); },
        5000))
        << FileCheck::createText(file, QStringLiteral("people")).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, full_name, age FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31"), QStringLiteral("2|<null>|7")}));
    EXPECT_FILE_SOUND(file);
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index people_name on people"), QStringLiteral("table people on people"),
                           QStringLiteral("view names on names")}));
    EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("people_name")).contains(QStringLiteral("full_name")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM names ORDER BY 1")),
              QStringList({QStringLiteral("<null>"), QStringLiteral("Ann")}));
}

// A change that rebuilds the table (a new default) keeps its AUTOINCREMENT counter: an id given
// out once, even to a row deleted since, is never given again.
TEST_F(StructureJourney, ARebuildKeepsTheAutoincrementCounter)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT);"
                                           "INSERT INTO notes (body) VALUES ('a'), ('b'), ('c'), ('d'), ('e');"
                                           "DELETE FROM notes WHERE id > 3;"),
                            QStringLiteral("notes"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("body"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 1, 4, QStringLiteral("'none'"), QStringLiteral("notes"), QStringLiteral("DEFAULT 'none'")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'notes'")),
              QStringList({QStringLiteral("5")}));
    EXPECT_EQ(sqlite3(QStringLiteral("INSERT INTO notes DEFAULT VALUES; SELECT max(id) || '|' || body FROM notes;")),
              QStringLiteral("6|none"));
    EXPECT_FILE_SOUND(file);
}

// A default written as an expression stays an expression when its field is renamed: the grid
// shows it as written and new rows get the formula's value, not its text.
TEST_F(StructureJourney, RenamingAFieldKeepsItsExpressionDefault)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE events(id INTEGER PRIMARY KEY, stamp TEXT DEFAULT (strftime('%Y','now')));"),
        QStringLiteral("events"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("stamp"));
    EXPECT_EQ(fields.cell(1, 4), QStringLiteral("(strftime('%Y','now'))"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 1, 0, QStringLiteral("year"), QStringLiteral("events"), QStringLiteral("year")));
    EXPECT_EQ(
        FileCheck::createText(file, QStringLiteral("events")),
        QStringLiteral("CREATE TABLE events(id INTEGER PRIMARY KEY, \"year\" TEXT DEFAULT (strftime('%Y','now')))"));
    EXPECT_EQ(
        sqlite3(QStringLiteral("INSERT INTO events DEFAULT VALUES; SELECT year = strftime('%Y','now') FROM events;")),
        QStringLiteral("1"));
    EXPECT_FILE_SOUND(file);
}

// A field that a view selects is not dropped: the message names the view, and the file stays
// as it was, so later renames elsewhere still work.
TEST_F(StructureJourney, DroppingAFieldAViewUsesIsRefusedNamingTheView)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, price REAL);"
                                           "INSERT INTO items VALUES (1, 'pen', 1.5);"
                                           "CREATE VIEW v_price AS SELECT name, price FROM items;"),
                            QStringLiteral("items"));
    const QString before = FileCheck::createText(file, QStringLiteral("items"));
    ASSERT_EQ(window.Listbox4().cell(2, 0), QStringLiteral("price"));
    dropField(window, 2, QStringLiteral("Okay"));
    ASSERT_TRUE(waitFor([&] { return ui().messages.join(u'|').contains(QStringLiteral("v_price")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("items")), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM v_price")), QStringList({QStringLiteral("pen|1.5")}));
    EXPECT_FILE_SOUND(file);
}

// Dropping a field asks about the indexes that name it (in columns, expression or WHERE), drops
// those and keeps every other; the index list shows each index's columns or expressions whole.
TEST_F(StructureJourney, DroppingAFieldNamesTheIndexesThatGoWithItAndKeepsTheOthers)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE stock(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                                           "INSERT INTO stock VALUES (1, 'pen', 3), (2, 'ink', 0);"
                                           "CREATE INDEX idx_partial ON stock(name) WHERE qty > 0;"
                                           "CREATE INDEX idx_expr ON stock(lower(name), qty * 2);"
                                           "CREATE INDEX idx_name ON stock(name DESC);"),
                            QStringLiteral("stock"));
    platform::Listbox &indexes = window.ControlAs<platform::Listbox>(structureIndexList());
    QStringList shown;
    for (int row = 0; row < indexes.ListCount(); ++row)
        shown << indexes.Cell(row, 0) + u'|' + indexes.Cell(row, 1);
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("idx_expr|lower(name), qty * 2"), QStringLiteral("idx_name|name DESC"),
                                  QStringLiteral("idx_partial|name")}));

    dialogTexts.clear();
    ASSERT_EQ(window.Listbox4().cell(2, 0), QStringLiteral("qty"));
    dropField(window, 2, QStringLiteral("Okay"));
    ASSERT_EQ(dialogTexts.size(), 1);
    EXPECT_TRUE(dialogTexts.front().contains(
        QStringLiteral("Permanently remove the field: qty and the indexes idx_partial, idx_expr?")))
        << dialogTexts.front().toStdString();
    ASSERT_TRUE(waitFor(
        [&] { return !FileCheck::createText(file, QStringLiteral("stock")).contains(QStringLiteral("qty")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index idx_name on stock"), QStringLiteral("table stock on stock")}));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("idx_name")),
              QStringLiteral("CREATE INDEX idx_name ON stock(name DESC)"));
    EXPECT_FILE_SOUND(file);
}

const QString kChinookArtistAlbum =
    QStringLiteral("CREATE TABLE [Artist]\n(\n    [ArtistId] INTEGER  NOT NULL,\n    [Name] NVARCHAR(120),\n"
                   "    CONSTRAINT [PK_Artist] PRIMARY KEY  ([ArtistId])\n);\n"
                   "CREATE TABLE [Album]\n(\n    [AlbumId] INTEGER  NOT NULL,\n    [Title] NVARCHAR(160)  NOT NULL,\n"
                   "    [ArtistId] INTEGER  NOT NULL,\n    CONSTRAINT [PK_Album] PRIMARY KEY  ([AlbumId]),\n"
                   "    FOREIGN KEY ([ArtistId]) REFERENCES [Artist] ([ArtistId]) \n"
                   "\t\tON DELETE NO ACTION ON UPDATE NO ACTION\n);\n"
                   "CREATE INDEX [IFK_AlbumArtistId] ON [Album] ([ArtistId]);\n"
                   "INSERT INTO Artist VALUES (1, 'AC/DC'), (2, 'Accept');\n"
                   "INSERT INTO Album VALUES (1, 'For Those About To Rock', 1), (2, 'Balls to the Wall', 2);\n");

// A field named in a table-level foreign key or key clause is renamed everywhere it is named;
// the rest of the CREATE text (constraint names, line breaks) stays as written.
TEST_F(StructureJourney, RenamingKeyAndForeignKeyFieldsKeepsTheTablesText)
{
    TABLEBROWSER &window = openOnStructurePage(kChinookArtistAlbum, QStringLiteral("Album"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(2, 0), QStringLiteral("ArtistId"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 2, 0, QStringLiteral("Performer"), QStringLiteral("Album"), QStringLiteral("Performer")));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("Album")),
              QStringLiteral(
                  "CREATE TABLE [Album]\n(\n    [AlbumId] INTEGER  NOT NULL,\n    [Title] NVARCHAR(160)  NOT NULL,\n"
                  "    \"Performer\" INTEGER  NOT NULL,\n    CONSTRAINT [PK_Album] PRIMARY KEY  ([AlbumId]),\n"
                  "    FOREIGN KEY (\"Performer\") REFERENCES [Artist] ([ArtistId]) \n"
                  "\t\tON DELETE NO ACTION ON UPDATE NO ACTION\n)"));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("IFK_AlbumArtistId")),
              QStringLiteral("CREATE INDEX [IFK_AlbumArtistId] ON [Album] (\"Performer\")"));

    chooseStructureTable(window, QStringLiteral("Artist"));
    settle(300);
    ASSERT_EQ(fields.cell(0, 0), QStringLiteral("ArtistId"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 0, 0, QStringLiteral("Id"), QStringLiteral("Artist"), QStringLiteral("\"Id\"")));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("Artist")),
              QStringLiteral("CREATE TABLE [Artist]\n(\n    \"Id\" INTEGER  NOT NULL,\n    [Name] NVARCHAR(120),\n"
                             "    CONSTRAINT [PK_Artist] PRIMARY KEY  (\"Id\")\n)"));
    EXPECT_TRUE(
        FileCheck::createText(file, QStringLiteral("Album")).contains(QStringLiteral("REFERENCES [Artist] (\"Id\")")));
    EXPECT_EQ(
        FileCheck::rows(file, QStringLiteral("SELECT Title, Name FROM Album JOIN Artist ON Performer = Id ORDER BY 1")),
        QStringList({QStringLiteral("Balls to the Wall|Accept"), QStringLiteral("For Those About To Rock|AC/DC")}));
    EXPECT_FILE_SOUND(file);
}

// A table with a generated column lists it (marked by its GENERATED clause), and its fields can
// be renamed and changed: the generated column keeps its clause and still computes.
TEST_F(StructureJourney, ATableWithAGeneratedColumnListsItAndKeepsItThroughChanges)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE lines(id INTEGER PRIMARY KEY, price REAL, qty INTEGER,\n"
                                           "  total REAL GENERATED ALWAYS AS (price * qty) STORED);"
                                           "INSERT INTO lines (id, price, qty) VALUES (1, 2.5, 4);"),
                            QStringLiteral("lines"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 4);
    EXPECT_EQ(fields.cell(3, 0), QStringLiteral("total"));
    EXPECT_EQ(fields.cell(3, 4), QStringLiteral("GENERATED ALWAYS AS (price * qty) STORED"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 2, 0, QStringLiteral("amount"), QStringLiteral("lines"), QStringLiteral("amount")));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 1, 4, QStringLiteral("0"), QStringLiteral("lines"), QStringLiteral("DEFAULT 0")));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("lines")),
              QStringLiteral("CREATE TABLE lines(id INTEGER PRIMARY KEY, price REAL DEFAULT 0, \"amount\" INTEGER,\n"
                             "  total REAL GENERATED ALWAYS AS (price * \"amount\") STORED)"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, price, amount, total FROM lines")),
              QStringList({QStringLiteral("1|2.5|4|10.0")}));
    EXPECT_FILE_SOUND(file);
}

// A new plain field is added by SQLite in place: the table is not rebuilt (it keeps its pages)
// and its text gains only the new column.
TEST_F(StructureJourney, AddingAPlainFieldAltersTheTableInPlace)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE people(\n  id INTEGER PRIMARY KEY,\n  name TEXT -- shown\n);"
                                           "INSERT INTO people VALUES (1, 'Ann');"),
                            QStringLiteral("people"));
    const QString rootpage = QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'people'");
    const QStringList pageBefore = FileCheck::rows(file, rootpage);
    click(&window.ControlAs<FooterBarCanvas>(QStringLiteral("AddfieldButton")));
    settle(300);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("email"));
    ui().popupChoices.push_back(QStringLiteral("TEXT"));
    key(Qt::Key_Tab);
    settle(300);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(
        [&] { return FileCheck::createText(file, QStringLiteral("people")).contains(QStringLiteral("email")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(500);
    EXPECT_EQ(
        FileCheck::createText(file, QStringLiteral("people")),
        QStringLiteral("CREATE TABLE people(\n  id INTEGER PRIMARY KEY,\n  name TEXT -- shown\n, \"email\" TEXT)"));
    EXPECT_EQ(FileCheck::rows(file, rootpage), pageBefore);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM people")),
              QStringList({QStringLiteral("1|Ann|<null>")}));
    EXPECT_FILE_SOUND(file);
}

// A type change whose converted values a CHECK rejects is refused with a message naming the
// CHECK; the table keeps its type and its values.
TEST_F(StructureJourney, ChangingATypeThatACheckRejectsIsRefusedNamingTheCheck)
{
    TABLEBROWSER &window =
        openOnStructurePage(QStringLiteral("CREATE TABLE stock(id INTEGER PRIMARY KEY,\n"
                                           "  qty INTEGER CONSTRAINT qty_whole CHECK (typeof(qty) = 'integer'));"
                                           "INSERT INTO stock VALUES (1, 5), (2, 7);"),
                            QStringLiteral("stock"));
    const QString before = FileCheck::createText(file, QStringLiteral("stock"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("qty"));
    chooseFieldType(fields, 1, QStringLiteral("TEXT"));
    ASSERT_NO_FATAL_FAILURE(awaitMessage(QStringLiteral("qty_whole")));
    EXPECT_TRUE(ui().messages.last().startsWith(
        QStringLiteral("The field qty cannot be changed: a row would fail the CHECK constraint qty_whole.")))
        << ui().messages.last().toStdString();
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("stock")), before);
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("stock")),
              QStringList({QStringLiteral("1:integer|5:integer"), QStringLiteral("2:integer|7:integer")}));
    EXPECT_EQ(fields.cell(1, 1), QStringLiteral("INTEGER"));
    EXPECT_FILE_SOUND(file);
}

// A field that another table's trigger writes is not dropped: the message names the trigger and
// the file stays as it was. A field whose name a trigger writes only in another table goes.
TEST_F(StructureJourney, DroppingAFieldATriggerUsesIsRefusedNamingTheTrigger)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, price REAL, note TEXT UNIQUE);"
                       "CREATE TABLE orders(id INTEGER PRIMARY KEY, item INTEGER, note TEXT);"
                       "INSERT INTO items VALUES (1, 'pen', 1.5, 'blue');"
                       "CREATE TRIGGER reprice AFTER INSERT ON orders BEGIN "
                       "UPDATE items SET price = price + 1 WHERE id = new.item; END;"
                       "CREATE TRIGGER order_note AFTER UPDATE ON orders BEGIN "
                       "UPDATE orders SET note = 'seen' WHERE id = new.id AND note IS NULL; "
                       "UPDATE items SET name = name WHERE id = new.item; END;"),
        QStringLiteral("items"));
    const QString before = FileCheck::createText(file, QStringLiteral("items"));
    ASSERT_EQ(window.Listbox4().cell(2, 0), QStringLiteral("price"));
    dropField(window, 2, QStringLiteral("Okay"));
    ASSERT_NO_FATAL_FAILURE(awaitMessage(QStringLiteral("reprice")));
    EXPECT_TRUE(ui().messages.last().startsWith(
        QStringLiteral("The field price cannot be removed: the trigger reprice uses it.")))
        << ui().messages.last().toStdString();
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("items")), before);
    EXPECT_EQ(sqlite3(QStringLiteral("INSERT INTO orders (item) VALUES (1); SELECT price FROM items;")),
              QStringLiteral("2.5"));

    ui().messages.clear();
    ASSERT_EQ(window.Listbox4().cell(3, 0), QStringLiteral("note"));
    dropField(window, 3, QStringLiteral("Okay"));
    ASSERT_TRUE(waitFor(
        [&] { return !FileCheck::createText(file, QStringLiteral("items")).contains(QStringLiteral("note")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("items")),
              QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, price REAL)"));
    EXPECT_EQ(sqlite3(QStringLiteral("UPDATE orders SET item = 1; SELECT note FROM orders;")), QStringLiteral("seen"));
    EXPECT_EQ(
        FileCheck::schema(file),
        QStringList({QStringLiteral("table items on items"), QStringLiteral("table orders on orders"),
                     QStringLiteral("trigger order_note on orders"), QStringLiteral("trigger reprice on orders")}));
    EXPECT_FILE_SOUND(file);
}

// A field that the table's own clauses use (a table-level UNIQUE, CHECK or FOREIGN KEY, another
// field's CHECK, a generated field) is not dropped, and no clause is narrowed: the message names
// every clause, generated field, view and trigger that uses it, and the file stays byte for byte
// as it was. A field that nothing uses goes, the rest of the text kept.
TEST_F(StructureJourney, DroppingAFieldThatClausesViewsOrTriggersUseIsRefusedNamingEachOne)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE tags(name TEXT PRIMARY KEY);"
                       "CREATE TABLE log(what INTEGER);"
                       "CREATE TABLE pair(p INTEGER, q INTEGER, r TEXT, s TEXT, t INTEGER CHECK (t > q), u INTEGER,\n"
                       "  w INTEGER GENERATED ALWAYS AS (u * 2) VIRTUAL,\n"
                       "  CONSTRAINT uq_pq UNIQUE (p, q),\n"
                       "  CONSTRAINT p_below_q CHECK (p < q + 10),\n"
                       "  FOREIGN KEY (r) REFERENCES tags(name));"
                       "INSERT INTO tags VALUES ('a');"
                       "INSERT INTO pair (p, q, r, s, t, u) VALUES (1, 2, 'a', 'x', 3, 4), (1, 3, NULL, NULL, 4, 5);"
                       "CREATE VIEW doubled AS SELECT u, w FROM pair;"
                       "CREATE TRIGGER pair_log AFTER INSERT ON pair BEGIN INSERT INTO log VALUES (new.u); END;"),
        QStringLiteral("pair"));
    const QStringList schemaBefore = schemaTexts();
    const QStringList rowsBefore = FileCheck::typedRows(file, QStringLiteral("pair"));
    struct Refusal {
        int64_t row;
        const char *field;
        QStringList named;
    };
    const Refusal refusals[] = {
        {0,
         "p",
         {QStringLiteral("CONSTRAINT uq_pq UNIQUE (p, q)"), QStringLiteral("CONSTRAINT p_below_q CHECK (p < q + 10)")}},
        {1,
         "q",
         {QStringLiteral("CONSTRAINT uq_pq UNIQUE (p, q)"), QStringLiteral("CONSTRAINT p_below_q CHECK (p < q + 10)"),
          QStringLiteral("the CHECK of the field t: CHECK (t > q)")}},
        {2, "r", {QStringLiteral("FOREIGN KEY (r) REFERENCES tags(name)")}},
        // Refused before the question: SQLite cannot drop what a generated field is computed from.
        {5, "u", {QStringLiteral("the generated field w is computed from it")}},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.field);
        ui().messages.clear();
        ASSERT_EQ(window.Listbox4().cell(refusal.row, 0), QString::fromUtf8(refusal.field));
        dropField(window, refusal.row, QStringLiteral("Okay"));
        ASSERT_NO_FATAL_FAILURE(awaitMessage(QStringLiteral("cannot be removed")));
        const QString message = ui().messages.join(u'|');
        EXPECT_TRUE(message.startsWith(QStringLiteral("The field ") + QString::fromUtf8(refusal.field) +
                                       QStringLiteral(" cannot be removed: ")))
            << message.toStdString();
        for (const QString &named : refusal.named)
            EXPECT_TRUE(message.contains(named)) << named.toStdString() << " in " << message.toStdString();
        EXPECT_EQ(schemaTexts(), schemaBefore);
        EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("pair")), rowsBefore);
        EXPECT_FILE_SOUND(file);
    }
    // The rules hold as before: the pair (1, 2) is still taken.
    EXPECT_EQ(
        sqlite3(QStringLiteral("INSERT OR IGNORE INTO pair (p, q, t) VALUES (1, 2, 9); SELECT count(*) FROM pair;")),
        QStringLiteral("2"));

    ASSERT_EQ(window.Listbox4().cell(3, 0), QStringLiteral("s"));
    dropField(window, 3, QStringLiteral("Okay"));
    ASSERT_TRUE(waitFor(
        [&] { return !FileCheck::createText(file, QStringLiteral("pair")).contains(QStringLiteral(" s TEXT")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    QStringList schemaAfter = schemaBefore;
    schemaAfter.replaceInStrings(QStringLiteral(" s TEXT,"), QString());
    EXPECT_EQ(schemaTexts(), schemaAfter);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT p, q, r, t, u, w FROM pair ORDER BY rowid")),
              QStringList({QStringLiteral("1|2|a|3|4|8"), QStringLiteral("1|3|<null>|4|5|10")}));
    EXPECT_FILE_SOUND(file);
}

// A comment in the CREATE text changes nothing: with one before a table-level PRIMARY KEY, a
// field and a key field are renamed, the key stays the one clause it was.
TEST_F(StructureJourney, RenamingFieldsOfATableWithACommentBeforeItsKeyClauseKeepsTheOneKey)
{
    const QString create = QStringLiteral("CREATE TABLE link(\n  a INTEGER NOT NULL,\n  b INTEGER NOT NULL,\n"
                                          "  note TEXT,\n  -- the pair is the key\n  /* both */ PRIMARY KEY (a, b)\n)");
    TABLEBROWSER &window = openOnStructurePage(
        create + QStringLiteral(";INSERT INTO link VALUES (1, 2, 'x'), (2, 2, NULL);"), QStringLiteral("link"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(2, 0), QStringLiteral("note"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 2, 0, QStringLiteral("remark"), QStringLiteral("link"), QStringLiteral("remark")));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("link")),
              QString(create).replace(QStringLiteral("note TEXT"), QStringLiteral("\"remark\" TEXT")));
    ASSERT_EQ(fields.cell(0, 0), QStringLiteral("a"));
    ASSERT_NO_FATAL_FAILURE(
        editCell(fields, 0, 0, QStringLiteral("left"), QStringLiteral("link"), QStringLiteral("\"left\"")));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("link")),
              QString(create)
                  .replace(QStringLiteral("note TEXT"), QStringLiteral("\"remark\" TEXT"))
                  .replace(QStringLiteral("a INTEGER"), QStringLiteral("\"left\" INTEGER"))
                  .replace(QStringLiteral("(a, b)"), QStringLiteral("(\"left\", b)")));
    EXPECT_EQ(
        FileCheck::typedRows(file, QStringLiteral("link")),
        QStringList({QStringLiteral("1:integer|2:integer|x:text"), QStringLiteral("2:integer|2:integer|<null>:null")}));
    EXPECT_EQ(sqlite3(QStringLiteral("INSERT OR IGNORE INTO link VALUES (1, 2, 'dup'); SELECT count(*) FROM link;")),
              QStringLiteral("2"));
    EXPECT_TRUE(ui().messages.filter(QStringLiteral("primary key")).isEmpty())
        << ui().messages.join(u'|').toStdString();
    EXPECT_FILE_SOUND(file);
}

// Dropping a table asks a question that names each view and trigger the drop would break and
// each table that refers to it; a table whose rows are still referred to by an enforced foreign
// key is not dropped, and the message names the referring table. Cancel and the refusal leave
// the file byte for byte as it was; "Delete Table Only" drops the table and nothing else.
TEST_F(StructureJourney, DroppingATableNamesWhatItBreaksAndWhatRefersToIt)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT);"
                       "CREATE TABLE audit_log(id INTEGER PRIMARY KEY, what TEXT);"
                       "CREATE TABLE orders(id INTEGER PRIMARY KEY, item INTEGER REFERENCES items(id));"
                       "CREATE TRIGGER items_audit AFTER INSERT ON items BEGIN "
                       "INSERT INTO audit_log (what) VALUES (new.name); END;"
                       "CREATE VIEW recent AS SELECT what FROM audit_log;"
                       "INSERT INTO items VALUES (1, 'pen');"
                       "INSERT INTO orders VALUES (1, 1);"),
        QStringLiteral("audit_log"));
    const QStringList schemaBefore = schemaTexts();

    dialogTexts.clear();
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); })) << "the drop asked nothing";
    settle();
    ASSERT_EQ(dialogTexts.size(), 1);
    EXPECT_TRUE(dialogTexts.back().contains(QStringLiteral("Are you sure you want to delete table: audit_log")));
    EXPECT_TRUE(
        dialogTexts.back().contains(QStringLiteral("error in trigger items_audit: no such table: main.audit_log")))
        << dialogTexts.back().toStdString();
    EXPECT_TRUE(dialogTexts.back().contains(QStringLiteral("error in view recent: no such table: main.audit_log")))
        << dialogTexts.back().toStdString();
    EXPECT_EQ(schemaTexts(), schemaBefore);

    // Referred to by the rows of orders: refused, naming orders; nothing is asked.
    chooseStructureTable(window, QStringLiteral("items"));
    dialogTexts.clear();
    ui().messages.clear();
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_NO_FATAL_FAILURE(awaitMessage(QStringLiteral("cannot be deleted")));
    EXPECT_TRUE(ui().messages.join(u'|').contains(QStringLiteral("1 row of orders refers to it by item")))
        << ui().messages.join(u'|').toStdString();
    EXPECT_TRUE(dialogTexts.isEmpty());
    EXPECT_EQ(schemaTexts(), schemaBefore);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM items")), QStringList({QStringLiteral("1|pen")}));

    // "Delete Table Only" drops audit_log alone, as asked: the broken view stays.
    chooseStructureTable(window, QStringLiteral("audit_log"));
    answerNextDialog(QString(), QStringLiteral("Delete Table Only"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor(
        [&] { return FileCheck::createText(file, QStringLiteral("audit_log")) == QStringLiteral("<none>"); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    QStringList schemaAfter = schemaBefore;
    schemaAfter.removeIf([](const QString &text) { return text.startsWith(QStringLiteral("table audit_log:")); });
    EXPECT_EQ(schemaTexts(), schemaAfter);
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
    EXPECT_EQ(FileCheck::foreignKeyProblems(file), QStringList());
}

// After a field rename and a refresh of the table list (which empties the field grid), the
// Views page's "+" and Duplicate open the create-view sheet straight away: the field grid's
// edit, ended with the rename, leaves no cell to give the sheet a text, and no error. The heading over the
// emptied field grid shows no stale count.
TEST_F(StructureJourney, TheViewSheetOpensCleanlyAfterAFieldRename)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
                                                              "INSERT INTO people VALUES (1, 'Ann');"
                                                              "CREATE VIEW names AS SELECT name FROM people;"),
                                               QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    // A question answered first (a field drop thought better of), as a session has them.
    dropField(window, 0, QStringLiteral("Cancel"));
    doubleClickCell(fields, 1, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("full_name"));
    // A click below the rows ends the edit and writes the row.
    click(&fields, QPoint(40, int(fields.rowtop(1) + 3 * fields.defaultrowheight)));
    ASSERT_TRUE(waitFor(
        [&] { return FileCheck::createText(file, QStringLiteral("people")).contains(QStringLiteral("full_name")); },
        5000));
    settle(300);
    clickControl(window, refreshTableListButton());
    settle(300);
    EXPECT_EQ(fields.listcount(), 0);
    EXPECT_EQ(window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text(), QStringLiteral("FIELDS"));
    ui().messages.clear();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    for (const QString &button : {addViewButton(), duplicateViewButton()}) {
        SCOPED_TRACE(button.toStdString());
        if (button == duplicateViewButton()) {
            ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("names")));
        }
        clickControl(window, button);
        settle(300);
        NewViewEditorSheet *sheet = shownWindow<NewViewEditorSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(ui().messages, QStringList());
        ASSERT_TRUE(pressButton(sheet, QStringLiteral("Cancel")));
        settle(200);
    }
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM names")), QStringList({QStringLiteral("Ann")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace

// The table list takes the width of its longest name, up to a third of the window, and shows
// each whole name in its row's tooltip: short names keep the list as it stands, a name of 30
// characters widens it until the name fits, one of 200 stops at the limit.
TEST_F(StructureJourney, TheTableListTakesTheWidthOfItsLongestName)
{
    struct Case {
        const char *what;
        QString name;
        bool widens;
        bool fits;
    };
    const Case cases[] = {
        {"short", QStringLiteral("t"), false, true},
        {"30 characters", QStringLiteral("customer_invoice_line_archives"), true, true},
        {"200 characters", QString(200, QLatin1Char('n')), true, false},
    };
    bool launched = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString made = path(QString::fromLatin1(c.what) + QStringLiteral(".sqlite"));
        SqlFixture::run(made,
                        QStringLiteral("CREATE TABLE \"%1\"(id INTEGER PRIMARY KEY); CREATE TABLE a(x);").arg(c.name));
        if (launched)
            secondStart({made});
        else
            launch({made});
        launched = true;
        ASSERT_TRUE(waitFor([&] { return front().windowTitle() == made; }));
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        auto &list = window.ControlAs<platform::Listbox>(tableList());
        QTreeWidget *tree = list.tree();
        const int row = listRowWithText(list, c.name, 1);
        ASSERT_GE(row, 0);
        QFont font = tree->font();
        font.setPixelSize(qRound(list.TextSize()));
        const int nameRight = tree->columnWidth(0) + QFontMetrics(font).horizontalAdvance(c.name);
        EXPECT_EQ(list.Width() > 175, c.widens) << list.Width();
        EXPECT_EQ(nameRight < tree->viewport()->width(), c.fits) << nameRight << " in " << tree->viewport()->width();
        EXPECT_LE(list.Width(), std::max(175, window.Width() / 3));
        EXPECT_EQ(tree->topLevelItem(row)->toolTip(1), c.name);
    }
}
