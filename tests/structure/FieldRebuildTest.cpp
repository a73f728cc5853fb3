// Field changes through the shown Structure page on files made by the sqlite3 program and by
// the sqlcipher program (an encrypted file, whose older SQLite lacks table_xinfo and RENAME
// COLUMN): the grid shows what the file holds, and every rebuild of a field keeps the rest of
// the table (its AUTOINCREMENT and counter, its defaults, every column).
#include "controls/FooterBarCanvas.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputApproval.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "structure/FieldGridColumns.h"
#include "structure/StructurePage.h"
#include "structure/createindexmodal.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {
using namespace FieldGridColumns;

const QString kKey = QStringLiteral("Secret42");

// The program that made the file, and reads it back as a second connection.
enum class Engine { Sqlite3, Sqlcipher };

// The name of the program to start. It carries no path, so both programs have to be found through
// the search path of the system.
const char *engineName(Engine engine) { return engine == Engine::Sqlite3 ? "sqlite3" : "sqlcipher"; }

// Files are made and read back by a separate program, so a test sees only what the window has
// really committed. One fixture can open several files in turn, each with a window of its own.
class FieldRebuild : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The pointer is empty when a test has already closed and reset its window, or when
        // opening failed.
        if (window)
            window->Close();
    }

    // Runs `sql` with the engine's program; its output, one value a line.
    QString program(const QString &sql) const
    {
        QProcess process;
        process.start(QString::fromLatin1(engineName(engine)), {QStringLiteral("-batch"), path});
        // The key has to be the first statement: SQLCipher cannot read an encrypted file before it
        // has been given.
        const QString script =
            (engine == Engine::Sqlcipher ? QStringLiteral("PRAGMA key = '%1';\n").arg(kKey) : QString()) + sql + u'\n';
        process.write(script.toUtf8());
        // The end of input is what makes the program finish; without it the wait below would run
        // into its limit of 20 seconds.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(20000));
        // Anything on the error channel fails the test, so a mistake in a script shows up here and
        // not as a puzzling empty result.
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        // Only the outer white space is trimmed. Several rows stay separated by line breaks, and
        // the columns of one row by a vertical bar.
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The file made by the engine's program, opened in a shown window (the key typed into its
    // prompt) with `table` chosen on the Structure page.
    void open(Engine made, const QString &script, const QString &table)
    {
        ScriptedUI::instance().reset();
        Prefsmodule::dontding = true;
        engine = made;
        // Every call gets a new file name, because a second CREATE TABLE in the same file would
        // fail.
        path = temp.path(QStringLiteral("fields%1.sqlite").arg(++files));
        program(script);
        // The prompt for the key appears while the window is being opened, so the answer has to be
        // queued beforehand. The cast to a reference throws if some other dialog comes up.
        if (engine == Engine::Sqlcipher)
            ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
                auto &input = dynamic_cast<InputApproval &>(*dialog);
                QTest::keyClicks(input.EditField1().lineEdit(), kKey);
                QTest::mouseClick(input.PushButton3().button(), Qt::LeftButton);
            });
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        ASSERT_EQ(window->isencrypted, engine == Engine::Sqlcipher);
        window->ShowPage(3);
        chooseTable(table);
    }

    void chooseTable(const QString &table)
    {
        platform::Listbox &tables = window->ListBox3();
        // Clearing the selection first makes the choice a change even if the table is already
        // selected, so the grid is filled again.
        tables.setListIndex(-1);
        for (int row = 0; row < tables.ListCount(); ++row)
            if (tables.Cell(row, 1) == table)
                tables.setListIndex(row);
    }

    void waitForTasks()
    {
        // Events are processed while waiting, for 20 seconds at most. A failure ends this helper
        // but not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 20000));
    }

    listboxcanvasClass &grid() { return window->Listbox4(); }

    QStringList gridNames()
    {
        QStringList names;
        for (int64_t row = 0; row < grid().listcount(); ++row)
            names << grid().list(row);
        return names;
    }

    // The grid row `row` edited as its handlers leave it, then left (written to the file).
    void commit(int64_t row, const std::function<void()> &edit)
    {
        // Taken before the edit runs, since a rename replaces the text that list(row) returns.
        grid().oldfieldname = grid().list(row);
        grid().editrow = row;
        // The edit is passed in as a function so that a typed cell, a popup choice and a ticked
        // box can all take place between noting the old name and committing the row.
        edit();
        grid().recordwasedited = true;
        StructurePage::of(*window).updatestructurerow(row);
        grid().recordwasedited = false;
        waitForTasks();
    }

    // Sets the cell and then calls the page's checkbox handler directly with the new state, so
    // that whatever the page does on a tick takes place as well.
    void tick(int64_t row, int64_t column)
    {
        grid().setcell(row, column, QStringLiteral("1"));
        StructurePage::of(*window).Listbox4_CheckboxChanged(grid(), row, column, 1);
    }

    // Asks the outside program for the stored CREATE text. The table name is placed between single
    // quotes as it is, so it must not contain one.
    QString createText(const QString &table) const
    {
        return program(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1';").arg(table));
    }

    // Declared before the window and therefore destroyed after it, so the directory outlives the
    // open file.
    TempDir temp;
    Engine engine = Engine::Sqlite3;
    int files = 0;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

// Choosing a date or time type keeps a default the field has; a field without one shows NULL.
TEST_F(FieldRebuild, ADateOrTimeTypeKeepsTheDefaultTheUserDidNotTouch)
{
    for (const char *type : {"Date", "Time", "Timestamp"})
        for (const bool hadDefault : {true, false}) {
            SCOPED_TRACE(std::string(type) + (hadDefault ? " with a default" : " without one"));
            const QString clause = hadDefault ? QStringLiteral(" DEFAULT (datetime('now'))") : QString();
            open(Engine::Sqlite3,
                 QStringLiteral("CREATE TABLE log(id INTEGER PRIMARY KEY, created TEXT%1); INSERT INTO log (id) "
                                "VALUES (1);")
                     .arg(clause),
                 QStringLiteral("log"));
            ASSERT_EQ(gridNames(), (QStringList{"id", "created"}));
            commit(1, [&] {
                // The choice is queued first because showPopup takes it as soon as the menu opens.
                ScriptedUI::instance().popupChoices.push_back(QString::fromLatin1(type));
                grid().showPopup(1, kType);
            });
            // Only the type word may differ: created TEXT DEFAULT (datetime('now')) becomes
            // created Date DEFAULT (datetime('now')), and a field without a default gains no
            // DEFAULT clause.
            EXPECT_EQ(createText(QStringLiteral("log")),
                      QStringLiteral("CREATE TABLE log(id INTEGER PRIMARY KEY, created %1%2)").arg(type, clause));
            EXPECT_EQ(grid().cell(1, kDefault), hadDefault ? QStringLiteral("(datetime('now'))") : QString());
            // A new row shows that the default still works as an expression: its created value is
            // filled in when there was a default and NULL when there was none.
            program(QStringLiteral("INSERT INTO log (id) VALUES (2);"));
            EXPECT_EQ(program(QStringLiteral("SELECT created IS NOT NULL FROM log WHERE id = 2;")),
                      hadDefault ? QStringLiteral("1") : QStringLiteral("0"));
            window->Close();
            // The old window is destroyed before the next file is opened; assigning over it would
            // keep it alive until the new one exists.
            window.reset();
        }
}

// The SQLite inside SQLCipher 3 has no table_xinfo: the Structure page, Create Index, the drop
// of a field and the checks of what a change breaks read what it has.
TEST_F(FieldRebuild, AnEncryptedFileShowsItsFieldsAndItsRebuildsKeepEveryColumn)
{
    open(Engine::Sqlcipher,
         QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '', age INT, city "
                        "TEXT);"
                        "INSERT INTO people VALUES (1, 'ann', 31, 'Oslo'), (2, 'bob', NULL, 'Rome');"
                        "CREATE INDEX bycity ON people(city);"
                        "CREATE VIEW names AS SELECT name FROM people;"),
         QStringLiteral("people"));
    EXPECT_EQ(gridNames(), (QStringList{"id", "name", "age", "city"}));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text(), QStringLiteral("FIELDS (4)"));

    QStringList offered;
    // The captured list is filled while the push below is handled, and it lives until the end of
    // the test, so the reference stays valid.
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &indexDialog = dynamic_cast<createindexmodal &>(*dialog);
        for (int row = 0; row < indexDialog.PopupMenu1().ListCount(); ++row)
            offered << indexDialog.PopupMenu1().List(row);
        // Entries count from 0, so this is age.
        indexDialog.PopupMenu1().setListIndex(2);
        indexDialog.PushButton3().Push();
    });
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas251")).push();
    waitForTasks();
    EXPECT_EQ(offered, (QStringList{"id", "name", "age", "city"}));
    // The pattern looks for the name in double quotes, as Create Index writes it. The index bycity
    // does not match, so the count is 1 only if the new index was made.
    EXPECT_EQ(program(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE "
                                     "'%\"age\"%';")),
              QStringLiteral("1"));

    // A field the view reads is not renamed in silence; one it does not read is.
    commit(1, [&] { grid().setcell(1, kField, QStringLiteral("full name")); });
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(QStringLiteral("names")))
        << ScriptedUI::instance().messages.first().toStdString();
    // Cleared so that the empty list expected after the next change speaks of that change alone.
    ScriptedUI::instance().messages.clear();
    // Choosing the table again gives the next edit a grid filled from the file, not one that went
    // through the refused rename.
    chooseTable(QStringLiteral("people"));
    commit(3, [&] { grid().setcell(3, kField, QStringLiteral("town")); });
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    // All four values of each row are joined under their names, so a copy that mixed up columns or
    // lost the NULL would show.
    EXPECT_EQ(program(QStringLiteral("SELECT id || ',' || name || ',' || ifnull(age, 'NULL') || ',' || town FROM "
                                     "people ORDER BY id;")),
              QStringLiteral("1,ann,31,Oslo\n2,bob,NULL,Rome"));
    EXPECT_EQ(gridNames(), (QStringList{"id", "name", "age", "town"}));
    // The check compares tables with their indexes too, so an index that no longer fits the
    // rebuilt table would be reported.
    EXPECT_EQ(program(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

// Drops SQLite cannot make are refused before anything is asked or tried, saying why and what
// to do instead; the file stays as it was.
TEST_F(FieldRebuild, DropsSQLiteCannotMakeAreRefusedBeforeTheQuestionInTheProgramsWords)
{
    struct Case {
        const char *script, *table;
        // The row of the field to drop, counted from 0 in the grid.
        int row;
        const char *says;
    };
    // In pair the columns are written as [k] and "n" but the key clause says k and n, so names
    // have to be compared without their quotes. In g the field twice reads only total, yet it is
    // listed for p as well, because total is computed from p: dependence is followed through other
    // generated fields.
    const Case cases[] = {
        {"CREATE TABLE t(a INT, e TEXT AS ('x')); INSERT INTO t VALUES (1);", "t", 0,
         "The field a cannot be removed: it is the last field of the table t that holds values of its own (the "
         "others are generated).  Add a field first, or delete the table instead."},
        {"CREATE TABLE kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO kv VALUES ('a', 1);", "kv", 0,
         "The field k cannot be removed: it is part of the primary key of the table kv, which is a WITHOUT ROWID "
         "table and keeps its rows by that key.  Make a new table with another key and copy the rows into it "
         "instead."},
        {"CREATE TABLE pair([k] TEXT, \"n\" INT, v, PRIMARY KEY (k, n)) WITHOUT ROWID; INSERT INTO pair VALUES "
         "('a', 1, 2);",
         "pair", 1,
         "The field n cannot be removed: it is part of the primary key of the table pair, which is a WITHOUT ROWID "
         "table and keeps its rows by that key.  Make a new table with another key and copy the rows into it "
         "instead."},
        {"CREATE TABLE g(p INT, q INT, total INT AS (p * q), twice INT AS (total * 2) STORED); INSERT INTO g (p, q) "
         "VALUES (2, 3);",
         "g", 0,
         "The field p cannot be removed: the generated fields total, twice are computed from it.  Change or drop "
         "the generated field first."},
        {"CREATE TABLE g(p INT, q INT, total INT AS (p * q), twice INT AS (total * 2) STORED); INSERT INTO g (p, q) "
         "VALUES (2, 3);",
         "g", 2,
         "The field total cannot be removed: the generated field twice is computed from it.  Change or drop the "
         "generated field first."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        const QString table = QString::fromUtf8(c.table);
        open(Engine::Sqlite3, QString::fromUtf8(c.script), table);
        const QString before = createText(table);
        grid().listindex(c.row);
        window->ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
        waitForTasks();
        // The whole list is compared, so the refusal has to be the only message.
        EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QString::fromUtf8(c.says)});
        EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty()); // no question was asked
        EXPECT_EQ(createText(table), before);
        window->Close();
        window.reset();
    }
}

