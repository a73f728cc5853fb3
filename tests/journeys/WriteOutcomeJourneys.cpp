// Every door to a write of the Content page (a cell edit, a paste, the separate editor, "+",
// Duplicate, Set Global Value over all rows and over a selection, "-", Delete All, the
// single-record view) on a film-rental-shaped file made with the sqlite3 program: a
// `last_update` trigger on every table, ON UPDATE CASCADE keys, defaults, STORED and VIRTUAL
// generated columns, UNIQUE ON CONFLICT IGNORE and REPLACE. After each write the grid holds
// exactly what a second connection's SELECT reads, the footer counts the file's records, and
// what SQLite skipped or deleted is told. A table whose full-text index no trigger keeps (the
// trigger only stamps the row) is written by every door, Remove Gremlins too, after a warning
// whose offer to rebuild the index the user takes: a second connection then finds the index
// and the file sound.
#include "journeys/FileCheck.h"
#include "journeys/SingleRecordJourney.h"

#include "editors/tableviewereditor1.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

// The shape of the film-rental sample: every table stamps `last_update` from a trigger, keys
// cascade into their children.
const QByteArray kRental =
    "PRAGMA foreign_keys = ON;\n"
    "CREATE TABLE city(city_id INTEGER PRIMARY KEY, city VARCHAR(50) NOT NULL, country TEXT DEFAULT 'Nowhere',\n"
    "  last_update TIMESTAMP NOT NULL DEFAULT '2006-02-15 04:45:25');\n"
    "CREATE TABLE address(address_id INTEGER PRIMARY KEY, address VARCHAR(50) NOT NULL,\n"
    "  city_id INTEGER NOT NULL REFERENCES city(city_id) ON DELETE NO ACTION ON UPDATE CASCADE,\n"
    "  last_update TIMESTAMP NOT NULL DEFAULT '2006-02-15 04:45:25');\n"
    "CREATE TABLE payment(payment_id INTEGER PRIMARY KEY, amount REAL NOT NULL DEFAULT 2.5,\n"
    "  qty INTEGER NOT NULL DEFAULT 1, total REAL GENERATED ALWAYS AS (amount * qty) VIRTUAL,\n"
    "  label TEXT GENERATED ALWAYS AS ('#' || payment_id || '/' || qty) STORED, note TEXT);\n"
    "CREATE TABLE staff(staff_id INTEGER PRIMARY KEY, username TEXT UNIQUE ON CONFLICT IGNORE, note TEXT);\n"
    "CREATE TABLE store(store_id INTEGER PRIMARY KEY, manager TEXT UNIQUE ON CONFLICT REPLACE, note TEXT);\n"
    "CREATE TABLE category(category_id INTEGER PRIMARY KEY, name TEXT,\n"
    "  parent_id INTEGER REFERENCES category(category_id) ON DELETE CASCADE ON UPDATE SET NULL);\n"
    "CREATE TABLE rental(rental_id INTEGER PRIMARY KEY, customer TEXT);\n"
    "CREATE TABLE rental_note(id INTEGER PRIMARY KEY, rental_id INTEGER, note TEXT);\n"
    "CREATE TRIGGER rental_ad AFTER DELETE ON rental BEGIN\n"
    "  DELETE FROM rental_note WHERE rental_id = old.rental_id;\nEND;\n"
    "CREATE TABLE inventory(inventory_id INTEGER PRIMARY KEY, film_id INTEGER, store_id INTEGER);\n"
    "CREATE TABLE film(film_id INTEGER PRIMARY KEY, title TEXT NOT NULL, description TEXT,\n"
    "  last_update TIMESTAMP NOT NULL DEFAULT '2006-02-15 04:45:25');\n"
    "CREATE VIRTUAL TABLE film_text USING fts5(title, description, content='film', content_rowid='film_id');\n"
    "CREATE TRIGGER film_trigger_au AFTER UPDATE ON film BEGIN\n"
    "  UPDATE film SET last_update = strftime('%Y-%m-%d %H:%M:%f', 'now') WHERE rowid = new.rowid;\nEND;\n"
    "CREATE TRIGGER city_trigger_ai AFTER INSERT ON city BEGIN\n"
    "  UPDATE city SET last_update = strftime('%Y-%m-%d %H:%M:%f', 'now') WHERE rowid = new.rowid;\nEND;\n"
    "CREATE TRIGGER city_trigger_au AFTER UPDATE ON city BEGIN\n"
    "  UPDATE city SET last_update = strftime('%Y-%m-%d %H:%M:%f', 'now') WHERE rowid = new.rowid;\nEND;\n"
    "CREATE TRIGGER address_trigger_au AFTER UPDATE ON address BEGIN\n"
    "  UPDATE address SET last_update = strftime('%Y-%m-%d %H:%M:%f', 'now') WHERE rowid = new.rowid;\nEND;\n"
    "INSERT INTO city(city_id, city) VALUES (1, 'Lethbridge'), (2, 'Woodridge'), (3, 'Aurora');\n"
    "INSERT INTO address(address, city_id) VALUES ('47 MySakila Drive', 1), ('28 MySQL Boulevard', 1),\n"
    "  ('23 Workhaven Lane', 1), ('1411 Lillydale Drive', 2);\n"
    "UPDATE city SET last_update = '2006-02-15 04:45:25';\n"
    "UPDATE address SET last_update = '2006-02-15 04:45:25';\n"
    "INSERT INTO payment(payment_id, amount, qty, note) VALUES (1, 2.5, 2, 'rental'), (2, 4.5, 1, 'late');\n"
    "INSERT INTO staff VALUES (1, 'Mike', 'a'), (2, 'Jon', 'b'), (3, 'Ann', 'c');\n"
    "INSERT INTO store VALUES (1, 'Mike', 'a'), (2, 'Jon', 'b'), (3, 'Ann', 'c');\n"
    "INSERT INTO category VALUES (1, 'root', NULL), (2, 'a', 1), (3, 'b', 1), (4, 'a1', 2), (5, 'a2', 2);\n"
    "INSERT INTO rental VALUES (1, 'Mary'), (2, 'Patricia');\n"
    "INSERT INTO rental_note(rental_id, note) VALUES (1, 'late'), (1, 'paid'), (2, 'new');\n"
    "INSERT INTO inventory VALUES (1, 1, 1), (2, 2, 1), (3, 3, 2);\n"
    "INSERT INTO film(film_id, title, description) VALUES (1, 'ACADEMY DINOSAUR', 'A Epic Drama'),\n"
    "  (2, 'ACE GOLDFINGER', 'A Astounding Epistle'), (3, 'ADAPTATION HOLES', 'A Astounding Reflection'),\n"
    "  (4, 'AFFAIR PREJUDICE', 'A Fanciful Documentary'), (5, 'CHAMBER' || char(7) || ' ITALIAN', 'A Fateful Tale');\n"
    "INSERT INTO film_text(film_text) VALUES ('rebuild');\n"
    // An e-book library's index, its options spelled by prefix as FTS5 takes them, kept by an
    // INSERT and a DELETE trigger but none for UPDATE.
    "CREATE TABLE book(id INTEGER PRIMARY KEY, title TEXT NOT NULL, note TEXT);\n"
    "CREATE VIRTUAL TABLE book_fts USING fts5(title, cont='book', content_r='id');\n"
    "CREATE TRIGGER book_ai AFTER INSERT ON book BEGIN\n"
    "  INSERT INTO book_fts(rowid, title) VALUES (new.id, new.title);\nEND;\n"
    "CREATE TRIGGER book_ad AFTER DELETE ON book BEGIN\n"
    "  INSERT INTO book_fts(book_fts, rowid, title) VALUES ('delete', old.id, old.title);\nEND;\n"
    "INSERT INTO book(title, note) VALUES ('Emma', 'a'), ('Persuasion', 'b'), ('Sanditon', 'c'), ('Lady Susan', 'd');\n"
    // FTS3 has no content option: this makes a column named content.
    "CREATE VIRTUAL TABLE memo USING fts3(subject, content='book');\n"
    "INSERT INTO memo(docid, subject, content) VALUES (1, 'groceries', 'milk'), (2, 'work', 'call');\n"
    // An address with a customer whose key follows it and offices whose keys hold it back.
    "CREATE TABLE customer(customer_id INTEGER PRIMARY KEY, name TEXT,\n"
    "  address_id INTEGER REFERENCES address(address_id) ON DELETE NO ACTION ON UPDATE CASCADE);\n"
    "CREATE TABLE office(office_id INTEGER PRIMARY KEY,\n"
    "  address_id INTEGER REFERENCES address(address_id) ON DELETE NO ACTION ON UPDATE NO ACTION);\n"
    "INSERT INTO customer VALUES (1, 'Mary', 2), (2, 'Linda', 3), (3, 'Ann', 4);\n"
    "INSERT INTO office VALUES (1, 2), (2, 4), (3, 2);\n"
    "CREATE TABLE depot(depot_id INTEGER PRIMARY KEY, city_id INTEGER REFERENCES city(city_id) ON UPDATE RESTRICT);\n"
    "INSERT INTO depot VALUES (1, 3);\n"
    // A language held back by films, beside children whose keys follow it on an update
    // (speaker) or on a delete (dub): those are never named as blocking.
    "CREATE TABLE language(language_id INTEGER PRIMARY KEY, name TEXT NOT NULL);\n"
    "CREATE TABLE film_language(id INTEGER PRIMARY KEY,\n"
    "  language_id INTEGER REFERENCES language(language_id) ON DELETE NO ACTION ON UPDATE NO ACTION);\n"
    "CREATE TABLE speaker(id INTEGER PRIMARY KEY,\n"
    "  language_id INTEGER REFERENCES language(language_id) ON DELETE NO ACTION ON UPDATE CASCADE);\n"
    "CREATE TABLE dub(id INTEGER PRIMARY KEY,\n"
    "  language_id INTEGER REFERENCES language(language_id) ON DELETE CASCADE ON UPDATE NO ACTION);\n"
    "INSERT INTO language VALUES (1, 'English'), (2, 'Italian'), (3, 'Japanese');\n"
    "INSERT INTO film_language VALUES (1, 1), (2, 2), (3, 1);\n"
    "INSERT INTO speaker VALUES (1, 1), (2, 3);\n"
    "INSERT INTO dub VALUES (1, 2), (2, 3);\n"
    // A country held back by many rows: the refusal names a few and counts the rest.
    "CREATE TABLE country(country_id INTEGER PRIMARY KEY, country TEXT);\n"
    "CREATE TABLE country_city(id INTEGER PRIMARY KEY, country_id INTEGER REFERENCES country(country_id));\n"
    "CREATE TABLE country_tax(id INTEGER PRIMARY KEY,\n"
    "  country_id INTEGER REFERENCES country(country_id) ON DELETE NO ACTION ON UPDATE CASCADE);\n"
    "INSERT INTO country VALUES (1, 'Canada');\n"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 14)\n"
    "  INSERT INTO country_city SELECT i, 1 FROM n;\n"
    "INSERT INTO country_tax VALUES (1, 1), (2, 1);\n";

