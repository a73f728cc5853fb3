// Files as applications that keep a full-text index make them, with the sqlite3 program: an
// ordinary table kept in an FTS5 index (external content, and contentless) by AFTER triggers,
// behind foreign keys that cascade; stand-alone FTS5, FTS4 and R*Tree tables. Rows are edited,
// added and deleted through the content page, and the file is read back by the sqlite3 program:
// rows, integrity, the FTS5 'integrity-check' command and MATCH answers.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "journeys/SingleRecordJourney.h"
#include "editors/ScrollingLabel.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Window.h"
#include "support/Sqlite3Program.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <sqlite3.h>

namespace {

// An e-book library: books, their notes (cascading from the book), a note index with the
// notes as its content, a contentless index of the titles, kept by triggers as the usual
// recipe writes them.
const QString kLibrary = QStringLiteral(
    "PRAGMA user_version = 12; PRAGMA application_id = 1229342021;\n"
    "CREATE TABLE books(id INTEGER PRIMARY KEY, title TEXT NOT NULL, author TEXT);\n"
    "CREATE TABLE notes(id INTEGER PRIMARY KEY, book INTEGER REFERENCES books(id) ON DELETE CASCADE, body TEXT);\n"
    "CREATE VIRTUAL TABLE notes_fts USING fts5(body, content='notes', content_rowid='id');\n"
    "CREATE VIRTUAL TABLE titles USING fts5(title, content='');\n"
    "CREATE TRIGGER notes_ai AFTER INSERT ON notes BEGIN\n"
    "  INSERT INTO notes_fts(rowid, body) VALUES (new.id, new.body);\nEND;\n"
    "CREATE TRIGGER notes_ad AFTER DELETE ON notes BEGIN\n"
    "  INSERT INTO notes_fts(notes_fts, rowid, body) VALUES ('delete', old.id, old.body);\nEND;\n"
    "CREATE TRIGGER notes_au AFTER UPDATE ON notes BEGIN\n"
    "  INSERT INTO notes_fts(notes_fts, rowid, body) VALUES ('delete', old.id, old.body);\n"
    "  INSERT INTO notes_fts(rowid, body) VALUES (new.id, new.body);\nEND;\n"
    "CREATE TRIGGER books_ai AFTER INSERT ON books BEGIN\n"
    "  INSERT INTO titles(rowid, title) VALUES (new.id, new.title);\nEND;\n"
    "CREATE TRIGGER books_ad AFTER DELETE ON books BEGIN\n"
    "  INSERT INTO titles(titles, rowid, title) VALUES ('delete', old.id, old.title);\n"
    "  DELETE FROM notes WHERE book = old.id;\nEND;\n"
    "CREATE TRIGGER books_au AFTER UPDATE OF title ON books BEGIN\n"
    "  INSERT INTO titles(titles, rowid, title) VALUES ('delete', old.id, old.title);\n"
    "  INSERT INTO titles(rowid, title) VALUES (new.id, new.title);\nEND;\n"
    "INSERT INTO books VALUES (1, 'Moby Dick', 'Melville'), (2, 'Walden', 'Thoreau');\n"
    "INSERT INTO notes VALUES (1, 1, 'the white whale'), (2, 1, 'call me ishmael'),\n"
    "  (3, 2, 'simple living in the woods');\n");

// Virtual tables written to directly: a note store's FTS5 and FTS4 tables and a map's R*Tree.
const QString kVirtualTables = QStringLiteral(
    "CREATE VIRTUAL TABLE memo USING fts5(subject, body);\n"
    "INSERT INTO memo(rowid, subject, body) VALUES (1, 'groceries', 'milk and bread'), (2, 'work', 'call bob');\n"
    "CREATE VIRTUAL TABLE old_notes USING fts4(body);\n"
    "INSERT INTO old_notes(docid, body) VALUES (1, 'first draft'), (2, 'second draft');\n"
    "CREATE VIRTUAL TABLE places USING rtree(id, x0, x1);\n"
    "INSERT INTO places VALUES (1, 0, 10), (2, 5, 15);\n");

// Full-text indexes whose text lives elsewhere, made as the FTS5 and FTS4 documents make them:
// an external-content FTS5 index kept by triggers, an external-content FTS4 index with none, a
// contentless one of each, and a contentless-delete one where the sqlite3 program has it.
const QString kIndexesOfOtherText =
    QStringLiteral("CREATE TABLE docs(id INTEGER PRIMARY KEY, body TEXT);\n"
                   "INSERT INTO docs VALUES (1, 'external one'), (2, 'external two');\n"
                   "CREATE VIRTUAL TABLE ext USING fts5(body, content='docs', content_rowid='id');\n"
                   "INSERT INTO ext(ext) VALUES('rebuild');\n"
                   "CREATE TRIGGER docs_ai AFTER INSERT ON docs BEGIN\n"
                   "  INSERT INTO ext(rowid, body) VALUES (new.id, new.body);\nEND;\n"
                   "CREATE TRIGGER docs_ad AFTER DELETE ON docs BEGIN\n"
                   "  INSERT INTO ext(ext, rowid, body) VALUES ('delete', old.id, old.body);\nEND;\n"
                   "CREATE TRIGGER docs_au AFTER UPDATE ON docs BEGIN\n"
                   "  INSERT INTO ext(ext, rowid, body) VALUES ('delete', old.id, old.body);\n"
                   "  INSERT INTO ext(rowid, body) VALUES (new.id, new.body);\nEND;\n"
                   "CREATE TABLE pages(body TEXT);\n"
                   "INSERT INTO pages VALUES ('first page'), ('second page');\n"
                   "CREATE VIRTUAL TABLE old_ext USING fts4(body, content=\"pages\");\n"
                   "INSERT INTO old_ext(old_ext) VALUES('rebuild');\n"
                   "CREATE VIRTUAL TABLE blind USING fts5(body, content='');\n"
                   "INSERT INTO blind(rowid, body) VALUES (1, 'hidden one'), (2, 'hidden two');\n"
                   "CREATE VIRTUAL TABLE blind4 USING fts4(body, content=\"\");\n"
                   "INSERT INTO blind4(docid, body) VALUES (1, 'hidden one'), (2, 'hidden two');\n"
                   // The film-rental shape: the text's table has a trigger, but one that only
                   // stamps the row; and an index over a view.
                   "CREATE TABLE film(film_id INTEGER PRIMARY KEY, body TEXT, last_update TEXT);\n"
                   "INSERT INTO film VALUES (1, 'external film one', ''), (2, 'external film two', '');\n"
                   "CREATE VIRTUAL TABLE film_text USING fts5(body, content='film', content_rowid='film_id');\n"
                   "INSERT INTO film_text(film_text) VALUES('rebuild');\n"
                   "CREATE TRIGGER film_update AFTER UPDATE ON film BEGIN\n"
                   "  UPDATE film SET last_update = datetime('now') WHERE film_id = new.film_id;\nEND;\n"
                   "CREATE VIEW vdocs AS SELECT id, body FROM docs;\n"
                   "CREATE VIRTUAL TABLE vidx USING fts5(body, content='vdocs', content_rowid='id');\n"
                   "INSERT INTO vidx(vidx) VALUES('rebuild');\n");

const QString kOwnFunctionRefused = QStringLiteral(
    "You have an sql error: no such function: app_slugify. A trigger or view of this file calls app_slugify, a "
    "function of the application that made the file, which this program does not have. Nothing was changed.");

// Books that refer to their author by a foreign key with no cascade.
const QString kCatalogue =
    QStringLiteral("CREATE TABLE authors(id INTEGER PRIMARY KEY, name TEXT);\n"
                   "CREATE TABLE books(id INTEGER PRIMARY KEY, author INTEGER REFERENCES authors(id), title TEXT);\n"
                   "INSERT INTO authors VALUES (1, 'Melville');\n"
                   "INSERT INTO books VALUES (1, 1, 'Moby Dick');\n");

class FullTextJourney : public SingleRecordJourney {
protected:
    // What the sqlite3 program prints for `sql` on the file (its errors included), line by line.
    QStringList sqlite3(const QString &sql) const
    {
        const Sqlite3Run run = runSqlite3({QStringLiteral("-bail"), file}, sql.toUtf8());
        EXPECT_TRUE(run.finished);
        return (run.out + run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The rowids each MATCH query answers, joined by ",", one entry per query.
    QStringList matches(const QString &table, const QStringList &queries) const
    {
        QStringList answers;
        for (const QString &query : queries)
            answers << sqlite3(QStringLiteral("SELECT group_concat(rowid, ',') FROM (SELECT rowid FROM %1 WHERE %1 "
                                              "MATCH '%2' ORDER BY rowid);")
                                   .arg(table, query))
                           .join(QLatin1Char(' '));
        return answers;
    }

    // Each FTS5 index agrees with itself and, where it has one, with its content table.
    void expectIndexesSound(const QStringList &indexes) const
    {
        for (const QString &index : indexes)
            EXPECT_EQ(sqlite3(QStringLiteral("INSERT INTO %1(%1, rank) VALUES ('integrity-check', 1);").arg(index)),
                      QStringList())
                << index.toStdString();
        EXPECT_FILE_SOUND(file);
    }

    QStringList schemaText() const { return sqlite3(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name;")); }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    int64_t rowShowing(const listboxcanvasClass &grid, const QString &column, const QString &text) const
    {
        const int64_t c = gridColumn(grid, column);
        for (int64_t row = 0; row < grid.listcount(); ++row)
            if (grid.cell(row, c) == text)
                return row;
        return -1;
    }

    void editAndReturn(listboxcanvasClass &grid, int64_t row, const QString &column, const QString &text)
    {
        typeOverCell(grid, row, column, text);
        key(Qt::Key_Return);
        settle(200);
    }
};

// A delete whose trigger and foreign key remove linked notes, whose own trigger writes the
// index, goes through as in the sqlite3 program, and the notes it took are told; so does an
// edit that rewrites the index.
TEST_F(FullTextJourney, RowsKeptInAFullTextIndexByTriggersDeleteAndEdit)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), kLibrary);
    const QStringList schema = schemaText();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("books")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickCell(grid, rowShowing(grid, QStringLiteral("title"), QStringLiteral("Moby Dick")),
              gridColumn(grid, QStringLiteral("title")));
    pressFooterButton(window, deleteSelectedButton());
    settle(300);
    // The trigger's and the cascade's deletes are told in SQLite's figures; the indexes' own
    // tables are not.
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("SQLite changed other rows with it: 2 rows of notes are deleted with it.")});
    ui().reset();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title FROM books")),
              QStringList({QStringLiteral("2|Walden")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, book FROM notes")),
              QStringList({QStringLiteral("3|2")}));
    EXPECT_EQ(matches(QStringLiteral("notes_fts"), {QStringLiteral("whale"), QStringLiteral("woods")}),
              QStringList({QString(), QStringLiteral("3")}));
    EXPECT_EQ(matches(QStringLiteral("titles"), {QStringLiteral("moby"), QStringLiteral("walden")}),
              QStringList({QString(), QStringLiteral("2")}));

    ASSERT_TRUE(chooseTable(window, QStringLiteral("notes")));
    editAndReturn(grid, 0, QStringLiteral("body"), QStringLiteral("simple living by the pond"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("books")));
    editAndReturn(grid, 0, QStringLiteral("title"), QStringLiteral("Walden Pond"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(matches(QStringLiteral("notes_fts"), {QStringLiteral("pond"), QStringLiteral("woods")}),
              QStringList({QStringLiteral("3"), QString()}));
    EXPECT_EQ(matches(QStringLiteral("titles"), {QStringLiteral("pond")}), QStringList({QStringLiteral("2")}));
    expectIndexesSound({QStringLiteral("notes_fts"), QStringLiteral("titles")});
    EXPECT_EQ(sqlite3(QStringLiteral("PRAGMA user_version; PRAGMA application_id;")),
              QStringList({QStringLiteral("12"), QStringLiteral("1229342021")}));
    EXPECT_EQ(schemaText(), schema);
}

// A cell of each kind of virtual table is edited in place as the sqlite3 program's UPDATE
// would change it.
TEST_F(FullTextJourney, ACellOfAVirtualTableIsEdited)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), kVirtualTables);
    struct Case {
        const char *table, *findColumn, *findText, *column, *typed, *stored;
    };
    const Case cases[] = {
        {"memo", "body", "call bob", "body", "call alice", "SELECT rowid, body FROM memo WHERE memo MATCH 'alice'"},
        {"old_notes", "body", "second draft", "body", "final text",
         "SELECT docid, body FROM old_notes WHERE body MATCH 'final'"},
        {"places", "id", "2", "x1", "25", "SELECT id, x1 FROM places WHERE x1 > 20"},
    };
    const QStringList expected = {QStringLiteral("2|call alice"), QStringLiteral("2|final text"),
                                  QStringLiteral("2|25.0")};
    listboxcanvasClass &grid = window.Contentlistbox();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        ui().reset();
        ASSERT_TRUE(chooseTable(window, QString::fromLatin1(c.table)));
        const int64_t row = rowShowing(grid, QString::fromLatin1(c.findColumn), QString::fromLatin1(c.findText));
        ASSERT_GE(row, 0) << c.table;
        editAndReturn(grid, row, QString::fromLatin1(c.column), QString::fromLatin1(c.typed));
        EXPECT_EQ(messages(), QStringList()) << c.table;
        EXPECT_EQ(sqlite3(QString::fromLatin1(c.stored) + u';'), QStringList({expected[qsizetype(i)]})) << c.table;
    }
    // An R*Tree's id is its rowid: the edited row is followed to its new one and edited again.
    const int64_t moved = rowShowing(grid, QStringLiteral("id"), QStringLiteral("2"));
    editAndReturn(grid, moved, QStringLiteral("id"), QStringLiteral("7"));
    editAndReturn(grid, moved, QStringLiteral("x0"), QStringLiteral("3"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT rowid, id, x0, x1 FROM places ORDER BY id;")),
              QStringList({QStringLiteral("1|1|0.0|10.0"), QStringLiteral("7|7|3.0|25.0")}));
    expectIndexesSound({QStringLiteral("memo")});
}

