// Views, triggers and foreign keys made and dropped through their own windows as a user does:
// the view's rows on the Views page, a trigger that fires on a record added in the grid, a
// foreign key the sqlite3 program enforces. Every other object of the file stays as it was.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolItem.h"
#include "support/Screenshot.h"
#include "support/SqlFixture.h"
#include "triggers/CreateForeignKey.h"
#include "triggers/CreateTrigger.h"
#include "views/NewViewEditorSheet.h"
#include "support/Sqlite3Program.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

namespace {

// Authors and their books, with an index and a trigger that no tool here should touch.
const QString kLibrary = QStringLiteral(
    "CREATE TABLE authors(id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE books(id INTEGER PRIMARY KEY, author INTEGER, title TEXT);"
    "CREATE INDEX books_title ON books(title);"
    "CREATE TABLE log(what TEXT);"
    "CREATE TRIGGER books_gone AFTER DELETE ON books BEGIN INSERT INTO log VALUES ('gone ' || old.title); END;"
    "INSERT INTO authors VALUES (1, 'Bob'), (2, 'Ann');"
    "INSERT INTO books VALUES (1, 1, 'Sea'), (2, 2, 'Sky');");

class SchemaToolJourney : public Journey {
protected:
    TABLEBROWSER &openLibrary()
    {
        file = path(QStringLiteral("library.sqlite"));
        SqlFixture::run(file, kLibrary);
        launch({file});
        return front();
    }

    // Clicks the field of `window` named `field` and types `text` over what it holds. The keys go
    // to the field the click focused in that window: a modal window offscreen is never the
    // active one, so the application's focus stays elsewhere.
    static void fill(platform::Window &window, const QString &field, const QString &text)
    {
        clickControl(window, field);
        QWidget *focused = window.focusWidget();
        ASSERT_TRUE(focused) << "the click on " << field.toStdString() << " focused nothing";
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
    }

    static bool choose(platform::Window &window, const QString &popup, const QString &row)
    {
        return choosePopupRow(window.ControlAs<platform::PopupMenu>(popup), row);
    }

    // Fills the create-trigger window for an AFTER INSERT trigger `name` on `table` running
    // `body`, and presses Save.
    static void saveInsertTrigger(QDialog *dialog, const QString &table, const QString &name, const QString &body)
    {
        auto &form = *dynamic_cast<CreateTrigger *>(dialog);
        choose(form, triggerTablePopup(), table);
        fill(form, triggerNameField(), name);
        choose(form, triggerTimingPopup(), QStringLiteral("AFTER"));
        choose(form, triggerEventPopup(), QStringLiteral("INSERT"));
        fill(form, triggerBodyField(), body);
        pressButton(dialog, QStringLiteral("Save"));
    }

    // The Triggers page's add button, its menu answered with `tool`; `form` fills the tool's
    // window while it is shown.
    void addWithTool(TABLEBROWSER &window, const QString &tool, std::function<void(QDialog *)> form)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle();
        ui().popupChoices.push_back(tool);
        // A refused form stays open: it is cancelled, so the refusal shows as the test's failure.
        ui().dialogActions.push_back([form = std::move(form)](QDialog *dialog) {
            form(dialog);
            settle(100);
            if (dialog->isVisible())
                pressButton(dialog, QStringLiteral("Cancel"));
        });
        clickControl(window, addTriggerButton());
        settle(300);
    }

    // Runs `sql` in the sqlite3 program with foreign keys enforced; its error output.
    QString sqlite3Refusal(const QString &sql) const
    {
        const Sqlite3Run run = runSqlite3({file}, ("PRAGMA foreign_keys = ON;" + sql).toUtf8());
        EXPECT_TRUE(run.finished);
        return run.err.trimmed();
    }

