// Every window on a file shows what the file holds after a write made elsewhere: statements
// of the SQL page add and delete rows of the table the same window's Content page shows, a key edit in one
// window cascades into the table another window on the same file shows, a trigger writes a
// third table, Remove Gremlins cleans a table whose trigger writes another, a field drop
// rebuilds a table another window shows, a table duplicated with its rows is listed by another
// window. Each grid then holds what a second connection's SELECT reads, and its footer counts
// the file's records; a write that fails part-way leaves the file and every grid as they were.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "support/FailingVfs.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

const QByteArray kShop = "PRAGMA foreign_keys = ON;\n"
                         "CREATE TABLE city(city_id INTEGER PRIMARY KEY, city TEXT NOT NULL);\n"
                         "CREATE TABLE address(address_id INTEGER PRIMARY KEY, address TEXT,\n"
                         "  city_id INTEGER REFERENCES city(city_id) ON UPDATE CASCADE ON DELETE CASCADE);\n"
                         "CREATE TABLE log(id INTEGER PRIMARY KEY, what TEXT);\n"
                         "CREATE TRIGGER city_log AFTER UPDATE ON city BEGIN\n"
                         "  INSERT INTO log(what) VALUES ('city ' || new.city_id);\nEND;\n"
                         "INSERT INTO city VALUES (1, 'Lethbridge'), (2, 'Woodridge');\n"
                         "INSERT INTO address(address, city_id) VALUES ('47 Drive', 1), ('28 Boulevard', 1),\n"
                         "  ('1411 Lane', 2);\n";

// City names holding stray characters. A renamed city renames it in its addresses through a
// trigger (rows of another table that SQLite changes besides the cleaned ones); while the guard
// stands, SQLite refuses any change of the third city, the last the cleaning reaches.
const QByteArray kStrays =
    "CREATE TABLE city(city_id INTEGER PRIMARY KEY, city TEXT NOT NULL);\n"
    "CREATE TABLE address(address_id INTEGER PRIMARY KEY, address TEXT, city_id INTEGER, city_name TEXT);\n"
    "CREATE TRIGGER city_name AFTER UPDATE OF city ON city BEGIN\n"
    "  UPDATE address SET city_name = new.city WHERE city_id = new.city_id;\nEND;\n"
    "CREATE TRIGGER city_guard BEFORE UPDATE ON city WHEN old.city_id = 3 BEGIN\n"
    "  SELECT RAISE(ABORT, 'city 3 is kept');\nEND;\n"
    "INSERT INTO city VALUES (1, 'Leth' || char(7) || 'bridge'), (2, 'Woodridge'), (3, 'Au' || char(1) || 'rora');\n"
    "INSERT INTO address(address, city_id, city_name) VALUES ('47 Drive', 1, '?'), ('28 Boulevard', 1, '?'),\n"
    "  ('1411 Lane', 2, '?'), ('9 Main', 3, '?');\n";

// A table whose field `shelf` is indexed, which SQLite's own DROP COLUMN refuses: dropping it
// rebuilds the table, its rows copied.
const QByteArray kBooks =
    "CREATE TABLE book(id INTEGER PRIMARY KEY, title TEXT, shelf TEXT, pages INTEGER);\n"
    "CREATE INDEX book_shelf ON book(shelf);\n"
    "INSERT INTO book VALUES (1, 'Emma', 'A1', 474), (2, 'Odes', 'B2', 9), (3, 'Kim', 'A1', 368);\n";

// Notes counted by AUTOINCREMENT, their last ids given out and deleted, and enough text that
// copying them spills the page cache to the file while the INSERT ... SELECT runs.
const QByteArray kNotes =
    "CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT, tag TEXT, body TEXT);\n"
    "CREATE INDEX notes_tag ON notes(tag);\n"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3005)\n"
    "  INSERT INTO notes(tag, body) SELECT 't' || (i % 7), i || replace(hex(zeroblob(500)), '0', 'x') FROM n;\n"
    "DELETE FROM notes WHERE id > 3000;\n";