// Every write to a full-text index whose text lives elsewhere is refused before anything is
// written, saying which table to edit or that the index has no text; its rows still show, and
// the content table's own edits keep the index right.
TEST_F(FullTextJourney, AnIndexOfOtherTextIsNotWrittenRowByRow)
{
    QString script = kIndexesOfOtherText;
    const bool hasContentlessDelete =
        runSqlite3({QStringLiteral(":memory:")},
                   "CREATE VIRTUAL TABLE g USING fts5(b, content='', contentless_delete=1); SELECT 'made';")
            .out.contains(QStringLiteral("made"));
    if (hasContentlessDelete)
        script += QStringLiteral("CREATE VIRTUAL TABLE gone USING fts5(body, content='', contentless_delete=1);\n"
                                 "INSERT INTO gone(rowid, body) VALUES (1, 'hidden one'), (2, 'hidden two');\n");
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("index.db"), script);
    const QString contentless =
        QStringLiteral(" is a contentless full-text index: the index has no text of its own, so its rows are not "
                       "changed here.");
    struct Case {
        QString table, refusal, integrityCheck;
        bool scans = true; // SQLite reads no row of a contentless FTS4 table but through MATCH
    };
    std::vector<Case> cases = {
        {QStringLiteral("ext"),
         QStringLiteral("ext indexes the text of docs and holds none of its own, so its rows are not changed here: "
                        "edit docs, whose triggers write ext."),
         QStringLiteral("INSERT INTO ext(ext, rank) VALUES ('integrity-check', 1);")},
        {QStringLiteral("old_ext"),
         QStringLiteral("old_ext indexes the text of pages and holds none of its own, so its rows are not changed "
                        "here: edit pages, then rebuild old_ext (INSERT INTO \"old_ext\"(\"old_ext\") "
                        "VALUES('rebuild'))."),
         QStringLiteral("INSERT INTO old_ext(old_ext) VALUES ('integrity-check');")},
        {QStringLiteral("film_text"),
         QStringLiteral("film_text indexes the text of film and holds none of its own, so its rows are not changed "
                        "here: edit film, then rebuild film_text (INSERT INTO \"film_text\"(\"film_text\") "
                        "VALUES('rebuild'))."),
         QStringLiteral("INSERT INTO film_text(film_text, rank) VALUES ('integrity-check', 1);")},
        {QStringLiteral("vidx"),
         QStringLiteral("vidx indexes the text of the view vdocs and holds none of its own, so its rows are not "
                        "changed here: edit the tables vdocs reads, then rebuild vidx (INSERT INTO \"vidx\"(\"vidx\") "
                        "VALUES('rebuild'))."),
         QString()},
        {QStringLiteral("blind"), QStringLiteral("blind") + contentless,
         QStringLiteral("INSERT INTO blind(blind, rank) VALUES ('integrity-check', 0);")},
        {QStringLiteral("blind4"), QStringLiteral("blind4") + contentless, QString(), false},
    };
    if (hasContentlessDelete)
        cases.push_back({QStringLiteral("gone"), QStringLiteral("gone") + contentless,
                         QStringLiteral("INSERT INTO gone(gone, rank) VALUES ('integrity-check', 0);")});
    listboxcanvasClass &grid = window.Contentlistbox();
    const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE %2 MATCH 'hidden OR external OR page' ORDER BY 1");
    for (const Case &c : cases) {
        const QString rowid = c.table == QLatin1String("blind4") ? QStringLiteral("docid") : QStringLiteral("rowid");
        const QStringList before = FileCheck::rows(file, stored.arg(rowid, c.table));
        ASSERT_EQ(before.size(), 2) << c.table.toStdString();
        ui().reset();
        int refusals = 2;
        if (c.scans) {
            ASSERT_TRUE(chooseTable(window, c.table));
            EXPECT_EQ(grid.listcount(), 2) << c.table.toStdString();
            ui().reset();
            const int64_t body = gridColumn(grid, QStringLiteral("body"));
            doubleClickCell(grid, 0, body);
            settle();
            EXPECT_FALSE(qobject_cast<QTextEdit *>(QApplication::focusWidget())) << c.table.toStdString();
            clickCell(grid, 1, body);
            pressFooterButton(window, deleteSelectedButton());
            refusals = 4;
        } else {
            ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(tableChooser()), c.table));
            settle(300);
            ui().reset();
        }
        pressFooterButton(window, addRecordButton());
        clickControl(window, setGlobalValueButton());
        settle(200);
        EXPECT_EQ(messages(), QStringList(refusals, c.refusal)) << c.table.toStdString();
        EXPECT_EQ(ui().modalTitles, QStringList()) << c.table.toStdString();
        EXPECT_EQ(FileCheck::rows(file, stored.arg(rowid, c.table)), before) << c.table.toStdString();
        if (!c.integrityCheck.isEmpty()) {
            EXPECT_EQ(sqlite3(c.integrityCheck), QStringList()) << c.table.toStdString();
        }
    }
    EXPECT_EQ(matches(QStringLiteral("ext"), {QStringLiteral("zebra")}), QStringList({QString()}));

    // The text's own table edits, and its triggers keep the index right.
    ui().reset();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("docs")));
    editAndReturn(grid, 0, QStringLiteral("body"), QStringLiteral("external one zebra"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(matches(QStringLiteral("ext"), {QStringLiteral("zebra")}), QStringList({QStringLiteral("1")}));
    expectIndexesSound({QStringLiteral("ext")});

    // A text whose index no trigger keeps: the edit warns first and offers the rebuild.
    ui().reset();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("film")));
    ui().answers.push_back(platform::MsgBoxAnswer::Yes);
    editAndReturn(grid, 0, QStringLiteral("body"), QStringLiteral("external film one zebra"));
    EXPECT_EQ(messages(), QStringList({QStringLiteral(
                              "film_text indexes the text of this table, and no trigger of it keeps it right: after "
                              "this change film_text no longer matches its text until it is rebuilt. Rebuild "
                              "film_text once the change is written?")}));
    EXPECT_EQ(matches(QStringLiteral("film_text"), {QStringLiteral("zebra")}), QStringList({QStringLiteral("1")}));
    expectIndexesSound({QStringLiteral("film_text")});
}