// SQLite allows a field named "" (written "", [] or ``): it is renamed and dropped as any other.
TEST_F(FieldRebuild, AFieldWithAnEmptyNameIsRenamedAndDropped)
{
    for (const char *quoted : {"\"\"", "[]", "``"}) {
        SCOPED_TRACE(quoted);
        const QString script =
            QStringLiteral("CREATE TABLE e(id INTEGER PRIMARY KEY, %1 TEXT, x INT); INSERT INTO e VALUES (1, 'a', 7);")
                .arg(QString::fromUtf8(quoted));
        open(Engine::Sqlite3, script, QStringLiteral("e"));
        // The nameless field needs its own row with an empty text; if it were skipped, row 1 would
        // be x.
        ASSERT_EQ(gridNames(), (QStringList{"id", "", "x"}));
        // The old name noted for this edit is empty, and it has to be taken as the field called ""
        // and not as no field at all.
        commit(1, [&] { grid().setcell(1, kField, QStringLiteral("label")); });
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty())
            << ScriptedUI::instance().messages.join(u'|').toStdString();
        EXPECT_EQ(program(QStringLiteral("SELECT label || ',' || x FROM e;")), QStringLiteral("a,7"));
        EXPECT_EQ(gridNames(), (QStringList{"id", "label", "x"}));
        window->Close();
        window.reset();

        // The drop starts from a new file made by the same script, since the first one no longer
        // has a nameless field.
        open(Engine::Sqlite3, script, QStringLiteral("e"));
        QString question;
        // The action must be waiting before the button is pushed. It keeps the question for the
        // check below and then confirms it.
        ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
            auto &sheet = dynamic_cast<GeneralApprovalSheet &>(*dialog);
            question = sheet.StaticText1().Text();
            sheet.PushButton1().Push();
        });
        grid().listindex(1);
        window->ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
        waitForTasks();
        // The empty name is shown as a pair of quotes, so the question still tells which field is
        // meant.
        EXPECT_EQ(question, QStringLiteral("Permanently remove the field: \"\"?"));
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty())
            << ScriptedUI::instance().messages.join(u'|').toStdString();
        EXPECT_EQ(program(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('e');")),
                  QStringLiteral("id,x"));
        EXPECT_EQ(program(QStringLiteral("SELECT x FROM e;")), QStringLiteral("7"));
        EXPECT_EQ(gridNames(), (QStringList{"id", "x"}));
        window->Close();
        window.reset();
    }
}