class FileNoticeJourney : public Journey {
protected:
    // The grid's rows as the file's SELECT gives them ("a|b"), sorted.
    static QStringList shownRows(const listboxcanvasClass &grid)
    {
        QStringList rows;
        for (int64_t r = 0; r < grid.listcount(); ++r)
            rows << gridRow(grid, r).join(u'|');
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList storedRows(const QString &table) const
    {
        QStringList rows = FileCheck::rows(file, QStringLiteral("SELECT * FROM %1").arg(table));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The window's grid shows `table` as the file holds it, its footer counting its records.
    void expectShowsFile(TABLEBROWSER &window, const QString &table)
    {
        const QStringList stored = storedRows(table);
        listboxcanvasClass &grid = window.Contentlistbox();
        EXPECT_TRUE(waitFor([&] { return shownRows(grid) == stored; }))
            << table.toStdString() << ": the grid shows\n  "
            << shownRows(grid).join(QStringLiteral("\n  ")).toStdString() << "\nthe file holds\n  "
            << stored.join(QStringLiteral("\n  ")).toStdString();
        const QRegularExpression counted(QStringLiteral("^Records: %1\\b").arg(stored.size()));
        EXPECT_TRUE(waitFor([&] { return counted.match(shownStatus(window)).hasMatch(); }, 3000))
            << shownStatus(window).toStdString() << " for " << stored.size() << " records";
    }
    QString file;

    // File > Remove Gremlins... on `file` from `window`, every table of it; waits for its last
    // word.
    void removeGremlins(TABLEBROWSER &window, const QString &lastWord)
    {
        ui().messages.clear();
        ui().openFiles.push_back(file);
        ui().answers.push_front(platform::MsgBoxAnswer::Ok);
        ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Remove Gremlins from a database...")}));
        ASSERT_TRUE(waitFor([&] { return ui().messages.join(u'|').contains(lastWord); }, 30000))
            << ui().messages.join(u'|').toStdString();
        settle(300);
    }
    QStringList cityAndAddress() const
    {
        return storedRows(QStringLiteral("city")) + storedRows(QStringLiteral("address"));
    }
};

// The cleaning is one write: a refusal by SQLite at its last row leaves every row as it was,
// in the file and in both windows; once the guard is gone every window shows the cleaned file,
// and the addresses SQLite changed with the cities are told in its figures.
TEST_F(FileNoticeJourney, RemoveGremlinsIsShownByEveryWindowOrLeavesTheFileAsItWas)
{
    file = path(QStringLiteral("strays.db"));
    TABLEBROWSER &first = openMadeBySqlite3(file, kStrays);
    ASSERT_TRUE(chooseTable(first, QStringLiteral("city")));
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(chooseTable(*second, QStringLiteral("address")));
    const QStringList before = cityAndAddress();

    removeGremlins(first, QStringLiteral("could not be removed"));
    EXPECT_TRUE(ui().messages.join(u'|').contains(QStringLiteral("city 3 is kept")))
        << ui().messages.join(u'|').toStdString();
    EXPECT_FALSE(ui().messages.contains(QStringLiteral("Done.")));
    EXPECT_EQ(cityAndAddress(), before);
    expectShowsFile(first, QStringLiteral("city"));
    expectShowsFile(*second, QStringLiteral("address"));
    EXPECT_FILE_SOUND(file);

    const Sqlite3Run dropped = runSqlite3({QStringLiteral("-bail"), file}, "DROP TRIGGER city_guard;");
    ASSERT_TRUE(dropped.finished);
    ASSERT_EQ(dropped.err, QString());
    removeGremlins(first, QStringLiteral("Done."));
    // After the question: what else SQLite changed, then the end.
    EXPECT_EQ(ui().messages.mid(1), (QStringList{QStringLiteral("SQLite changed other rows with it: 3 rows of "
                                                                "address change with it."),
                                                 QStringLiteral("Done.")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT city FROM city ORDER BY city_id")),
              (QStringList{QStringLiteral("Lethbridge"), QStringLiteral("Woodridge"), QStringLiteral("Aurora")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address WHERE city_name = '?'")),
              QStringList{QStringLiteral("1")});
    expectShowsFile(first, QStringLiteral("city"));
    expectShowsFile(*second, QStringLiteral("address"));
    EXPECT_FILE_SOUND(file);
}

// A field drop that rebuilds the table shown by another window on the file: a disk failing
// while the rebuild is written leaves the table, and what both windows show, as it was; once
// the disk works, the other window shows the rebuilt table's rows as the file holds them.
TEST_F(FileNoticeJourney, ARebuiltTableIsShownByAnotherWindowOrLeftAsItWas)
{
    file = path(QStringLiteral("books.db"));
    FailingVfs vfs;
    TABLEBROWSER &first = openOnStructurePage(file, kBooks, QStringLiteral("book"));
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(chooseTable(*second, QStringLiteral("book")));
    const QStringList before = FileCheck::schemaTexts(file) + storedRows(QStringLiteral("book"));
    const auto dropShelf = [&](int failingWrite) {
        ui().messages.clear();
        first.activateWindow();
        clickCell(first.Listbox4(), 2, 0);
        settle();
        ui().dialogActions.push_back([&vfs, failingWrite](QDialog *dialog) {
            if (failingWrite > 0)
                vfs.failFrom(failingWrite);
            pressButton(dialog, QStringLiteral("Okay"));
        });
        click(&first.ControlAs<FooterBarCanvas>(deleteFieldButton()));
    };

    // The third write of the rebuild's commit fails: its journal is half written.
    vfs.countOnly();
    dropShelf(3);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 30000));
    settle(300);
    EXPECT_TRUE(vfs.injected());
    vfs.countOnly();
    EXPECT_TRUE(ui().messages.join(u'|').contains(QStringLiteral("book"))) << ui().messages.join(u'|').toStdString();
    EXPECT_EQ(FileCheck::schemaTexts(file) + storedRows(QStringLiteral("book")), before);
    expectShowsFile(*second, QStringLiteral("book"));
    EXPECT_FILE_SOUND(file);

    dropShelf(0);
    ASSERT_TRUE(waitFor(
        [&] {
            return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM pragma_table_info('book')")) ==
                   QStringList{QStringLiteral("3")};
        },
        30000))
        << ui().messages.join(u'|').toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(storedRows(QStringLiteral("book")),
              (QStringList{QStringLiteral("1|Emma|474"), QStringLiteral("2|Odes|9"), QStringLiteral("3|Kim|368")}));
    expectShowsFile(*second, QStringLiteral("book"));
    EXPECT_EQ(second->Contentlistbox().columncount, 3);
    EXPECT_FILE_SOUND(file);
}

// A table duplicated with its rows is one write: a disk failing at the start, in the middle or
// at the end of it leaves the file, and another window on it, as they were; once the copy is
// made, that window lists it, the copy holds the rows and goes on from the source's
// AUTOINCREMENT counter, as a second connection reads them, and nothing is told besides.
TEST_F(FileNoticeJourney, ADuplicatedTableIsListedByAnotherWindowOrLeftAsItWas)
{
    file = path(QStringLiteral("notes.db"));
    FailingVfs vfs;
    TABLEBROWSER &first = openOnStructurePage(file, kNotes, QStringLiteral("notes"));
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(chooseTable(*second, QStringLiteral("notes")));
    // Whether the window's table chooser lists `table`.
    const auto listed = [](TABLEBROWSER &window, const QString &table) {
        auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        for (int row = 0; row < chooser.ListCount(); ++row)
            if (chooser.List(row) == table)
                return true;
        return false;
    };
    const auto tablesInFile = [this] {
        return FileCheck::rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    };
    // The copy named `name`, the disk failing from its `failingWrite`-th write on (0: never).
    const auto duplicate = [&](const QString &name, int failingWrite) {
        ui().messages.clear();
        first.activateWindow();
        chooseStructureTable(first, QStringLiteral("notes"));
        ui().dialogActions.push_back([&vfs, name, failingWrite](QDialog *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            auto *rows = dialog->findChild<QCheckBox *>();
            ASSERT_NE(rows, nullptr);
            if (!rows->isChecked()) // "Include Table content"
                QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(8, rows->height() / 2));
            if (failingWrite > 0)
                vfs.failFrom(failingWrite);
            pressButton(dialog, QStringLiteral("OK"));
        });
        click(&first.ControlAs<FooterBarCanvas>(duplicateTableButton()));
        EXPECT_TRUE(waitFor([&] { return first.runningtasks.load() == 0 && !modalDialog(); }, 60000));
        settle(300);
    };

    // A copy made whole, its writes counted.
    vfs.countOnly();
    duplicate(QStringLiteral("probe"), 0);
    ASSERT_TRUE(tablesInFile().contains(QStringLiteral("probe"))) << ui().messages.join(u'|').toStdString();
    const int writes = vfs.calls();
    ASSERT_GT(writes, 4);
    // The schema, the counters and the notes' rows in short (too many to compare one by one).
    const auto fileState = [this] {
        return FileCheck::schemaTexts(file) + storedRows(QStringLiteral("sqlite_sequence")) +
               FileCheck::rows(file, QStringLiteral("SELECT count(*), sum(length(body)), total(id), "
                                                    "group_concat(DISTINCT tag) FROM notes"));
    };
    const QStringList before = fileState();

    for (const int failingWrite : {1, writes / 2, writes - 8}) {
        SCOPED_TRACE("failing from write " + std::to_string(failingWrite) + " of " + std::to_string(writes));
        duplicate(QStringLiteral("copy"), failingWrite);
        EXPECT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 30000));
        EXPECT_TRUE(vfs.injected());
        vfs.countOnly();
        EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
        // The disk works again: the program's next read plays back what the failed write left in
        // the journal (a read-only second connection cannot).
        chooseStructureTable(first, QStringLiteral("probe"));
        settle(300);
        EXPECT_EQ(fileState(), before);
        EXPECT_EQ(second->Contentlistbox().listcount(), 3000);
        EXPECT_FALSE(listed(*second, QStringLiteral("copy")));
        EXPECT_FILE_SOUND(file);
    }

    duplicate(QStringLiteral("copy"), 0);
    ASSERT_TRUE(tablesInFile().contains(QStringLiteral("copy"))) << ui().messages.join(u'|').toStdString();
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_TRUE(storedRows(QStringLiteral("copy")) == storedRows(QStringLiteral("notes")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'copy'")),
              QStringList{QStringLiteral("3005")});
    EXPECT_EQ(second->Contentlistbox().listcount(), 3000);
    EXPECT_TRUE(waitFor([&] { return listed(*second, QStringLiteral("copy")); }))
        << "the other window does not list the copy";
    EXPECT_FILE_SOUND(file);
}

TEST_F(FileNoticeJourney, AWriteOfTheSqlPageOrOfAnotherWindowIsShownByEveryGridOnTheFile)
{
    file = path(QStringLiteral("shop.db"));
    TABLEBROWSER &first = openMadeBySqlite3(file, kShop);
    ASSERT_TRUE(chooseTable(first, QStringLiteral("address")));
    // The SQL page of the same window adds two rows to the table its Content page shows.
    startQuery(first,
               QStringLiteral("INSERT INTO address(address, city_id) VALUES ('23 Workhaven', 2), ('9 Main', 1)"));
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address")) ==
               QStringList{QStringLiteral("5")};
    }));
    ASSERT_TRUE(menu(first, {QStringLiteral("Tab"), QStringLiteral("Content")}));
    expectShowsFile(first, QStringLiteral("address"));
    // A row the SQL page deletes leaves the grid.
    startQuery(first, QStringLiteral("DELETE FROM address WHERE address_id = 2"));
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address")) ==
               QStringList{QStringLiteral("4")};
    }));
    ASSERT_TRUE(menu(first, {QStringLiteral("Tab"), QStringLiteral("Content")}));
    expectShowsFile(first, QStringLiteral("address"));

    // A second window on the same file edits a key: the children cascade, the trigger logs.
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(chooseTable(*second, QStringLiteral("city")));
    listboxcanvasClass &cities = second->Contentlistbox();
    ui().answers.push_back(platform::MsgBoxAnswer::Ok); // the cascade's question
    typeOverCell(cities, 0, QStringLiteral("city_id"), QStringLiteral("100"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address WHERE "
                                                    "city_id = 100")) == QStringList{QStringLiteral("2")};
    }));
    expectShowsFile(*second, QStringLiteral("city"));
    expectShowsFile(first, QStringLiteral("address"));
}