// A full-text index's shadow table, which SQLite keeps itself, is refused in words on a cell
// edit and by the footer's writes alike, and the file keeps what it held.
TEST_F(FullTextJourney, AShadowTableIsRefusedInWords)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("index.db"), kIndexesOfOtherText);
    const QStringList before = FileCheck::rows(file, QStringLiteral("SELECT * FROM ext_config"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("ext_config")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_GT(grid.listcount(), 0);
    ui().reset();
    doubleClickCell(grid, 0, grid.columncount - 1);
    settle();
    pressFooterButton(window, addRecordButton());
    settle(200);
    const QString refusal = QStringLiteral("ext_config is where the virtual table ext keeps its own data: SQLite "
                                           "writes its rows itself, so they are not changed here.");
    EXPECT_EQ(messages(), QStringList({refusal, refusal}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM ext_config")), before);
}

// A row added to an FTS5 table shows the rowid the file gave it at once, and is deleted again
// without a reload.
TEST_F(FullTextJourney, ANewFullTextRowShowsItsRowidAndDeletes)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), kVirtualTables);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("memo")));
    listboxcanvasClass &grid = window.Contentlistbox();
    pressFooterButton(window, addRecordButton());
    const int64_t subject = gridColumn(grid, QStringLiteral("subject"));
    type(QStringLiteral("garden"));
    key(Qt::Key_Tab);
    type(QStringLiteral("plant tulips"));
    clickCell(grid, 0, subject);
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(matches(QStringLiteral("memo"), {QStringLiteral("tulips")}), QStringList({QStringLiteral("3")}));
    const int64_t added = rowShowing(grid, QStringLiteral("subject"), QStringLiteral("garden"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(gridRow(grid, added).value(0), QStringLiteral("3"));

    clickCell(grid, added, subject);
    pressFooterButton(window, deleteSelectedButton());
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT rowid FROM memo ORDER BY rowid")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    expectIndexesSound({QStringLiteral("memo")});
}

// The single-record view writes a field of an FTS5 row back as the in-place edit does.
TEST_F(FullTextJourney, TheSingleRecordViewWritesAFullTextRow)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), kVirtualTables);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("memo")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t row = rowShowing(grid, QStringLiteral("subject"), QStringLiteral("work"));
    ASSERT_GE(row, 0);
    SINGLERECORDVIEW *form = openForm(grid, row);
    ASSERT_TRUE(form);
    FormDataTextArea *body = field(*form, QStringLiteral("body"));
    typeAtEnd(body, QStringLiteral(" today"));
    pressUpdate(*form);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(matches(QStringLiteral("memo"), {QStringLiteral("today")}), QStringList({QStringLiteral("2")}));
    closeByCloseBox(form);
    expectIndexesSound({QStringLiteral("memo")});
}