// A STRICT table takes only SQLite's own six types: its type popup offers those and no other.
TEST_F(FieldRebuild, TheTypePopupOfAStrictTableOffersOnlyTheTypesItTakes)
{
    open(Engine::Sqlite3,
         QStringLiteral(
             "CREATE TABLE s(id INTEGER PRIMARY KEY, n TEXT) STRICT; CREATE TABLE loose(id INTEGER, n TEXT);"),
         QStringLiteral("s"));
    ScriptedUI &ui = ScriptedUI::instance();
    // Nothing is picked here; only the list of types offered matters.
    ui.popupChoices.push_back(QString());
    grid().showPopup(1, kType);
    ASSERT_FALSE(ui.popupMenus.isEmpty());
    EXPECT_EQ(ui.popupMenus.last(), (QStringList{"INT", "INTEGER", "REAL", "TEXT", "BLOB", "ANY"}));

    // The same window then shows an ordinary table, so the types have to follow the table chosen
    // and not stay as they were for the STRICT one.
    chooseTable(QStringLiteral("loose"));
    ui.popupChoices.push_back(QString());
    grid().showPopup(1, kType);
    EXPECT_TRUE(ui.popupMenus.last().contains(QStringLiteral("Date"))) << ui.popupMenus.last().join(u',').toStdString();
}

