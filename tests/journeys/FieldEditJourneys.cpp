// Field editing journeys on the Structure page: a rename begun from the keyboard, the question
// before a field is dropped (whatever opened the window, by mouse and by key), a rename that
// every index, trigger, view and other table's foreign key follows, and the close of a window
// whose field row is still being edited.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/ColumnClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "support/SqlFixture.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <functional>

namespace {

const QString kPeople = QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER);"
                                       "INSERT INTO people VALUES (1, 'Ann', 31), (2, 'Bob', 7);");

// How the window on the file was opened.
enum class Opening { LaunchedWithFile, StartUpDialog, FileOpenMenu };

class FieldEditJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QString &script, const QString &table,
                                      Opening opening = Opening::LaunchedWithFile)
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, script);
        switch (opening) {
        case Opening::LaunchedWithFile: launch({file}); break;
        case Opening::StartUpDialog:
            ui().openFiles.push_back(file);
            launch();
            break;
        case Opening::FileOpenMenu: {
            const QString other = path(QStringLiteral("other.sqlite"));
            SqlFixture::run(other, QStringLiteral("CREATE TABLE t(x);"));
            launch({other});
            ui().openFiles.push_back(file);
            menu(front(), {QStringLiteral("File"), QStringLiteral("Open Database...")});
            waitFor([&] { return front().windowTitle() == file; }, 5000);
            break;
        }
        }
        settle(300);
        TABLEBROWSER &window = front();
        EXPECT_EQ(window.windowTitle(), file);
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        chooseStructureTable(window, table);
        return window;
    }

    // Waits until the stored CREATE text of `table` holds `text` (or no longer does).
    bool waitForCreateText(const QString &table, const QString &text, bool present = true)
    {
        return waitFor([&] { return FileCheck::createText(file, table).contains(text) == present; }, 5000);
    }

    // The open name cell of a "people" field typed over with `name` and left with Return;
    // waits until the file's table has the field under that name.
    void renameInOpenCell(const QString &name)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitForCreateText(QStringLiteral("people"), name))
            << FileCheck::createText(file, QStringLiteral("people")).toStdString() << " / "
            << ui().messages.join(QLatin1Char('|')).toStdString();
        settle(300);
    }

    QString file;
};

// The keyboard's way into a name cell: Return in a row's edit cell opens the next row's cell of
// the same column. The rename typed there must find the field by that row's stored name, not
// by the name of a row edited before.
TEST_F(FieldEditJourney, RenamingTheNextFieldAfterReturnRenamesThatFieldOnly)
{
    TABLEBROWSER &window = openOnStructurePage(kPeople, QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 3);
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("name"));
    doubleClickCell(fields, 1, 0);
    settle();
    // Return leaves "name" as it was and opens the name cell of "age".
    key(Qt::Key_Return);
    settle(300);
    ASSERT_NO_FATAL_FAILURE(renameInOpenCell(QStringLiteral("years")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, name, years FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31"), QStringLiteral("2|Bob|7")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name FROM pragma_table_info('people')")),
              QStringList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("years")}));
    EXPECT_FILE_SOUND(file);
}