// The tables a foreign-key refusal is about, every row, as a second connection reads them: a
// refused write leaves them as they were.
QStringList keyedRows(const QString &file)
{
    QStringList rows;
    for (const char *table : {"address", "office", "customer", "city", "depot", "language", "film_language", "speaker",
                              "dub", "country", "country_city", "country_tax"})
        for (const QString &row : FileCheck::rows(file, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))))
            rows << QLatin1String(table) + u':' + row;
    return rows;
}

// The warning every write of `film` gives before it is written.
const char kUnkeptIndex[] = "film_text indexes the text of this table, and no trigger of it keeps it right: after "
                            "this change film_text no longer matches its text until it is rebuilt. Rebuild "
                            "film_text once the change is written?";

// The same warning for the library's index, which no trigger keeps through an update.
const char kUnkeptBookIndex[] = "book_fts indexes the text of this table, and no trigger of it keeps it right: after "
                                "this change book_fts no longer matches its text until it is rebuilt. Rebuild "
                                "book_fts once the change is written?";

// The full-text index a case's table is checked by, with the strict check of its module.
QString indexCheckOf(const QString &table)
{
    if (table == QLatin1String("film"))
        return QStringLiteral("INSERT INTO film_text(film_text, rank) VALUES ('integrity-check', 1);");
    if (table.startsWith(QLatin1String("book")))
        return QStringLiteral("INSERT INTO book_fts(book_fts, rank) VALUES ('integrity-check', 1);");
    if (table == QLatin1String("memo"))
        return QStringLiteral("INSERT INTO memo(memo) VALUES ('integrity-check');");
    return QString();
}