// Set Global Value over selected rows of an FTS5 table writes them and counts them.
TEST_F(FullTextJourney, AGlobalValueOverSelectedRowsWritesAFullTextTable)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), kVirtualTables);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("memo")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t body = gridColumn(grid, QStringLiteral("body"));
    clickCell(grid, 0, body);
    clickCell(grid, 1, body, Qt::ControlModifier);
    ui().dialogActions.push_back([&](QDialog *dialog) {
        auto *sheet = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(
            choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), QStringLiteral("body")));
        clickControl(*sheet, globalValueSelectedRowsRadio());
        clickControl(*sheet, globalValueField());
        type(QStringLiteral("archived"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    clickControl(window, setGlobalValueButton());
    settle(300);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("2 records were updated.")}));
    EXPECT_EQ(matches(QStringLiteral("memo"), {QStringLiteral("archived"), QStringLiteral("milk")}),
              QStringList({QStringLiteral("1,2"), QString()}));
    EXPECT_EQ(grid.cell(0, body), QStringLiteral("archived"));
    expectIndexesSound({QStringLiteral("memo")});
}

// Set Global Value over all rows that the file's own trigger makes fail says so, and that
// nothing was changed; the sheet does not close as if it had worked.
TEST_F(FullTextJourney, AGlobalValueOverAllRowsThatFailsIsTold)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), ownFunctionNotes());
    ASSERT_TRUE(chooseTable(window, QStringLiteral("notes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ui().dialogActions.push_back([&](QDialog *dialog) {
        auto *sheet = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(
            choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), QStringLiteral("title")));
        clickControl(*sheet, globalValueField());
        type(QStringLiteral("Same"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    clickControl(window, setGlobalValueButton());
    settle(500);
    EXPECT_EQ(messages(), QStringList({kOwnFunctionRefused}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title, slug FROM notes ORDER BY id")),
              QStringList({QStringLiteral("1|One|one"), QStringLiteral("2|Two|two")}));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("title"))), QStringLiteral("One"));
    EXPECT_FILE_SOUND(file);
}