// A field whose row was changed before its name (Not Null ticked first) is renamed too: the
// click that made its row current kept the field's stored name.
TEST_F(FieldEditJourney, RenamingAFieldAfterTickingItsNotNullRenamesIt)
{
    TABLEBROWSER &window = openOnStructurePage(kPeople, QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(2, 0), QStringLiteral("age"));
    constexpr int64_t notNull = 3;
    clickCell(fields, 2, notNull); // makes the row current
    settle(700);
    clickCell(fields, 2, notNull); // ticks the box
    settle(700);
    ASSERT_EQ(fields.cell(2, notNull), QStringLiteral("1"));
    doubleClickCell(fields, 2, 0);
    settle();
    ASSERT_NO_FATAL_FAILURE(renameInOpenCell(QStringLiteral("years")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name, \"notnull\" FROM pragma_table_info('people')")),
              QStringList({QStringLiteral("id|0"), QStringLiteral("name|0"), QStringLiteral("years|1")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31"), QStringLiteral("2|Bob|7")}));
    EXPECT_FILE_SOUND(file);
}

// The drop of the selected field is asked about every time: Cancel keeps the column, Okay drops it.
struct DropCase {
    const char *label;
    Opening opening;
    bool byKey; // the Delete key on the field grid instead of the "−" button
};

void PrintTo(const DropCase &how, std::ostream *out) { *out << how.label; }

class FieldDropQuestion : public FieldEditJourney, public ::testing::WithParamInterface<DropCase> {
protected:
    void askToDrop(TABLEBROWSER &window, const DropCase &how)
    {
        // The desktop gives the window back its activation when the question closes.
        EXPECT_EQ(&front(), &window);
        listboxcanvasClass &fields = window.Listbox4();
        clickCell(fields, 2, 0);
        settle();
        if (how.byKey)
            key(Qt::Key_Delete);
        else
            click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
        settle(300);
    }
};

TEST_P(FieldDropQuestion, IsAskedBeforeTheFieldIsDropped)
{
    const DropCase how = GetParam();
    TABLEBROWSER &window = openOnStructurePage(kPeople, QStringLiteral("people"), how.opening);
    ASSERT_EQ(window.Listbox4().listcount(), 3);

    dialogTexts.clear();
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    askToDrop(window, how);
    ASSERT_EQ(dialogTexts.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogTexts.front().contains(QStringLiteral("Permanently remove the field: age?")))
        << dialogTexts.front().toStdString();
    settle(500);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, name, age FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31"), QStringLiteral("2|Bob|7")}));

    answerNextDialog(QString(), QStringLiteral("Okay"));
    askToDrop(window, how);
    EXPECT_EQ(dialogTexts.size(), 2);
    ASSERT_TRUE(waitForCreateText(QStringLiteral("people"), QStringLiteral("age"), false))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann"), QStringLiteral("2|Bob")}));
    EXPECT_FILE_SOUND(file);
}

INSTANTIATE_TEST_SUITE_P(OpeningsAndWays, FieldDropQuestion,
                         ::testing::Values(DropCase{"LaunchedWithFileByButton", Opening::LaunchedWithFile, false},
                                           DropCase{"LaunchedWithFileByKey", Opening::LaunchedWithFile, true},
                                           DropCase{"StartUpDialogByButton", Opening::StartUpDialog, false},
                                           DropCase{"StartUpDialogByKey", Opening::StartUpDialog, true},
                                           DropCase{"FileOpenMenuByButton", Opening::FileOpenMenu, false},
                                           DropCase{"FileOpenMenuByKey", Opening::FileOpenMenu, true}),
                         [](const ::testing::TestParamInfo<DropCase> &info) { return std::string(info.param.label); });

// The real sqlite3 program's answer to `sql` on `path` with foreign keys enforced: its exit code.
int sqlite3ExitCode(const QString &path, const QString &sql)
{
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA foreign_keys = ON; ") + sql});
    sqlite3.waitForFinished(10000);
    return sqlite3.exitCode();
}

TEST_F(FieldEditJourney, RenamingAReferencedFieldCarriesItsIndexTriggerViewAndForeignKeysAlong)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE owners(id INTEGER PRIMARY KEY, code TEXT UNIQUE, name TEXT);"
                       "INSERT INTO owners VALUES (1, 'a1', 'Ann'), (2, 'b2', 'Bob');"
                       "CREATE TABLE pets(id INTEGER PRIMARY KEY, owner_code TEXT REFERENCES owners(code) "
                       "ON DELETE CASCADE, pet TEXT);"
                       "INSERT INTO pets VALUES (1, 'a1', 'cat'), (2, 'b2', 'dog');"
                       "CREATE INDEX owners_code ON owners(code);"
                       "CREATE TABLE log(what TEXT);"
                       "CREATE TRIGGER owners_log AFTER UPDATE OF code ON owners BEGIN "
                       "INSERT INTO log VALUES (new.code); END;"
                       "CREATE VIEW owner_codes AS SELECT code FROM owners;"),
        QStringLiteral("owners"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 3);
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("code"));
    doubleClickCell(fields, 1, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("tag"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForCreateText(QStringLiteral("owners"), QStringLiteral("tag")))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(500);

    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, tag, name FROM owners ORDER BY id")),
              QStringList({QStringLiteral("1|a1|Ann"), QStringLiteral("2|b2|Bob")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM pets ORDER BY id")),
              QStringList({QStringLiteral("1|a1|cat"), QStringLiteral("2|b2|dog")}));
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index owners_code on owners"), QStringLiteral("table log on log"),
                           QStringLiteral("table owners on owners"), QStringLiteral("table pets on pets"),
                           QStringLiteral("trigger owners_log on owners"),
                           QStringLiteral("view owner_codes on owner_codes")}));
    for (const QString &name : {QStringLiteral("owners_code"), QStringLiteral("owners_log"),
                                QStringLiteral("owner_codes"), QStringLiteral("pets")}) {
        const QString text = FileCheck::createText(file, name);
        EXPECT_TRUE(text.contains(QStringLiteral("tag"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\bcode\\b")))) << text.toStdString();
    }
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT \"table\", \"from\", \"to\", on_delete "
                                                   "FROM pragma_foreign_key_list('pets')")),
              QStringList({QStringLiteral("owners|owner_code|tag|CASCADE")}));
    EXPECT_FILE_SOUND(file);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM owner_codes ORDER BY 1")),
              QStringList({QStringLiteral("a1"), QStringLiteral("b2")}));

    // The foreign key works on the new name: a known owner is accepted, an unknown one refused,
    // and the cascade still reaches the child rows.
    EXPECT_EQ(sqlite3ExitCode(file, QStringLiteral("INSERT INTO pets VALUES (3, 'b2', 'fish');")), 0);
    EXPECT_NE(sqlite3ExitCode(file, QStringLiteral("INSERT INTO pets VALUES (4, 'zz', 'owl');")), 0);
    EXPECT_EQ(sqlite3ExitCode(file, QStringLiteral("DELETE FROM owners WHERE tag = 'b2';")), 0);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, owner_code FROM pets ORDER BY id")),
              QStringList({QStringLiteral("1|a1")}));
    EXPECT_FILE_SOUND(file);
}