class WriteOutcomeJourney : public SingleRecordJourney {
protected:
    QStringList messages() const { return ScriptedUI::instance().messages; }

    // The grid's rows as the file's SELECT gives them ("a|b|<null>"), sorted, the refused row
    // a write kept for the user left out.
    static QStringList shownRows(const listboxcanvasClass &grid)
    {
        QStringList rows;
        for (int64_t r = 0; r < grid.listcount(); ++r) {
            if (r == grid.refusedrow)
                continue;
            QStringList cells = gridRow(grid, r);
            for (qsizetype k = 0; k < cells.size(); ++k)
                if (grid.cellisnull(r, k))
                    cells[k] = QStringLiteral("<null>");
            rows << cells.join(u'|');
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    bool isVirtual(const QString &table) const
    {
        return !FileCheck::rows(file, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = '%1' AND sql LIKE "
                                                     "'CREATE VIRTUAL TABLE%'")
                                          .arg(table))
                    .isEmpty();
    }

    // The rows as the grid shows them: a virtual table's with its row id first.
    QStringList storedRows(const QString &table) const
    {
        const QString columns = isVirtual(table) ? QStringLiteral("rowid, *") : QStringLiteral("*");
        QStringList rows = FileCheck::rows(file, QStringLiteral("SELECT %1 FROM %2").arg(columns, table));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    int64_t rowWithKey(const listboxcanvasClass &grid, const QString &key) const
    {
        return gridColumnCells(grid, grid.heading[0]).indexOf(key);
    }

    void setGlobalValue(TABLEBROWSER &window, const QString &column, const QString &value, bool selectedRows)
    {
        ui().dialogActions.push_back([=](QDialog *dialog) {
            auto *sheet = dynamic_cast<platform::Window *>(dialog);
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), column));
            if (selectedRows)
                clickControl(*sheet, globalValueSelectedRowsRadio());
            clickControl(*sheet, globalValueField());
            type(value);
            pressButton(dialog, QStringLiteral("Okay"));
        });
        clickControl(window, setGlobalValueButton());
    }
};