    // The row naming `trigger` in the Triggers page's list of every trigger, or -1.
    int triggerRow(TABLEBROWSER &window, const QString &trigger)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle();
        choose(window, triggerTableFilter(), QStringLiteral("View All"));
        settle(100);
        return listRowWithText(window.ControlAs<ViewEditorListbox>(triggerList()), trigger, 1);
    }

    // Selects the trigger in the list and presses the drop button under it.
    void dropTrigger(TABLEBROWSER &window, const QString &trigger)
    {
        const int row = triggerRow(window, trigger);
        ASSERT_GE(row, 0) << trigger.toStdString() << " is not listed";
        clickListRow(window.ControlAs<ViewEditorListbox>(triggerList()), row);
        clickControl(window, deleteTriggerButton());
        settle(300);
        EXPECT_EQ(FileCheck::createText(file, trigger), QStringLiteral("<none>"));
        EXPECT_LT(triggerRow(window, trigger), 0) << trigger.toStdString() << " is still listed";
    }

    // The trigger names the Triggers page's list shows now, sorted, its filter left as it is.
    static QStringList listedTriggers(TABLEBROWSER &window)
    {
        QStringList names;
        for (int row = 0; row < window.ControlAs<ViewEditorListbox>(triggerList()).ListCount(); ++row)
            names << window.ControlAs<ViewEditorListbox>(triggerList()).Cell(row, 1);
        names.sort();
        return names;
    }

    QStringList untouched() const
    {
        return {FileCheck::createText(file, QStringLiteral("books_title")),
                FileCheck::createText(file, QStringLiteral("books_gone"))};
    }

    QString file;
};

const QStringList kBooks = {QStringLiteral("1|1|Sea"), QStringLiteral("2|2|Sky")};
const QString kAllBooks = QStringLiteral("SELECT * FROM books ORDER BY id");

// A view typed into the create-view sheet shows its rows on the Views page; its drop removes
// it and nothing else.
TEST_F(SchemaToolJourney, AViewMadeInItsSheetShowsItsRowsAndIsDroppedAlone)
{
    TABLEBROWSER &window = openLibrary();
    const QStringList before = untouched();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    clickControl(window, addViewButton());
    settle(200);
    NewViewEditorSheet *sheet = shownWindow<NewViewEditorSheet>();
    ASSERT_TRUE(sheet);
    fill(*sheet, viewNameField(), QStringLiteral("by name"));
    fill(*sheet, viewSelectField(), QStringLiteral("SELECT name FROM authors ORDER BY name"));
    ASSERT_TRUE(pressButton(sheet, QStringLiteral("Save")));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_TRUE(FileCheck::schema(file).contains(QStringLiteral("view by name on by name")))
        << FileCheck::schema(file).join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(choose(window, viewChooser(), QStringLiteral("by name")));
    ResultListbox &rows = window.ControlAs<ResultListbox>(viewResultRows());
    EXPECT_TRUE(waitFor([&] { return rows.ListCount() == 2; })) << rows.ListCount();
    if (rows.ListCount() == 2) {
        EXPECT_EQ(QStringList({rows.Cell(0, 0), rows.Cell(1, 0)}),
                  QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
    }

    answerNextDialog(QString(), QStringLiteral("DELETE"));
    clickControl(window, deleteViewButton());
    settle(300);
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("by name")), QStringLiteral("<none>"));
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(FileCheck::rows(file, kAllBooks), kBooks);
    EXPECT_FILE_SOUND(file);
}

