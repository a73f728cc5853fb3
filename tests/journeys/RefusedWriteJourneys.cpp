// Writes a file refuses, through every editor: the single-record view, Set Global Value and the
// separate cell editor say the cause in the user's words as the grid's in-place edit does, and
// what was typed is kept or offered again, so the user can retry. Files made with the sqlite3
// program: a trigger that calls a function only the file's own application has, a foreign key
// whose referenced row is missing, another program holding the write lock.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "journeys/SingleRecordJourney.h"
#include "editors/ScrollingLabel.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/ToolItem.h"
#include "platform/ui/Window.h"
#include "support/SqlFixture.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Books that refer to their author by a foreign key with no cascade.
const QString kCatalogue =
    QStringLiteral("CREATE TABLE authors(id INTEGER PRIMARY KEY, name TEXT);\n"
                   "CREATE TABLE books(id INTEGER PRIMARY KEY, author INTEGER REFERENCES authors(id), title TEXT);\n"
                   "INSERT INTO authors VALUES (1, 'Melville');\n"
                   "INSERT INTO books VALUES (1, 1, 'Moby Dick'), (2, 1, 'Typee');\n");

class RefusedWriteJourney : public SingleRecordJourney {
protected:
    QStringList messages() const { return ScriptedUI::instance().messages; }
};

// The single-record view's Update refused by the file's own trigger says so, and its editor
// keeps what was typed; the file keeps what it held.
TEST_F(RefusedWriteJourney, TheSingleRecordViewSaysWhyAndKeepsWhatWasTyped)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("refusing.db"), ownFunctionNotes());
    ASSERT_TRUE(chooseTable(window, QStringLiteral("notes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    SINGLERECORDVIEW *form = openForm(grid, 0);
    ASSERT_TRUE(form);
    FormDataTextArea *title = field(*form, QStringLiteral("title"));
    typeAtEnd(title, QStringLiteral(" again"));
    pressUpdate(*form);
    EXPECT_EQ(messages(), QStringList({QStringLiteral(
                              "Failed to update the record.  Error messsage: no such function: app_slugify. A "
                              "trigger or view of this file calls app_slugify, a function of the application that "
                              "made the file, which this program does not have. Nothing was changed.")}));
    EXPECT_EQ(title->Text(), QStringLiteral("One again"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title, slug FROM notes ORDER BY id")),
              QStringList({QStringLiteral("1|One|one"), QStringLiteral("2|Two|two")}));
    closeByCloseBox(form);
    EXPECT_FILE_SOUND(file);
}

// Set Global Value refused by a foreign key names the table that refers and the one referred
// to, over all rows and over selected ones alike.
TEST_F(RefusedWriteJourney, SetGlobalValueNamesTheTablesOfAForeignKeyRefusal)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("refusing.db"), kCatalogue);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("books")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const QString refusal = QStringLiteral("You have an sql error: FOREIGN KEY constraint failed. books refers to "
                                           "authors by a foreign key: a value there must be one that table holds. "
                                           "Nothing was changed.");
    for (const bool selectedRows : {false, true}) {
        SCOPED_TRACE(selectedRows ? "selected rows" : "all rows");
        ui().reset();
        clickCell(grid, 0, gridColumn(grid, QStringLiteral("title")));
        clickCell(grid, 1, gridColumn(grid, QStringLiteral("title")), Qt::ControlModifier);
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto *sheet = dynamic_cast<platform::Window *>(dialog);
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()),
                                       QStringLiteral("author")));
            if (selectedRows)
                clickControl(*sheet, globalValueSelectedRowsRadio());
            clickControl(*sheet, globalValueField());
            type(QStringLiteral("9"));
            pressButton(dialog, QStringLiteral("Okay"));
        });
        clickControl(window, setGlobalValueButton());
        ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 5000)) << messages().join('\n').toStdString();
        settle(300); // no second box follows
        EXPECT_EQ(messages(), QStringList({refusal}));
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, author FROM books ORDER BY id")),
                  QStringList({QStringLiteral("1|1"), QStringLiteral("2|1")}));
        settle(200);
    }
    EXPECT_FILE_SOUND(file);
}