// A CSV import into the table the Content page shows: the grid and its footer show the rows
// the file holds once the import is written.
TEST_F(FileNoticeJourney, AnImportIntoTheShownTableIsShownByItsGrid)
{
    file = path(QStringLiteral("shop.db"));
    TABLEBROWSER &window = openMadeBySqlite3(file, kShop);
    const QString csv = path(QStringLiteral("more.csv"));
    {
        QFile out(csv);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("address_id,address,city_id\n6,13 Elm Street,2\n7,14 Oak Road,1\n");
    }
    ASSERT_TRUE(chooseTable(window, QStringLiteral("address")));
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(csv);
    ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")}));
    ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000));
    ImportWizard &wizard = *shownWindow<ImportWizard>();
    ASSERT_TRUE(waitFor([&] { return wizard.PushButton1().Enabled(); }));
    clickControl(wizard, mapAllButton());
    settle();
    answerNextDialog(QString(), QStringLiteral("IMPORT"));
    clickControl(wizard, importButton());
    ASSERT_TRUE(waitFor([&] { return !shownWindow<ImportWizard>(); }, 30000));
    const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
    if (menuEnabled(window, commit))
        menu(window, commit);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address")), QStringList{QStringLiteral("5")});
    expectShowsFile(window, QStringLiteral("address"));
}

} // namespace