// The drop check reads foreign keys with what SQLCipher 3's SQLite has (no table-valued pragmas).
TEST_F(FieldRebuild, AnEncryptedFilesTableDropNamesTheRowsItTakesAndChanges)
{
    // The rows are laid out to give different counts: both rows of c refer to p and would be
    // deleted, while the single row of n would have its pid set to NULL.
    open(Engine::Sqlcipher,
         QStringLiteral("CREATE TABLE p(id INTEGER PRIMARY KEY);"
                        "CREATE TABLE c(pid INTEGER REFERENCES p(id) ON DELETE CASCADE);"
                        "CREATE TABLE n(pid INTEGER REFERENCES p(id) ON DELETE SET NULL);"
                        "INSERT INTO p VALUES (1), (2); INSERT INTO c VALUES (1), (2); INSERT INTO n VALUES (2);"),
         QStringLiteral("p"));
    QString question;
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &sheet = dynamic_cast<GeneralApprovalSheet &>(*dialog);
        question = sheet.StaticText1().Text();
        sheet.PushButton1().Push();
    });
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas181")).push();
    // Both conditions are needed: the task count can be zero before the question has come up, so
    // on its own it would end the wait too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty() && window->runningtasks.load() == 0; }, 20000));
    EXPECT_TRUE(question.contains(QStringLiteral("delete the rows that refer to it in other tables: 2 rows of c.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("change the rows that refer to it in other tables: 1 row of n (pid "
                                                 "set to NULL).")))
        << question.toStdString();
    // The drop goes on after the question is answered, so the file is asked again and again until
    // the table is gone.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return program(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                          "'p';")) == QStringLiteral("0");
        },
        20000));
    // The announced effects took place: c is empty, and the one row of n is still there with a
    // NULL pid.
    EXPECT_EQ(program(QStringLiteral("SELECT count(*) FROM c; SELECT count(*) FROM n WHERE pid IS NULL;")),
              QStringLiteral("0\n1"));
}