// The create-view sheet runs exactly one CREATE VIEW: text after the SELECT is refused with the
// sheet's own words and nothing runs, while a ";" inside a comment or a string is no second
// statement.
TEST_F(SchemaToolJourney, TheViewSheetRunsOnlyItsOwnView)
{
    struct Case {
        const char *name;
        QString select;
        bool created;
    } cases[] = {
        {"second statement", QStringLiteral("SELECT 1 AS one; DROP TABLE books"), false},
        {"second statement after a comment", QStringLiteral("SELECT 1 AS one /* x */; DELETE FROM authors;"), false},
        {"comment holding a statement", QStringLiteral("SELECT 1 AS one -- ; DROP TABLE books"), true},
        {"string holding a semicolon", QStringLiteral("SELECT 'a; DROP TABLE books' AS one;"), true},
    };
    TABLEBROWSER &window = openLibrary();
    const QStringList before = FileCheck::schema(file);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui().messages.clear();
        clickControl(window, addViewButton());
        settle(200);
        NewViewEditorSheet *sheet = shownWindow<NewViewEditorSheet>();
        ASSERT_TRUE(sheet);
        const QString name = QStringLiteral("v") + QString::number(++made);
        fill(*sheet, viewNameField(), name);
        fill(*sheet, viewSelectField(), c.select);
        ASSERT_TRUE(pressButton(sheet, QStringLiteral("Save")));
        settle(300);
        QStringList expected = before;
        if (c.created) {
            EXPECT_EQ(ui().messages, QStringList());
            EXPECT_TRUE(FileCheck::schema(file).contains(QStringLiteral("view %1 on %1").arg(name)));
        } else {
            EXPECT_EQ(ui().messages,
                      QStringList({QStringLiteral("This Select string does not seem to be of proper form.")}));
            EXPECT_EQ(FileCheck::createText(file, name), QStringLiteral("<none>"));
            if (NewViewEditorSheet *open = shownWindow<NewViewEditorSheet>())
                pressButton(open, QStringLiteral("Cancel"));
            settle(100);
        }
        EXPECT_EQ(FileCheck::rows(file, kAllBooks), kBooks);
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name FROM authors ORDER BY id")),
                  QStringList({QStringLiteral("Bob"), QStringLiteral("Ann")}));
        for (const QString &object : before)
            EXPECT_TRUE(FileCheck::schema(file).contains(object)) << object.toStdString();
    }
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("v4")).contains(QStringLiteral("'a; DROP TABLE books'")),
              true);
    EXPECT_FILE_SOUND(file);
}

// The create-trigger window creates its trigger and nothing else: statements typed after the
// body's END are refused before anything runs.
TEST_F(SchemaToolJourney, TheTriggerWindowRunsOnlyItsOwnTrigger)
{
    TABLEBROWSER &window = openLibrary();
    const QStringList before = FileCheck::schema(file);
    addWithTool(window, QStringLiteral("Trigger"), [](QDialog *dialog) {
        saveInsertTrigger(dialog, QStringLiteral("books"), QStringLiteral("books_added"),
                          QStringLiteral("SELECT 1; END; DROP TABLE authors; SELECT 2;"));
    });
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(ui().messages.first().startsWith(QStringLiteral("There was an error creating your trigger.")))
        << ui().messages.first().toStdString();
    EXPECT_EQ(FileCheck::schema(file), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM authors")),
              QStringList({QStringLiteral("2")}));
    EXPECT_FILE_SOUND(file);
}