// Closing a file's window while its field row is still being edited changes the field first: the
// change runs as a rebuild on a task, and the close waits for its end. A change that was made
// closes the window unasked; a change the file refuses (a CHECK the converted values fail) is
// told once and keeps the window, showing the table as the file holds it, with nothing to retry:
// the next close closes unasked.
TEST_F(FieldEditJourney, ClosingWithAnEditedFieldRowChangesTheFieldFirst)
{
    const QString plain = QStringLiteral("CREATE TABLE stock(id INTEGER PRIMARY KEY, qty INTEGER);"
                                         "INSERT INTO stock VALUES (1, 5), (2, 7);");
    const QString checked = QStringLiteral("CREATE TABLE stock(id INTEGER PRIMARY KEY,\n"
                                           "  qty INTEGER CONSTRAINT qty_whole CHECK (typeof(qty) = 'integer'));"
                                           "INSERT INTO stock VALUES (1, 5), (2, 7);");
    const auto renamed = [](listboxcanvasClass &fields) {
        typeOverCell(fields, 1, QStringLiteral("Field"), QStringLiteral("amount"));
    };
    // The type chosen from the type cell's popup, the row left without Return.
    const auto retyped = [this](listboxcanvasClass &fields) {
        clickCell(fields, 1, 0);
        settle(700);
        ui().popupChoices.push_back(QStringLiteral("TEXT"));
        const int64_t right = fields.xPosFromEditColumn(1) + platform::deref(fields.column[1]).widthactual;
        click(&fields, QPoint(int(right - 4), int(fields.rowtop(1) + fields.defaultrowheight / 2)));
        settle(300);
    };
    const struct {
        const char *name;
        QString script;
        std::function<void(listboxcanvasClass &)> edit;
        bool closes;
        QString told; // the start of the one message, empty when nothing is told
        QStringList fields;
        QStringList rows;
    } cases[] = {
        {"rename",
         plain,
         renamed,
         true,
         QString(),
         {"id|INTEGER", "amount|INTEGER"},
         {"1:integer|5:integer", "2:integer|7:integer"}},
        {"type change",
         plain,
         retyped,
         true,
         QString(),
         {"id|INTEGER", "qty|TEXT"},
         {"1:integer|5:text", "2:integer|7:text"}},
        {"type change the file refuses",
         checked,
         retyped,
         false,
         QStringLiteral("The field qty cannot be changed: a row would fail the CHECK constraint qty_whole."),
         {"id|INTEGER", "qty|INTEGER"},
         {"1:integer|5:integer", "2:integer|7:integer"}},
    };
    const QString home = path(QStringLiteral("home.sqlite"));
    SqlFixture::run(home, QStringLiteral("CREATE TABLE t(x);"));
    launch({home});
    TABLEBROWSER *homeWindow = &front();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        file = path(QStringLiteral("stock%1.sqlite").arg(++n));
        SqlFixture::run(file, c.script);
        TABLEBROWSER *window = openBeside(*homeWindow, file);
        ASSERT_TRUE(window) << "the file did not open";
        settle(300);
        menu(*window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        chooseStructureTable(*window, QStringLiteral("stock"));
        listboxcanvasClass &fields = window->Listbox4();
        ASSERT_EQ(fields.cell(1, 0), QStringLiteral("qty"));
        c.edit(fields);
        ASSERT_TRUE(fields.recordwasedited) << "nothing of the row is pending";
        ui().reset();
        int asked = 0;
        ui().dialogActions.push_back([&](QDialog *dialog) {
            ++asked;
            // Retry loses nothing; the fault being shown is that anything is asked at all.
            pressButton(dialog, QStringLiteral("Retry"));
        });
        menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        if (c.closes) {
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 10000)) << "the window stays open";
        } else {
            ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000)) << "nothing was told";
            settle(500);
            ASSERT_TRUE(isOpen(window)) << "the window closed";
            EXPECT_EQ(fields.cell(1, 1), QStringLiteral("INTEGER")) << "the grid shows what was typed";
        }
        EXPECT_EQ(asked, 0) << "a question was asked";
        ASSERT_EQ(ui().messages.size(), c.told.isEmpty() ? 0 : 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        if (!c.told.isEmpty()) {
            EXPECT_TRUE(ui().messages[0].startsWith(c.told)) << ui().messages[0].toStdString();
        }
        const QString columns = QStringLiteral("SELECT name, type FROM pragma_table_info('stock')");
        EXPECT_EQ(FileCheck::rows(file, columns), c.fields);
        EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("stock")), c.rows);
        EXPECT_EQ(FileCheck::schema(file), QStringList{QStringLiteral("table stock on stock")});
        if (!c.closes) {
            menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 10000)) << "the window stays open";
            EXPECT_EQ(asked, 0) << "a question was asked";
            EXPECT_EQ(FileCheck::rows(file, columns), c.fields);
        }
        ui().dialogActions.clear();
        EXPECT_FILE_SOUND(file);
    }
}

} // namespace