// A change refused because the field is no longer where the grid showed it leaves the grid
// showing what the file holds, not the name typed.
TEST_F(FieldRebuild, ARefusedFieldChangeLeavesTheGridShowingTheFile)
{
    open(Engine::Sqlite3, QStringLiteral("CREATE TABLE e(id INTEGER PRIMARY KEY, \"\" TEXT, x INT);"),
         QStringLiteral("e"));
    // The field is renamed behind the window's back, so the grid still shows the empty name and
    // the next edit looks for a field that is gone.
    program(QStringLiteral("ALTER TABLE e RENAME COLUMN \"\" TO label;"));
    commit(1, [&] { grid().setcell(1, kField, QStringLiteral("typed")); });
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().startsWith(QStringLiteral("Could not find the field ")))
        << ScriptedUI::instance().messages.first().toStdString();
    // The grid shows label, a name it can only have read from the file after the refusal; neither
    // the old empty name nor the typed one remains.
    EXPECT_EQ(gridNames(), (QStringList{"id", "label", "x"}));
    EXPECT_EQ(program(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('e');")),
              QStringLiteral("id,label,x"));
}

// An AUTOINCREMENT key however its name is quoted, and each rebuild of that field.
enum class KeyChange { Rename, TickNotNull };

// One combination of quoting, engine and change. The label becomes part of the test name, so it
// has to be unique and made of letters, digits or underscores.
struct AutoincrementCase {
    const char *label;
    Engine engine;
    const char *quoted; // the key's name as the CREATE text writes it
    KeyChange change;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const AutoincrementCase &c, std::ostream *out) { *out << c.label; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class AutoincrementKey : public FieldRebuild, public ::testing::WithParamInterface<AutoincrementCase> {};

TEST_P(AutoincrementKey, KeepsItsAutoincrementAndCounterOnEveryRebuildOfItsField)
{
    const AutoincrementCase c = GetParam();
    const QString key = QString::fromUtf8(c.quoted);
    // Four rows are inserted and two deleted, which leaves ids 1 and 2 while the counter stands at
    // 4. Only that gap tells a kept counter from one worked out anew from the rows.
    open(c.engine,
         QStringLiteral("CREATE TABLE notes(%1 INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT);"
                        "INSERT INTO notes (body) VALUES ('a'), ('b'), ('c'), ('d');"
                        "DELETE FROM notes WHERE rowid > 2;")
             .arg(key),
         QStringLiteral("notes"));
    // Whatever quotes the file uses, the grid shows the bare name.
    ASSERT_EQ(gridNames(), (QStringList{"Id", "body"}));
    EXPECT_EQ(grid().cell(0, kAInc), QStringLiteral("1"));

    commit(0, [&] {
        if (c.change == KeyChange::Rename)
            grid().setcell(0, kField, QStringLiteral("Key"));
        else
            tick(0, kNotNull);
    });

    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    const QString text = createText(QStringLiteral("notes"));
    EXPECT_TRUE(text.contains(QStringLiteral("PRIMARY KEY AUTOINCREMENT"))) << text.toStdString();
    // Ticking NOT NULL on the key must not bring in a default either.
    EXPECT_FALSE(text.contains(QStringLiteral("DEFAULT"))) << text.toStdString();
    if (c.change == KeyChange::TickNotNull)
        EXPECT_TRUE(text.contains(QStringLiteral("NOT NULL"))) << text.toStdString();
    // The counter goes on from 4: a deleted id is not given again.
    EXPECT_EQ(program(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'notes';")), QStringLiteral("4"));
    // The new row gets id 5 and makes three rows, so the answer is 5|3. With a lost counter the id
    // would be 3.
    EXPECT_EQ(program(QStringLiteral("INSERT INTO notes (body) VALUES ('e'); SELECT max(rowid), count(*) FROM notes;")),
              QStringLiteral("5|3"));
    // The grid has to show the flag after the rebuild too, since the next change of this field is
    // composed from its cells.
    EXPECT_EQ(grid().cell(0, kAInc), QStringLiteral("1"));
}

// With sqlite3 each of the four ways to write the name is paired with both changes. The encrypted
// engine runs one quoting for each change.
INSTANTIATE_TEST_SUITE_P(
    EveryQuotingAndEngine, AutoincrementKey,
    ::testing::Values(AutoincrementCase{"BareRename", Engine::Sqlite3, "Id", KeyChange::Rename},
                      AutoincrementCase{"BracketsRename", Engine::Sqlite3, "[Id]", KeyChange::Rename},
                      AutoincrementCase{"DoubleQuotesRename", Engine::Sqlite3, "\"Id\"", KeyChange::Rename},
                      AutoincrementCase{"BackticksRename", Engine::Sqlite3, "`Id`", KeyChange::Rename},
                      AutoincrementCase{"BareNotNull", Engine::Sqlite3, "Id", KeyChange::TickNotNull},
                      AutoincrementCase{"BracketsNotNull", Engine::Sqlite3, "[Id]", KeyChange::TickNotNull},
                      AutoincrementCase{"DoubleQuotesNotNull", Engine::Sqlite3, "\"Id\"", KeyChange::TickNotNull},
                      AutoincrementCase{"BackticksNotNull", Engine::Sqlite3, "`Id`", KeyChange::TickNotNull},
                      AutoincrementCase{"EncryptedBracketsRename", Engine::Sqlcipher, "[Id]", KeyChange::Rename},
                      AutoincrementCase{"EncryptedDoubleQuotesNotNull", Engine::Sqlcipher, "\"Id\"",
                                        KeyChange::TickNotNull}),
    [](const ::testing::TestParamInfo<AutoincrementCase> &info) { return std::string(info.param.label); });

} // namespace