// The Views page's figures and texts are the shown view's own: a view that fails at once shows
// its own short times and no other view's headings, and after a drop nothing of it stays.
TEST_F(SchemaToolJourney, TheViewsPageShowsOnlyTheShownViewsFiguresAndTexts)
{
    file = path(QStringLiteral("library.sqlite"));
    SqlFixture::run(file, kLibrary + QStringLiteral("CREATE VIEW good AS SELECT name FROM authors;"
                                                    "CREATE TABLE scratch(a); CREATE VIEW bad AS SELECT a FROM scratch;"
                                                    "DROP TABLE scratch;"));
    launch({file});
    TABLEBROWSER &window = front();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    ResultListbox &rows = window.ControlAs<ResultListbox>(viewResultRows());
    const auto headingsShown = [&] {
        QStringList texts;
        for (int c = 0; c < rows.ColumnCount(); ++c)
            texts << rows.Heading(c);
        return texts.join(QLatin1Char(','));
    };
    ASSERT_TRUE(choose(window, viewChooser(), QStringLiteral("good")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 2; }));
    settle(200);
    ASSERT_EQ(headingsShown(), QStringLiteral("name"));
    settle(3000); // a display time measured from the last display would now exceed three seconds

    ASSERT_TRUE(choose(window, viewChooser(), QStringLiteral("bad")));
    ASSERT_TRUE(waitFor(
        [&] { return window.ControlAs<platform::Label>(viewErrorLine()).Text().contains(QStringLiteral("scratch")); }));
    settle(200);
    const QString figures = window.ControlAs<platform::Label>(viewFigures()).Text();
    ASSERT_TRUE(figures.startsWith(QStringLiteral("Records: 0"))) << figures.toStdString();
    const QStringList times = figures.section(QLatin1Char(' '), -1).remove(QLatin1Char('s')).split(QLatin1Char('/'));
    ASSERT_EQ(times.size(), 2) << figures.toStdString();
    EXPECT_LT(times[0].toDouble(), 1.0) << figures.toStdString();
    EXPECT_LT(times[1].toDouble(), 1.0) << figures.toStdString();
    EXPECT_NE(headingsShown(), QStringLiteral("name"));
    EXPECT_EQ(rows.ListCount(), 0);

    answerNextDialog(QString(), QStringLiteral("DELETE"));
    clickControl(window, deleteViewButton());
    settle(300);
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("bad")), QStringLiteral("<none>"));
    EXPECT_FALSE(window.ControlAs<platform::Label>(viewErrorLine()).Text().contains(QStringLiteral("scratch")))
        << window.ControlAs<platform::Label>(viewErrorLine()).Text().toStdString();
    EXPECT_FALSE(window.ControlAs<platform::Label>(viewFigures()).Text().startsWith(QStringLiteral("Records:")))
        << window.ControlAs<platform::Label>(viewFigures()).Text().toStdString();
    EXPECT_EQ(headingsShown(), QString());
    EXPECT_EQ(rows.ListCount(), 0);
    EXPECT_FILE_SOUND(file);
}