enum class Door {
    Edit,
    EditDeclined,
    Paste,
    SeparateEditor,
    Add,
    Duplicate,
    SetAll,
    SetSelected,
    Delete,
    DeleteAll,
    Form,
    Gremlins
};

struct Case {
    Door door;
    const char *table;
    const char *key; // the row the door acts on, by its key
    const char *column;
    const char *value;
    const char *told;           // what the user hears of it, in part; "" when nothing
    const char *held = nullptr; // what the file holds of the value, where SQLite converts it
};

const char *doorName(Door door)
{
    static const char *const names[] = {"Edit",   "EditDeclined", "Paste",  "SeparateEditor", "Add",  "Duplicate",
                                        "SetAll", "SetSelected",  "Delete", "DeleteAll",      "Form", "Gremlins"};
    return names[int(door)];
}

// Each door runs its cases in order on a file of its own, and reports on its own.
class EveryDoor : public WriteOutcomeJourney, public ::testing::WithParamInterface<Door> {};

const Case kCases[] = {
    // An AFTER UPDATE / INSERT trigger that stamps the same row.
    {Door::Edit, "city", "1", "city", "Lethbridge AB", ""},
    {Door::Paste, "city", "2", "city", "Woodridge QLD", ""},
    {Door::Form, "city", "1", "country", "Canada", ""},
    {Door::Add, "city", "", "city", "Sasebo", ""}, // the default country too
    {Door::Duplicate, "city", "2", "city", "", ""},
    {Door::SetAll, "city", "", "country", "Spain", ""},
    {Door::SetSelected, "city", "3", "country", "Japan", "1 records were updated."},
    // ON UPDATE CASCADE: the children follow, and their own trigger stamps them.
    {Door::EditDeclined, "city", "2", "city_id", "777",
     "This change also changes other rows of the file: 1 row of address changes with it. Change it?"},
    {Door::Edit, "city", "1", "city_id", "100",
     "This change also changes other rows of the file: 3 rows of address change with it. Change it?"},
    {Door::Edit, "address", "1", "address", "47 Sakila Drive", ""},
    // STORED and VIRTUAL generated columns, a default.
    {Door::Edit, "payment", "1", "qty", "3", ""},
    {Door::Add, "payment", "", "note", "new", ""},
    {Door::Duplicate, "payment", "2", "note", "", ""},
    {Door::SetAll, "payment", "", "qty", "4", ""},
    {Door::Form, "payment", "2", "amount", "5", ""},
    {Door::Delete, "payment", "1", "note", "", ""},
    // UNIQUE ON CONFLICT IGNORE: SQLite skips the write.
    {Door::Edit, "staff", "3", "username", "Mike", "collides with another row's"},
    {Door::Add, "staff", "", "username", "Jon", "collides with another row's"},
    {Door::Duplicate, "staff", "1", "username", "", "collides with another row's"},
    {Door::SetAll, "staff", "", "username", "Same", "SQLite skipped 2 rows"},
    {Door::SetSelected, "staff", "3", "username", "Mike", "SQLite skipped 1 row"},
    // SQLite converts a number typed into a numeric column: the grid shows what it stored.
    {Door::SetAll, "inventory", "", "store_id", "1e3", "", "1000"},
    {Door::SetSelected, "inventory", "2", "film_id", "12.0", "1 records were updated.", "2|12|1"},
    // A key set over a selected row moves its children: SQLite's figures are told.
    {Door::SetSelected, "city", "2", "city_id", "555",
     "SQLite changed other rows with it: 1 row of address changes with it."},
    // What SQLite changes besides the door's own rows, at any depth, in its own figures: asked
    // before an edit, told after a delete.
    {Door::Edit, "category", "1", "category_id", "10",
     "This change also changes other rows of the file: 2 other rows of category change with it. Change it?"},
    {Door::Form, "city", "2", "city_id", "7",
     "This change also changes other rows of the file: 1 row of address changes with it. Change it?", "27"},
    {Door::Delete, "category", "2", "name", "",
     "SQLite changed other rows with it: 2 other rows of category are "
     "deleted with it."},
    {Door::Delete, "rental", "1", "customer", "",
     "SQLite changed other rows with it: 2 rows of rental_note are deleted "
     "with it."},
    // UNIQUE ON CONFLICT REPLACE: SQLite deletes the rows in the way.
    {Door::Edit, "store", "3", "manager", "Mike", "SQLite deleted 1 other row"},
    {Door::Duplicate, "store", "2", "manager", "", "SQLite deleted 1 other row"},
    {Door::SetAll, "store", "", "manager", "Boss", "SQLite deleted 2 other rows"},
    {Door::DeleteAll, "payment", "", "note", "", ""},
    // A full-text index over the text that only a `last_update` trigger follows.
    {Door::Edit, "film", "1", "title", "ACADEMY DINOSAURS", kUnkeptIndex},
    {Door::Paste, "film", "2", "description", "A Thoughtful Epistle", kUnkeptIndex},
    {Door::Form, "film", "3", "title", " II", kUnkeptIndex},
    {Door::Add, "film", "", "title", "AGENT TRUMAN", kUnkeptIndex},
    {Door::Duplicate, "film", "2", "title", "", kUnkeptIndex},
    {Door::SetAll, "film", "", "description", "A Boring Saga", kUnkeptIndex},
    {Door::SetSelected, "film", "4", "title", "AIRPORT POLLOCK", kUnkeptIndex},
    {Door::Delete, "film", "1", "title", "", kUnkeptIndex},
    {Door::Gremlins, "film", "", "title", "",
     "film_text indexes the text of film, and no trigger of it keeps it right"},
    {Door::DeleteAll, "film", "", "title", "", kUnkeptIndex},
    // An index kept by INSERT and DELETE triggers only: an edit of its text is taken back and
    // asked about; an edit of other columns, an insert and a delete SQLite keeps right.
    {Door::Edit, "book", "1", "title", "Emma Woodhouse", kUnkeptBookIndex},
    {Door::Paste, "book", "2", "title", "Persuasion II", kUnkeptBookIndex},
    {Door::Form, "book", "3", "title", " Revised", kUnkeptBookIndex},
    {Door::Edit, "book", "2", "note", "kept", ""},
    {Door::Add, "book", "", "title", "Mansfield Park", ""},
    {Door::Duplicate, "book", "2", "title", "", ""},
    {Door::Delete, "book", "4", "title", "", ""},
    {Door::SetAll, "book", "", "title", "Untitled", "book_fts no longer matched its text after this change"},
    {Door::SetSelected, "book", "2", "title", "Persuasion III",
     "book_fts no longer matched its text after this change"},
    // The index itself, its content option spelled by prefix, is no table of its own text.
    {Door::Delete, "book_fts", "1", "title", "",
     "book_fts indexes the text of book and holds none of its own, so its rows are not changed here"},
    // An FTS3 table's column named content is written as any other.
    {Door::Edit, "memo", "1", "content", "milk and bread", ""},
    {Door::Form, "memo", "2", "content", " bob", ""},
    // A key that children hold back names the very rows, not the child that follows the key.
    {Door::Edit, "address", "2", "address_id", "200",
     "You have an sql error: FOREIGN KEY constraint failed. The table office (rows 1 and 3 by address_id) refers to "
     "address by a foreign key. Nothing was changed."},
    {Door::Edit, "city", "3", "city_id", "333",
     "You have an sql error: FOREIGN KEY constraint failed. The table depot (row 1 by city_id) refers to city by a "
     "foreign key. Nothing was changed."},
    {Door::Form, "address", "4", "address_id", "0000",
     "Failed to update the record.  Error messsage: FOREIGN KEY constraint failed. The table office (row 2 by "
     "address_id) refers to address by a foreign key. Nothing was changed.",
     "40000"},
    {Door::Edit, "address", "3", "address_id", "300",
     "This change also changes other rows of the file: 1 row of customer changes with it. Change it?"},
    // Deletes and Set Global Value name the very rows too, never a child whose key follows the
    // write, and a few of many rows with their count.
    {Door::Delete, "language", "2", "name", "",
     "You have an sql error: FOREIGN KEY constraint failed. The table film_language (row 2 by language_id) refers "
     "to language by a foreign key. Nothing was changed."},
    {Door::SetSelected, "language", "1", "language_id", "77",
     "You have an sql error: FOREIGN KEY constraint failed. The table film_language (rows 1 and 3 by language_id) "
     "refers to language by a foreign key. Nothing was changed."},
    {Door::DeleteAll, "language", "", "name", "",
     "You have an sql error: FOREIGN KEY constraint failed. The table film_language (rows 1, 2 and 3 by "
     "language_id) refers to language by a foreign key. The table speaker (rows 1 and 2 by language_id) refers to "
     "language by a foreign key. Nothing was changed."},
    {Door::SetAll, "country", "", "country_id", "55",
     "You have an sql error: FOREIGN KEY constraint failed. The table country_city (rows 1, 2, 3, 4, 5, 6, 7, 8, 9, "
     "10 and 4 more by country_id) refers to country by a foreign key. Nothing was changed."},
    // Last: the separate editor stays the way every later double click opens a cell.
    {Door::SeparateEditor, "city", "3", "city", "Aurora IL", ""},
};