// An in-place edit refused by the file's own trigger, or by another program's lock, is told
// in the user's words, and the file keeps what it held.
TEST_F(FullTextJourney, ARefusedEditSaysWhy)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), ownFunctionNotes());
    ASSERT_TRUE(chooseTable(window, QStringLiteral("notes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    editAndReturn(grid, 0, QStringLiteral("title"), QStringLiteral("First"));
    EXPECT_EQ(messages(), QStringList({kOwnFunctionRefused, QStringLiteral("Record failed to be updated.")}));

    ui().reset();
    ::sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    editAndReturn(grid, 1, QStringLiteral("slug"), QStringLiteral("second"));
    ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 15000));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(messages().value(0),
              QStringLiteral("You have an sql error: database is locked. Another program holds this file locked "
                             "while it writes to it; close that program or let it finish, then try again. Nothing "
                             "was changed. What you typed stays in the row, to be written when you press Return in "
                             "it again."));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title, slug FROM notes ORDER BY id")),
              QStringList({QStringLiteral("1|One|one"), QStringLiteral("2|Two|two")}));
    // The row keeps what was typed, marked; the cell opened again offers it, and Return writes
    // it now that the lock is gone.
    const int64_t slug = gridColumn(grid, QStringLiteral("slug"));
    EXPECT_EQ(grid.cell(1, slug), QStringLiteral("second"));
    EXPECT_EQ(grid.refusedrow, 1);
    ui().reset();
    doubleClickCell(grid, 1, slug);
    settle();
    auto *editor = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("second"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title, slug FROM notes ORDER BY id")),
              QStringList({QStringLiteral("1|One|one"), QStringLiteral("2|Two|second")}));
    // Offered once: opened again, the cell starts from what it holds.
    doubleClickCell(grid, 0, slug);
    settle();
    editor = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("one"));
    key(Qt::Key_Escape);
    EXPECT_FILE_SOUND(file);
}

// A foreign-key refusal names the rows that refer and the table referred to.
TEST_F(FullTextJourney, AForeignKeyRefusalNamesTheTables)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("library.db"), kCatalogue);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("authors")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    pressFooterButton(window, deleteSelectedButton());
    settle(300);
    EXPECT_EQ(messages(),
              QStringList({QStringLiteral("You have an sql error: FOREIGN KEY constraint failed. The table "
                                          "books (row 1 by author) refers to authors by a foreign key. Nothing was "
                                          "changed.")}));

    ui().reset();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("books")));
    editAndReturn(grid, 0, QStringLiteral("author"), QStringLiteral("9"));
    EXPECT_EQ(messages().value(0),
              QStringLiteral("You have an sql error: FOREIGN KEY constraint failed. books refers to authors by a "
                             "foreign key: a value there must be one that table holds. Nothing was changed. What you "
                             "typed stays in the row, to be written when you press Return in it again."));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a.id, b.author FROM authors a, books b")),
              QStringList({QStringLiteral("1|1")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