// A trigger made in the create-trigger window fires on a record added in the content grid;
// dropped from the trigger list it is gone and the file's other trigger stays.
TEST_F(SchemaToolJourney, ATriggerMadeInItsWindowFiresOnAGridInsertAndIsDroppedAlone)
{
    TABLEBROWSER &window = openLibrary();
    const QStringList before = untouched();
    addWithTool(window, QStringLiteral("Trigger"), [](QDialog *dialog) {
        saveInsertTrigger(dialog, QStringLiteral("books"), QStringLiteral("books_added"),
                          QStringLiteral("INSERT INTO log VALUES ('added ' || new.title);"));
    });
    EXPECT_EQ(ui().messages, QStringList());
    ASSERT_NE(FileCheck::createText(file, QStringLiteral("books_added")), QStringLiteral("<none>"));

    ASSERT_TRUE(chooseTable(window, QStringLiteral("books")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickControl(window, addRecordButton());
    settle(200);
    key(Qt::Key_Tab);
    type(QStringLiteral("1"));
    key(Qt::Key_Tab);
    type(QStringLiteral("Sun"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("title")));
    settle(200);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT what FROM log")),
              QStringList({QStringLiteral("added Sun")}));

    dropTrigger(window, QStringLiteral("books_added"));
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(FileCheck::rows(file, kAllBooks), kBooks + QStringList({QStringLiteral("3|1|Sun")}));
    EXPECT_FILE_SOUND(file);
}

// A foreign key made with the foreign-key tool is enforced by the sqlite3 program afterwards,
// and the rebuilt table keeps its rows, its index and its trigger. Dropping one of the tool's
// triggers leaves the constraint and the other triggers.
TEST_F(SchemaToolJourney, AForeignKeyMadeWithTheToolIsEnforcedAndKeepsTheTablesObjects)
{
    TABLEBROWSER &window = openLibrary();
    const QStringList before = untouched();
    addWithTool(window, QStringLiteral("Foreign Key"), [](QDialog *dialog) {
        auto &form = *dynamic_cast<CreateForeignKey *>(dialog);
        choose(form, primaryKeyTablePopup(), QStringLiteral("authors"));
        choose(form, primaryKeyFieldPopup(), QStringLiteral("id"));
        choose(form, foreignKeyTablePopup(), QStringLiteral("books"));
        choose(form, foreignKeyFieldPopup(), QStringLiteral("author"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("books")).contains(QStringLiteral("REFERENCES")))
        << FileCheck::createText(file, QStringLiteral("books")).toStdString();
    EXPECT_EQ(FileCheck::rows(file, kAllBooks), kBooks);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM log")), QStringList());
    EXPECT_EQ(untouched(), before);
    const QString orphan = QStringLiteral("INSERT INTO books VALUES (3, 99, 'Orphan');");
    EXPECT_NE(sqlite3Refusal(orphan), QString());

    dropTrigger(window, QStringLiteral("books_author_fki"));
    EXPECT_NE(FileCheck::createText(file, QStringLiteral("books_author_fku")), QStringLiteral("<none>"));
    EXPECT_EQ(untouched(), before);
    EXPECT_TRUE(sqlite3Refusal(orphan).contains(QStringLiteral("FOREIGN KEY constraint failed")))
        << sqlite3Refusal(orphan).toStdString();
    EXPECT_EQ(sqlite3Refusal(QStringLiteral("INSERT INTO books VALUES (3, 2, 'Sun');")), QString());
    EXPECT_EQ(FileCheck::rows(file, kAllBooks), kBooks + QStringList({QStringLiteral("3|2|Sun")}));
    EXPECT_FILE_SOUND(file);
}

// In manual-commit mode a statement the foreign-key tool's triggers refuse undoes only itself:
// the earlier changes of the open transaction stay, the transaction stays open, and COMMIT
// writes them. Each of the three triggers refuses once between valid changes.
TEST_F(SchemaToolJourney, AForeignKeyToolRefusalKeepsTheEarlierChangesOfTheOpenTransaction)
{
    TABLEBROWSER &window = openLibrary();
    addWithTool(window, QStringLiteral("Foreign Key"), [](QDialog *dialog) {
        auto &form = *dynamic_cast<CreateForeignKey *>(dialog);
        choose(form, primaryKeyTablePopup(), QStringLiteral("authors"));
        choose(form, primaryKeyFieldPopup(), QStringLiteral("id"));
        choose(form, foreignKeyTablePopup(), QStringLiteral("books"));
        choose(form, foreignKeyFieldPopup(), QStringLiteral("author"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    ASSERT_EQ(ui().messages, QStringList());
    ASSERT_NE(FileCheck::createText(file, QStringLiteral("books_author_fkd")), QStringLiteral("<none>"));
    Toolbar1 &bar = window.Toolbar11();
    clickToolItem(window, bar.AutoCommitButton);
    settle(200);
    const struct {
        const char *valid;
        const char *refused;
    } steps[] = {
        {"INSERT INTO books VALUES (3, 1, 'Sun')", "INSERT INTO books VALUES (4, 99, 'Orphan')"},
        {"UPDATE books SET title = 'Sea II' WHERE id = 1", "UPDATE books SET author = 98 WHERE id = 2"},
        {"INSERT INTO authors VALUES (3, 'Cy')", "DELETE FROM authors WHERE id = 1"},
    };
    const QString errorLine = queryErrorLine();
    for (const auto &step : steps) {
        SCOPED_TRACE(step.refused);
        startQuery(window, QString::fromUtf8(step.valid));
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(100);
        EXPECT_EQ(window.ControlAs<platform::Label>(errorLine).Text(), QStringLiteral("There were no errors"));
        startQuery(window, QString::fromUtf8(step.refused));
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(100);
        EXPECT_TRUE(window.ControlAs<platform::Label>(errorLine).Text().contains(
            QStringLiteral("violates a foreign key constraint")))
            << window.ControlAs<platform::Label>(errorLine).Text().toStdString();
        EXPECT_TRUE(window.myrealdb->InTransaction()) << "the refusal ended the manual transaction";
        EXPECT_TRUE(bar.CommitButton->Enabled());
    }
    clickToolItem(window, bar.CommitButton);
    settle(200);
    EXPECT_EQ(FileCheck::rows(file, kAllBooks),
              (QStringList{QStringLiteral("1|1|Sea II"), QStringLiteral("2|2|Sky"), QStringLiteral("3|1|Sun")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM authors ORDER BY id")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FILE_SOUND(file);
}

// The foreign-key tool on a field that already references a table says so and adds nothing:
// the field never carries two REFERENCES clauses, and the file stays byte for byte as it was.
TEST_F(SchemaToolJourney, TheForeignKeyToolRefusesAFieldThatAlreadyHasAReference)
{
    file = path(QStringLiteral("library.sqlite"));
    SqlFixture::run(file, kLibrary + QStringLiteral("CREATE TABLE loans(id INTEGER PRIMARY KEY, "
                                                    "book INTEGER CONSTRAINT loan_book REFERENCES books(id));"
                                                    "INSERT INTO loans VALUES (1, 2);"));
    launch({file});
    TABLEBROWSER &window = front();
    const QStringList before = FileCheck::rows(
        file, QStringLiteral("SELECT name || ': ' || ifnull(sql, '') FROM sqlite_master ORDER BY name"));
    addWithTool(window, QStringLiteral("Foreign Key"), [](QDialog *dialog) {
        auto &form = *dynamic_cast<CreateForeignKey *>(dialog);
        choose(form, primaryKeyTablePopup(), QStringLiteral("authors"));
        choose(form, primaryKeyFieldPopup(), QStringLiteral("id"));
        choose(form, foreignKeyTablePopup(), QStringLiteral("loans"));
        choose(form, foreignKeyFieldPopup(), QStringLiteral("book"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    // Told once: no second box repeats the refusal.
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join('|').toStdString();
    EXPECT_TRUE(ui().messages.first().contains(
        QStringLiteral("The field book of the table loans already has a foreign key: CONSTRAINT loan_book REFERENCES "
                       "books(id)")))
        << ui().messages.first().toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name || ': ' || ifnull(sql, '') FROM sqlite_master ORDER BY "
                                                   "name")),
              before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM loans")), QStringList({QStringLiteral("1|2")}));
    EXPECT_FILE_SOUND(file);
}

// A trigger named as one the file has (letter case aside) is refused with a message and the
// window stays open with its form; a trigger made under a free name is listed at once.
TEST_F(SchemaToolJourney, ATakenTriggerNameIsRefusedAndANewTriggerIsListedAtOnce)
{
    TABLEBROWSER &window = openLibrary();
    const QStringList before = untouched();
    bool stayedOpen = false;
    addWithTool(window, QStringLiteral("Trigger"), [&stayedOpen](QDialog *dialog) {
        saveInsertTrigger(dialog, QStringLiteral("books"), QStringLiteral("Books_Gone"),
                          QStringLiteral("INSERT INTO log VALUES ('added');"));
        settle(100);
        auto &form = *dynamic_cast<CreateTrigger *>(dialog);
        stayedOpen = dialog->isVisible() && form.EditField1().Text() == QStringLiteral("Books_Gone");
    });
    EXPECT_EQ(ui().messages,
              QStringList{QStringLiteral(
                  "There was an error creating your trigger.  Error message: trigger books_gone already exists.")});
    EXPECT_TRUE(stayedOpen) << "the window closed after a refused name";
    EXPECT_EQ(untouched(), before);

    ui().reset();
    addWithTool(window, QStringLiteral("Trigger"), [](QDialog *dialog) {
        saveInsertTrigger(dialog, QStringLiteral("authors"), QStringLiteral("authors_added"),
                          QStringLiteral("INSERT INTO log VALUES ('author');"));
    });
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(listedTriggers(window), (QStringList{QStringLiteral("authors_added"), QStringLiteral("books_gone")}));
}

// The Triggers list shows every trigger while its filter shows no choice: on opening, after the
// foreign-key tool made its triggers, after a Refresh, and on coming back to the page after another
// program made a trigger.
TEST_F(SchemaToolJourney, TheTriggerListShowsEveryTriggerAfterEachChange)
{
    TABLEBROWSER &window = openLibrary();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle();
    EXPECT_EQ(listedTriggers(window), QStringList{QStringLiteral("books_gone")});

    addWithTool(window, QStringLiteral("Foreign Key"), [](QDialog *dialog) {
        auto &form = *dynamic_cast<CreateForeignKey *>(dialog);
        choose(form, primaryKeyTablePopup(), QStringLiteral("authors"));
        choose(form, primaryKeyFieldPopup(), QStringLiteral("id"));
        choose(form, foreignKeyTablePopup(), QStringLiteral("books"));
        choose(form, foreignKeyFieldPopup(), QStringLiteral("author"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    const QStringList all =
        FileCheck::rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"));
    ASSERT_GT(all.size(), 1) << "the tool made no trigger";
    EXPECT_EQ(listedTriggers(window), all);

    clickControl(window, refreshTriggersButton());
    settle(200);
    EXPECT_EQ(listedTriggers(window), all);

    SqlFixture::run(file, QStringLiteral("CREATE TRIGGER authors_gone AFTER DELETE ON authors BEGIN SELECT 1; END;"));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle();
    EXPECT_TRUE(listedTriggers(window).contains(QStringLiteral("authors_gone")))
        << listedTriggers(window).join(u' ').toStdString();
}

// The create-trigger window stays where it is when a table is chosen, and its preview follows
// each change of the form at once.
TEST_F(SchemaToolJourney, TheTriggerWindowStaysInPlaceAndItsPreviewFollowsAtOnce)
{
    TABLEBROWSER &window = openLibrary();
    QRect before, after;
    QPoint fieldBefore, fieldAfter;
    QString preview;
    addWithTool(window, QStringLiteral("Trigger"), [&](QDialog *dialog) {
        auto &form = *dynamic_cast<CreateTrigger *>(dialog);
        settle(100);
        // Where the window and its name field stand, on the screen.
        const auto field = [&form] { return form.EditField1().mapToGlobal(QPoint(0, 0)); };
        before = form.frameGeometry();
        fieldBefore = field();
        choose(form, triggerTablePopup(), QStringLiteral("books"));
        pause(100);
        after = form.frameGeometry();
        fieldAfter = field();
        fill(form, triggerNameField(), QStringLiteral("books_added"));
        pause(100);
        preview = form.ControlAs<platform::Label>(QStringLiteral("Label2")).Text();
    });
    EXPECT_EQ(after, before) << "the window moved or grew when a table was chosen";
    EXPECT_EQ(fieldAfter, fieldBefore) << "the form moved when a table was chosen";
    EXPECT_TRUE(preview.contains(QStringLiteral("books_added")) && preview.contains(QStringLiteral("\"books\"")))
        << preview.toStdString();
}

// What keeps the create-trigger window's preview from being read whole ("" when nothing does):
// it wraps within the window, is as tall as its wrapped lines and ends above the buttons.
QString unshownPreview(CreateTrigger &form)
{
    const QLabel &label = *form.Label2().label();
    const QRect place(label.mapTo(&form, QPoint(0, 0)), label.size());
    const QRect content(form.Label2().parentWidget()->mapTo(&form, QPoint(0, 0)), form.Label2().parentWidget()->size());
    const int textHeight =
        label.fontMetrics().boundingRect(0, 0, place.width(), 100000, Qt::TextWordWrap, label.text()).height();
    const int buttonsTop = form.PushButton1().mapTo(&form, QPoint(0, 0)).y();
    if (!content.contains(place))
        return QStringLiteral("the preview at %1,%2 %3x%4 leaves the window's %5x%6")
            .arg(place.x())
            .arg(place.y())
            .arg(place.width())
            .arg(place.height())
            .arg(content.width())
            .arg(content.height());
    if (textHeight > place.height())
        return QStringLiteral("the preview is %1 high for %2 of wrapped text").arg(place.height()).arg(textHeight);
    if (place.bottom() >= buttonsTop)
        return QStringLiteral("the preview ends at %1, below the buttons' top %2").arg(place.bottom()).arg(buttonsTop);
    return {};
}

// The create-trigger window quotes every name it writes and completes the WHEN clause: an
// UPDATE OF trigger on a column called "select", its condition typed without the word WHEN, is
// created, fires only for that column and that condition, and leaves the rest of the file. Its
// preview shows the whole statement, wrapped within the window.
TEST_F(SchemaToolJourney, AnUpdateOfTriggerOnAKeywordColumnWithABareConditionIsCreatedAndFires)
{
    file = path(QStringLiteral("library.sqlite"));
    SqlFixture::run(file,
                    kLibrary + QStringLiteral("CREATE TABLE picks(id INTEGER PRIMARY KEY, \"select\" INT, qty INT);"
                                              "INSERT INTO picks VALUES (1, 0, 0);"));
    launch({file});
    TABLEBROWSER &window = front();
    const QStringList before = FileCheck::schema(file);
    QString preview;
    addWithTool(window, QStringLiteral("Trigger"), [&preview](QDialog *dialog) {
        auto &form = *dynamic_cast<CreateTrigger *>(dialog);
        choose(form, triggerTablePopup(), QStringLiteral("picks"));
        fill(form, triggerNameField(), QStringLiteral("picked"));
        choose(form, triggerTimingPopup(), QStringLiteral("AFTER"));
        choose(form, triggerEventPopup(), QStringLiteral("UPDATE OF"));
        settle(100);
        auto &columns = form.ControlAs<platform::Listbox>(QStringLiteral("Listbox1"));
        const int row = listRowWithText(columns, QStringLiteral("select"), 1);
        ASSERT_GE(row, 0);
        clickListRow(columns, row);
        if (!columns.CellCheck(row, 0))
            key(Qt::Key_Space);
        ASSERT_TRUE(columns.CellCheck(row, 0));
        fill(form, QStringLiteral("EditField2"), QStringLiteral("NEW.\"select\" > 1"));
        fill(form, triggerBodyField(),
             QStringLiteral("INSERT INTO log VALUES ('picked ' || NEW.id || ' of ' || NEW.qty || ' at ' || "
                            "strftime('%Y-%m-%d %H:%M', 'now') || ' by the create-trigger window')"));
        settle(1200); // the preview follows the form once a second
        preview = form.ControlAs<platform::Label>(QStringLiteral("Label2")).Text();
        saveScreenshot(dialog, QStringLiteral("journey_trigger_window_preview"));
        EXPECT_EQ(unshownPreview(form), QString());
        pressButton(dialog, QStringLiteral("Save"));
    });
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_TRUE(preview.contains(QStringLiteral("UPDATE OF \"select\" ON \"picks\"  WHEN NEW.\"select\" > 1")))
        << preview.toStdString();
    ASSERT_NE(FileCheck::createText(file, QStringLiteral("picked")), QStringLiteral("<none>"));
    QStringList after = before;
    after << QStringLiteral("trigger picked on picks");
    after.sort();
    EXPECT_EQ(FileCheck::schema(file), after);
    EXPECT_EQ(sqlite3Refusal(QStringLiteral("UPDATE picks SET qty = 5; UPDATE picks SET \"select\" = 1;"
                                            "UPDATE picks SET \"select\" = 2;")),
              QString());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT substr(what, 1, 15) FROM log")),
              QStringList({QStringLiteral("picked 1 of 5 a")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