TEST_P(EveryDoor, ShowsWhatTheFileHoldsAfterEverySideEffect)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("rental.db"), QString::fromUtf8(kRental));
    listboxcanvasClass &grid = window.Contentlistbox();
    for (const Case &c : kCases) {
        if (c.door != GetParam())
            continue;
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        const QString value = QString::fromLatin1(c.value);
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " by " + doorName(c.door));
        ui().reset();
        ASSERT_TRUE(chooseTable(window, table));
        const int64_t row = *c.key ? rowWithKey(grid, QString::fromLatin1(c.key)) : -1;
        ASSERT_TRUE(!*c.key || row >= 0);
        const int64_t col = gridColumn(grid, column);
        const QString told = QString::fromLatin1(c.told);
        const bool refused = told.contains(QStringLiteral("Nothing was changed"));
        const QStringList keyedBefore = refused ? keyedRows(file) : QStringList();
        // The offer to rebuild the full-text index is taken.
        const QString indexCheck = indexCheckOf(table);
        if (!indexCheck.isEmpty())
            ui().answers.push_back(platform::MsgBoxAnswer::Yes);
        switch (c.door) {
        case Door::Edit:
        case Door::EditDeclined:
            // A key edit's cascade, where it asks.
            ui().answers.push_back(c.door == Door::Edit ? platform::MsgBoxAnswer::Ok : platform::MsgBoxAnswer::Cancel);
            typeOverCell(grid, row, column, value);
            key(Qt::Key_Return);
            break;
        case Door::Paste:
            QGuiApplication::clipboard()->setText(value);
            doubleClickCell(grid, row, col);
            settle();
            key(Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_V, Qt::ControlModifier);
            key(Qt::Key_Return);
            break;
        case Door::SeparateEditor: {
            chooseSeparateEditor(window);
            doubleClickCell(grid, row, col);
            ASSERT_TRUE(
                waitFor([] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); }));
            tableviewereditor1 &editor = *tableviewereditor1::Current();
            click(editor.EditField1().textEdit()->viewport());
            key(Qt::Key_A, Qt::ControlModifier);
            type(value);
            pressButton(&editor, QStringLiteral("Okay"));
            ASSERT_TRUE(waitFor([] { return !tableviewereditor1::Current(); }));
            settle(100);
            window.activateWindow();
            clickCell(grid, row == 0 ? 1 : 0, 0); // leaving the row writes it
            break;
        }
        case Door::Form: {
            ui().answers.push_back(platform::MsgBoxAnswer::Ok); // a key's children, where it asks
            SINGLERECORDVIEW *form = openForm(grid, row);
            ASSERT_TRUE(form);
            typeAtEnd(field(*form, column), value);
            pressUpdate(*form);
            form->Close();
            break;
        }
        case Door::Add:
            pressFooterButton(window, addRecordButton());
            for (int64_t k = 0; k < col; ++k)
                if (grid.columnreadonlyreason(k).isEmpty()) // Tab passes the generated columns by
                    key(Qt::Key_Tab);
            type(value);
            key(Qt::Key_Return);
            break;
        case Door::Duplicate:
            clickCell(grid, row, col);
            pressFooterButton(window, duplicateButton());
            break;
        case Door::SetAll:
        case Door::SetSelected:
            if (c.door == Door::SetSelected)
                clickCell(grid, row, col);
            setGlobalValue(window, column, value, c.door == Door::SetSelected);
            break;
        case Door::Delete:
            clickCell(grid, row, col);
            pressFooterButton(window, deleteSelectedButton());
            break;
        case Door::DeleteAll:
            answerNextDialog(QString(), QStringLiteral("Delete"));
            pressFooterButton(window, deleteAllButton());
            break;
        case Door::Gremlins:
            ui().openFiles.push_back(file);
            ui().answers.push_front(platform::MsgBoxAnswer::Ok); // every table of the file
            ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Remove Gremlins from a database...")}));
            ASSERT_TRUE(waitFor([&] { return messages().contains(QStringLiteral("Done.")); }));
            EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT title FROM film WHERE film_id = 5")),
                      QStringList{QStringLiteral("CHAMBER ITALIAN")});
            break;
        }
        settle(300);
        if (refused)
            EXPECT_EQ(keyedRows(file), keyedBefore);
        if (refused && grid.refusedrow >= 0) {
            // The refused row kept as typed is taken back, as the user would.
            clickCell(grid, grid.refusedrow, col);
            ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
            settle();
        }
        const QStringList stored = storedRows(table);
        EXPECT_TRUE(waitFor([&] { return shownRows(grid) == stored; }))
            << "the grid shows\n  " << shownRows(grid).join(QStringLiteral("\n  ")).toStdString()
            << "\nthe file holds\n  " << stored.join(QStringLiteral("\n  ")).toStdString();
        const QRegularExpression counted(QStringLiteral("^Records: %1\\b").arg(stored.size()));
        EXPECT_TRUE(waitFor([&] { return counted.match(shownStatus(window)).hasMatch(); }, 3000))
            << shownStatus(window).toStdString() << " for " << stored.size() << " records";
        const QString columns = isVirtual(table) ? QStringLiteral("SELECT count(*) + 1 FROM pragma_table_info('%1')")
                                                 : QStringLiteral("SELECT count(*) FROM pragma_table_xinfo('%1')");
        EXPECT_EQ(grid.columncount, FileCheck::rows(file, columns.arg(table)).value(0).toLongLong());
        // The value went to the file, unless the user held it back or SQLite refused it (a
        // skipped value is another row's already).
        const QString held = c.held ? QString::fromLatin1(c.held) : value;
        if (!held.isEmpty() && !told.contains(QStringLiteral("collides")) &&
            !told.contains(QStringLiteral("skipped"))) {
            EXPECT_EQ(stored.join(u'\n').contains(held), c.door != Door::EditDeclined && !refused)
                << stored.join(u'\n').toStdString();
        }
        if (!indexCheck.isEmpty()) {
            const Sqlite3Run checked = runSqlite3({QStringLiteral("-bail"), file}, indexCheck.toUtf8());
            EXPECT_TRUE(checked.finished);
            EXPECT_EQ(checked.out + checked.err, QString());
            EXPECT_FILE_SOUND(file);
        }
        if (told.isEmpty())
            EXPECT_EQ(messages(), QStringList());
        else
            EXPECT_TRUE(messages().join(u'\n').contains(told)) << messages().join(u'\n').toStdString();
        if (grid.refusedrow >= 0) {
            // The kept new row is taken back, as the user would.
            clickCell(grid, grid.refusedrow, 0);
            key(Qt::Key_Escape);
            settle();
        }
    }
    if (GetParam() == Door::Edit)
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address WHERE city_id = 100")),
                  QStringList{QStringLiteral("3")});
    EXPECT_FILE_SOUND(file);
}

INSTANTIATE_TEST_SUITE_P(Doors, EveryDoor,
                         ::testing::Values(Door::Edit, Door::EditDeclined, Door::Paste, Door::SeparateEditor, Door::Add,
                                           Door::Duplicate, Door::SetAll, Door::SetSelected, Door::Delete,
                                           Door::DeleteAll, Door::Form, Door::Gremlins),
                         [](const ::testing::TestParamInfo<Door> &info) { return std::string(doorName(info.param)); });

} // namespace