// An edit made in the separate cell editor that another program's lock refused is offered
// again the next time the cell is opened there, and goes through once the lock is gone.
TEST_F(RefusedWriteJourney, TheSeparateEditorOffersARefusedEditAgain)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("refusing.db"), ownFunctionNotes());
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("notes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t slug = gridColumn(grid, QStringLiteral("slug"));
    const auto openEditor = [&]() -> platform::Window * {
        doubleClickCell(grid, 1, slug);
        if (!waitFor([] { return modalDialog() != nullptr; }, 3000))
            return nullptr;
        return dynamic_cast<platform::Window *>(modalDialog());
    };

    ::sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    platform::Window *editor = openEditor();
    ASSERT_TRUE(editor);
    clickControl(*editor, cellTextArea());
    key(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("-draft"));
    ASSERT_TRUE(pressButton(modalDialog(), QStringLiteral("Okay")));
    settle();
    clickCell(grid, 0, 0); // leaving the row writes it
    ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 15000));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("Another program holds this file locked")))
        << messages().join('\n').toStdString();
    // What was typed stays in its row, marked, until it is written or taken back.
    EXPECT_EQ(grid.cell(1, slug), QStringLiteral("two-draft"));
    EXPECT_EQ(grid.refusedrow, 1);

    ui().reset();
    editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ControlAs<platform::TextArea>(cellTextArea()).Text(), QStringLiteral("two-draft"));
    ASSERT_TRUE(pressButton(modalDialog(), QStringLiteral("Okay")));
    settle();
    // Return in the kept row writes it, now that the lock is gone.
    chooseSeparateEditor(window); // in place again
    doubleClickCell(grid, 1, slug);
    settle();
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title, slug FROM notes ORDER BY id")),
              QStringList({QStringLiteral("1|One|one"), QStringLiteral("2|Two|two-draft")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace

namespace {

// A cell edit the file refuses by a trigger's RAISE, a foreign key or a plain UNIQUE index keeps
// what was typed in its row, marked, while the file keeps what it held; once the cause is met,
// Return in the row writes it.
TEST_F(RefusedWriteJourney, AGridEditRefusedByATriggerAForeignKeyOrAUniqueIndexStaysTypedUntilWritten)
{
    struct Case {
        const char *column, *typed, *cause, *mend;
    };
    const Case cases[] = {
        {"title", "Omoo", "Titles are frozen", "DROP TRIGGER frozen"},
        {"author", "2", "FOREIGN KEY constraint failed", "INSERT INTO authors VALUES (2, 'Hawthorne')"},
        {"title", "Moby Dick", "UNIQUE constraint failed", "DROP INDEX one_title"},
    };
    TABLEBROWSER &window = openMadeBySqlite3(
        QStringLiteral("catalogue.db"),
        kCatalogue + QStringLiteral("CREATE TRIGGER frozen BEFORE UPDATE OF title ON books BEGIN\n"
                                    "  SELECT RAISE(ABORT, 'Titles are frozen');\nEND;\n"
                                    "CREATE TABLE prizes(author INTEGER REFERENCES authors(id));\n"
                                    "CREATE TABLE letters(author INTEGER REFERENCES authors(id) ON UPDATE CASCADE "
                                    "ON DELETE CASCADE);\nINSERT INTO letters VALUES (1);\n"
                                    "CREATE UNIQUE INDEX one_title ON books(title);\n"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("books")));
    listboxcanvasClass &grid = window.Contentlistbox();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        ui().reset();
        const QString column = QString::fromLatin1(c.column);
        const QString select = QStringLiteral("SELECT %1 FROM books WHERE id = 2").arg(column);
        const QStringList before = FileCheck::rows(file, select);
        typeOverCell(grid, 1, column, QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        settle(200);
        EXPECT_TRUE(messages().join(u'\n').contains(QString::fromLatin1(c.cause)))
            << messages().join(u'\n').toStdString();
        EXPECT_EQ(FileCheck::rows(file, select), before);
        EXPECT_EQ(grid.cell(1, gridColumn(grid, column)), QString::fromLatin1(c.typed));
        EXPECT_EQ(grid.refusedrow, 1);

        ui().reset();
        SqlFixture::run(file, QString::fromLatin1(c.mend));
        doubleClickCell(grid, 1, gridColumn(grid, column));
        settle();
        key(Qt::Key_Return);
        settle(200);
        EXPECT_EQ(messages(), QStringList());
        EXPECT_EQ(FileCheck::rows(file, select), QStringList{QString::fromLatin1(c.typed)});
        EXPECT_EQ(grid.refusedrow, -1);
    }

    // A key edit held back by a child names the rows that hold it, not the empty table or the
    // one that would follow.
    ui().reset();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("authors")));
    ui().answers.push_back(platform::MsgBoxAnswer::Ok); // the letters that would follow it
    typeOverCell(grid, 0, QStringLiteral("id"), QStringLiteral("5"));
    key(Qt::Key_Return);
    settle(200);
    const QString said = messages().join(u'\n');
    // Of the two books, only the one by this author holds the key back.
    EXPECT_TRUE(said.contains(QStringLiteral("The table books (row 1 by author) refers to authors by a foreign key.")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("prizes"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("The table letters"))) << said.toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM authors ORDER BY id")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace

namespace {

// A close whose edited row the file refuses asks whether to retry or discard it, whatever
// refused it (a trigger's RAISE, another program's lock, a column's UNIQUE index) and whether
// the row is stored or new: Retry writes what was typed again, so that a cause gone meanwhile
// lets it in and the window closes; refused again, the window stays with the row as typed, and
// the next close, the cause gone, writes it without a question. Discard closes without it.
// One case per cause: the lock's rows wait out the write lock's timeout, and the three causes
// run side by side.
enum class Cause { Trigger, Lock, Unique };

class CloseRetryJourney : public RefusedWriteJourney, public ::testing::WithParamInterface<Cause> {};

TEST_P(CloseRetryJourney, ACloseRetriesTheTypedRowWhateverRefusedIt)
{
    const struct {
        const char *name;
        Cause cause;
        bool newRow; // else the stored row's shelf is typed over
        QString answer;
        bool causeGoneFirst; // the cause ends before the answer
    } cases[] = {
        {"trigger, stored row, discard", Cause::Trigger, false, QStringLiteral("Discard"), false},
        {"trigger, stored row, retry once the cause is gone", Cause::Trigger, false, QStringLiteral("Retry"), true},
        {"trigger, stored row, retry refused again", Cause::Trigger, false, QStringLiteral("Retry"), false},
        {"trigger, new row, retry once the cause is gone", Cause::Trigger, true, QStringLiteral("Retry"), true},
        {"trigger, new row, retry refused again", Cause::Trigger, true, QStringLiteral("Retry"), false},
        {"lock, stored row, retry once the cause is gone", Cause::Lock, false, QStringLiteral("Retry"), true},
        {"lock, stored row, retry refused again", Cause::Lock, false, QStringLiteral("Retry"), false},
        {"lock, new row, retry once the cause is gone", Cause::Lock, true, QStringLiteral("Retry"), true},
        {"unique, stored row, discard", Cause::Unique, false, QStringLiteral("Discard"), false},
        {"unique, stored row, retry once the cause is gone", Cause::Unique, false, QStringLiteral("Retry"), true},
        {"unique, stored row, retry refused again", Cause::Unique, false, QStringLiteral("Retry"), false},
        {"unique, new row, retry once the cause is gone", Cause::Unique, true, QStringLiteral("Retry"), true},
        {"unique, new row, retry refused again", Cause::Unique, true, QStringLiteral("Retry"), false},
    };
    const QString home = path(QStringLiteral("home.sqlite"));
    SqlFixture::run(home, QStringLiteral("CREATE TABLE t(x);"));
    launch({home});
    TABLEBROWSER *homeWindow = &front();
    int n = 0;
    for (const auto &c : cases) {
        if (c.cause != GetParam())
            continue;
        SCOPED_TRACE(c.name);
        const QString shelves = path(QStringLiteral("shelves%1.sqlite").arg(++n));
        QString made = QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, shelf INTEGER);"
                                      "INSERT INTO items VALUES (1, 4);");
        QString gone;
        if (c.cause == Cause::Trigger) {
            made += QStringLiteral("CREATE TRIGGER nine_in BEFORE INSERT ON items WHEN new.shelf = 9 BEGIN SELECT "
                                   "RAISE(ABORT, 'shelf nine is full'); END;"
                                   "CREATE TRIGGER nine_up BEFORE UPDATE ON items WHEN new.shelf = 9 BEGIN SELECT "
                                   "RAISE(ABORT, 'shelf nine is full'); END;");
            gone = QStringLiteral("DROP TRIGGER nine_in; DROP TRIGGER nine_up;");
        } else if (c.cause == Cause::Unique) {
            made += QStringLiteral("INSERT INTO items VALUES (2, 9); CREATE UNIQUE INDEX one_a_shelf ON items(shelf);");
            gone = QStringLiteral("DROP INDEX one_a_shelf;");
        }
        SqlFixture::run(shelves, made);
        const QString select = QStringLiteral("SELECT shelf FROM items ORDER BY id");
        const QStringList before = FileCheck::rows(shelves, select);
        QStringList typed = before;
        if (c.newRow)
            typed << QStringLiteral("9");
        else
            typed[0] = QStringLiteral("9");

        TABLEBROWSER *window = openBeside(*homeWindow, shelves);
        ASSERT_TRUE(window) << "the file did not open";
        settle(300);
        ASSERT_TRUE(chooseTable(*window, QStringLiteral("items")));
        listboxcanvasClass &grid = window->Contentlistbox();
        if (c.newRow) {
            pressFooterButton(*window, addRecordButton());
            settle(200);
        }
        const int64_t row = c.newRow ? grid.listcount() - 1 : 0;
        typeOverCell(grid, row, QStringLiteral("shelf"), QStringLiteral("9"));
        settle(100);

        ::sqlite3 *other = nullptr;
        const auto release = [&] {
            if (!other)
                return;
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            other = nullptr;
        };
        if (c.cause == Cause::Lock) {
            ASSERT_EQ(sqlite3_open(shelves.toUtf8().constData(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const auto endCause = [&] {
            release();
            if (!gone.isEmpty())
                SqlFixture::run(shelves, gone);
        };
        ui().reset();
        int asked = 0;
        ui().dialogActions.push_back([&](QDialog *dialog) {
            ++asked;
            if (c.causeGoneFirst)
                endCause();
            EXPECT_TRUE(pressButton(dialog, c.answer)) << "not the failed row's question";
        });
        menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        ASSERT_TRUE(waitFor([&] { return asked == 1; }, 30000)) << "nothing was asked";
        const bool closes = c.answer == QLatin1String("Discard") || c.causeGoneFirst;
        if (closes) {
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 30000)) << "the window stays open";
        } else {
            settle(500);
            ASSERT_TRUE(isOpen(window)) << "the window closed without its row";
            EXPECT_EQ(grid.cell(row, gridColumn(grid, QStringLiteral("shelf"))), QStringLiteral("9"))
                << "the typed row is gone";
        }
        EXPECT_EQ(asked, 1);
        release();
        const bool written = c.answer == QLatin1String("Retry") && c.causeGoneFirst;
        EXPECT_EQ(FileCheck::rows(shelves, select), written ? typed : before)
            << ui().messages.join(QLatin1Char('|')).toStdString();
        if (!closes) {
            // The cause gone, the next close writes the row and closes without a question.
            endCause();
            ui().messages.clear();
            menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 30000)) << "the window stays open";
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(ui().messages, QStringList());
            EXPECT_EQ(FileCheck::rows(shelves, select), typed);
        }
        ui().dialogActions.clear();
        EXPECT_FILE_SOUND(shelves);
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, CloseRetryJourney, ::testing::Values(Cause::Trigger, Cause::Lock, Cause::Unique),
                         [](const auto &info) {
                             switch (info.param) {
                             case Cause::Trigger: return std::string("Trigger");
                             case Cause::Lock: return std::string("Lock");
                             case Cause::Unique: return std::string("Unique");
                             }
                             return std::string();
                         });

// In manual-commit mode a UNIQUE ON CONFLICT ROLLBACK refusal makes SQLite roll back the whole
// transaction: the user reads that, the grid shows the file (the earlier edit undone with it)
// and the toolbar no open transaction.
TEST_F(RefusedWriteJourney, AConflictRuleThatEndsTheTransactionIsToldAndTheGridShowsTheFile)
{
    TABLEBROWSER &window =
        openMadeBySqlite3(QStringLiteral("tags.db"),
                          QStringLiteral("CREATE TABLE tags(id INTEGER PRIMARY KEY, name TEXT UNIQUE ON CONFLICT "
                                         "ROLLBACK, note TEXT);\nINSERT INTO tags VALUES (1, 'red', 'a'), (2, 'blue', "
                                         "'b');\n"));
    Toolbar1 &bar = window.Toolbar11();
    if (!bar.BeginButton->Enabled())
        clickToolItem(window, bar.AutoCommitButton); // to manual commit
    ASSERT_TRUE(waitFor([&] { return bar.BeginButton->Enabled(); }));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("tags")));
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 0, QStringLiteral("note"), QStringLiteral("first edit"));
    key(Qt::Key_Return);
    settle(200);
    ASSERT_TRUE(bar.RollBackButton->Enabled()) << "the edit opened a transaction";
    ui().reset();
    typeOverCell(grid, 1, QStringLiteral("name"), QStringLiteral("red"));
    key(Qt::Key_Return);
    settle(200);
    const QString said = messages().join(u'\n');
    EXPECT_TRUE(said.contains(QStringLiteral("(ON CONFLICT ROLLBACK) ended the open transaction")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Record failed to be updated."))) << said.toStdString();
    const QStringList stored = FileCheck::rows(file, QStringLiteral("SELECT * FROM tags ORDER BY id"));
    EXPECT_EQ(stored, (QStringList{QStringLiteral("1|red|a"), QStringLiteral("2|blue|b")}));
    EXPECT_TRUE(waitFor([&] {
        return QStringList{gridRow(grid, 0).join(u'|'), gridRow(grid, 1).join(u'|')} == stored;
    })) << gridRow(grid, 0).join(u'|').toStdString()
        << " / " << gridRow(grid, 1).join(u'|').toStdString();
    EXPECT_FALSE(bar.RollBackButton->Enabled()) << "the toolbar still shows a transaction";
}

} // namespace
