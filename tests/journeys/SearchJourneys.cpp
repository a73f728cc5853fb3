// Search and row journeys on the Content page: conditions and an order set with the search
// rows' own controls, cells committed by the keyboard, edits reverted from the Edit menu and
// rows deleted after the program's question, each file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtTest/QTest>

namespace {

// Names and ages chosen so that AND and OR, and the order by age and by row id, all differ.
const QString kTables = QStringLiteral(
    "CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER, city TEXT);"
    "INSERT INTO people VALUES (1, 'Dana', 41, 'Oslo'), (2, 'Bob', 35, 'Rome'), (3, 'Carla', 19, 'Lima'),"
    " (4, 'Sam', 28, 'Kiev'), (5, 'Ava', 38, 'Bern'), (6, 'Tom', 60, 'Riga');"
    "CREATE TABLE towns(name TEXT PRIMARY KEY, size INTEGER);"
    "INSERT INTO towns VALUES ('Oslo', 700), ('Rome', 2800);"
    // A column without a declared type keeps texts that read as numbers beside the numbers.
    "CREATE TABLE codes(id INTEGER PRIMARY KEY, v);"
    "INSERT INTO codes VALUES (1, '007'), (2, 7), (3, '1e3'), (4, 1000), (5, 'x');");

const QStringList kStoredPeople = {QStringLiteral("1|Dana|41|Oslo"),  QStringLiteral("2|Bob|35|Rome"),
                                   QStringLiteral("3|Carla|19|Lima"), QStringLiteral("4|Sam|28|Kiev"),
                                   QStringLiteral("5|Ava|38|Bern"),   QStringLiteral("6|Tom|60|Riga")};

class SearchJourney : public Journey {
protected:
    TABLEBROWSER &openPeople()
    {
        file = path(QStringLiteral("people.sqlite"));
        SqlFixture::run(file, kTables);
        ui().openFiles.push_back(file);
        launch();
        TABLEBROWSER &window = front();
        EXPECT_TRUE(chooseTable(window, QStringLiteral("people")));
        return window;
    }

    // Every row of the grid, its texts joined as the sqlite3 program joins a row's values.
    static QStringList shownRows(const listboxcanvasClass &grid)
    {
        QStringList rows;
        for (int64_t row = 0; row < grid.listcount(); ++row)
            rows << gridRow(grid, row).join(QLatin1Char('|'));
        return rows;
    }

    // The rows the sqlite3 program prints for `select` on the journey's file.
    QStringList sqlite3Rows(const QString &select)
    {
        const Sqlite3Run run = runSqlite3({QStringLiteral("-readonly"), file, select});
        EXPECT_TRUE(run.ok()) << run.err.toStdString();
        return run.lines();
    }

    // A popup opened with a click and its row chosen by typing the row's text and Return, as a
    // user does in an open list.
    static bool pick(platform::PopupMenu &popup, const QString &text)
    {
        QComboBox *combo = popup.comboBox();
        QTest::mouseClick(combo, Qt::LeftButton);
        if (!waitFor([combo] { return combo->view()->isVisible(); }, 2000))
            return false;
        settle(100);
        type(text);
        key(Qt::Key_Return);
        settle(50);
        return combo->currentText() == text;
    }

    // One search row set as a user sets it: its field and operator chosen in their popups, the
    // value typed into its field.
    void setCondition(TABLEBROWSER &window, int row, const QString &field, const QString &op, const QString &value)
    {
        ASSERT_TRUE(pick(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), row), field));
        // Choosing a field moves the focus to the row's value field; let that settle first.
        settle(200);
        ASSERT_TRUE(pick(window.ControlAs<platform::PopupMenu>(searchOperatorPopup(), row), op));
        clickControl(window, searchValueField(), row);
        type(value);
    }

    // Waits until the status line reports `count` records.
    bool loaded(TABLEBROWSER &window, int count)
    {
        const QString status = QStringLiteral("Records: %1   ").arg(count);
        return waitFor(
            [&] { return shownStatus(window).startsWith(status) && window.Contentlistbox().listcount() == count; });
    }

    void typeIntoCell(listboxcanvasClass &grid, int64_t row, const QString &column, const QString &text)
    {
        doubleClickCell(grid, row, gridColumn(grid, column));
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }

    // Row 3's name typed over with "Carl", Tab to its age, "20" typed there: two edits, the
    // second still open.
    void typeNameThenAgeOfRow3(listboxcanvasClass &grid)
    {
        typeIntoCell(grid, 2, QStringLiteral("name"), QStringLiteral("Carl"));
        key(Qt::Key_Tab);
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("20"));
    }

    QStringList storedPeople() { return FileCheck::rows(file, QStringLiteral("SELECT * FROM people ORDER BY id")); }

    QString file;
};

TEST_F(SearchJourney, TwoConditionsAndAnOrderShowWhatTheSameSelectGives)
{
    TABLEBROWSER &window = openPeople();
    listboxcanvasClass &grid = window.Contentlistbox();
    setCondition(window, 0, QStringLiteral("name"), QStringLiteral("contains"), QStringLiteral("a"));
    clickControl(window, addSearchRowButton(), 0);
    // The new row's controls are placed and shown by the event loop.
    settle(300);
    setCondition(window, 1, QStringLiteral("age"), QStringLiteral(">="), QStringLiteral("30"));
    ASSERT_TRUE(pick(window.ControlAs<platform::PopupMenu>(sortColumnPopup()), QStringLiteral("age")));
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Search")));
    ASSERT_TRUE(loaded(window, 2)) << shownStatus(window).toStdString() << " "
                                   << shownRows(grid).join(' ').toStdString();
    const QStringList expected =
        sqlite3Rows(QStringLiteral("SELECT * FROM people WHERE name LIKE '%a%' AND age >= 30 ORDER BY age"));
    EXPECT_EQ(expected, QStringList({QStringLiteral("5|Ava|38|Bern"), QStringLiteral("1|Dana|41|Oslo")}));
    EXPECT_EQ(shownRows(grid), expected);

    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(loaded(window, 6)) << shownStatus(window).toStdString();
    EXPECT_EQ(shownRows(grid), sqlite3Rows(QStringLiteral("SELECT * FROM people ORDER BY age")));
    EXPECT_EQ(storedPeople(), kStoredPeople);
}

// "= 007" and "= 1e3" in a column without a declared type find the number and the text as
// typed, as the grid shows them both.
TEST_F(SearchJourney, ANumberTypedForAColumnWithoutATypeFindsTheTextAsTypedToo)
{
    TABLEBROWSER &window = openPeople();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("codes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const struct {
        const char *typed;
        QStringList rows;
    } cases[] = {{"007", {QStringLiteral("1|007"), QStringLiteral("2|7")}},
                 {"1e3", {QStringLiteral("3|1e3"), QStringLiteral("4|1000")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        setCondition(window, 0, QStringLiteral("v"), QStringLiteral("="), QString());
        clickControl(window, searchValueField(), 0);
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(pressButton(&window, QStringLiteral("Search")));
        ASSERT_TRUE(loaded(window, 2)) << shownStatus(window).toStdString() << " "
                                       << shownRows(grid).join(' ').toStdString();
        EXPECT_EQ(shownRows(grid), c.rows);
    }
}

TEST_F(SearchJourney, CellsCommittedByEnterAndByTabReachTheFile)
{
    TABLEBROWSER &window = openPeople();
    listboxcanvasClass &grid = window.Contentlistbox();
    typeIntoCell(grid, 1, QStringLiteral("age"), QStringLiteral("36"));
    key(Qt::Key_Return);
    settle(200);
    QStringList expected = kStoredPeople;
    expected[1] = QStringLiteral("2|Bob|36|Rome");
    EXPECT_EQ(storedPeople(), expected);

    typeIntoCell(grid, 3, QStringLiteral("city"), QStringLiteral("Kyiv"));
    key(Qt::Key_Tab);
    settle(200);
    expected[3] = QStringLiteral("4|Sam|28|Kyiv");
    EXPECT_EQ(storedPeople(), expected);
    EXPECT_EQ(gridRow(grid, 3), expected[3].split(QLatin1Char('|')));
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_FILE_SOUND(file);
}

TEST_F(SearchJourney, ARevertedRowLeavesTheFileAndShowsTheStoredValues)
{
    TABLEBROWSER &window = openPeople();
    listboxcanvasClass &grid = window.Contentlistbox();
    typeNameThenAgeOfRow3(grid);
    ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
    settle();
    EXPECT_EQ(gridRow(grid, 2), kStoredPeople[2].split(QLatin1Char('|')));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(storedPeople(), kStoredPeople);
    EXPECT_EQ(gridRow(grid, 2), kStoredPeople[2].split(QLatin1Char('|')));
    EXPECT_FILE_SOUND(file);
}

// Reverting the cell being typed into takes back only that cell: the row's other edit is
// still written when the row is left.
TEST_F(SearchJourney, ARevertedCellKeepsItsStoredValueWhileTheRowsOtherEditIsWritten)
{
    TABLEBROWSER &window = openPeople();
    listboxcanvasClass &grid = window.Contentlistbox();
    typeNameThenAgeOfRow3(grid);
    ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Cell")}));
    settle();
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    QStringList expected = kStoredPeople;
    expected[2] = QStringLiteral("3|Carl|19|Lima");
    EXPECT_EQ(storedPeople(), expected);
    EXPECT_EQ(gridRow(grid, 2), expected[2].split(QLatin1Char('|')));
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_FILE_SOUND(file);
}

TEST_F(SearchJourney, SelectedRowsAndThenAllRowsAreDeletedAfterTheQuestion)
{
    TABLEBROWSER &window = openPeople();
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    clickCell(grid, 1, name);
    clickCell(grid, 3, name, Qt::ShiftModifier);
    answerNextDialog(QString(), QStringLiteral("DELETE"));
    key(Qt::Key_Delete);
    const QStringList left = {kStoredPeople[0], kStoredPeople[4], kStoredPeople[5]};
    // The delete and the grid's reload run off the interface thread: on a busy machine they can
    // take seconds, so their outcome is awaited rather than looked for after a fixed pause.
    waitFor([&] { return dialogTexts.size() == 1 && shownRows(grid) == left && storedPeople() == left; }, 30000);
    ASSERT_EQ(dialogTexts.size(), 1);
    EXPECT_TRUE(dialogTexts[0].contains(QStringLiteral("Do you want to delete all selected rows?")))
        << dialogTexts[0].toStdString();
    EXPECT_EQ(storedPeople(), left);
    EXPECT_EQ(shownRows(grid), left);

    answerNextDialog(QString(), QStringLiteral("Delete"));
    clickControl(window, deleteAllButton());
    waitFor([&] { return dialogTexts.size() == 2 && grid.listcount() == 0 && storedPeople().isEmpty(); }, 30000);
    ASSERT_EQ(dialogTexts.size(), 2);
    EXPECT_TRUE(dialogTexts[1].contains(QStringLiteral("This will delete all records in this table.")))
        << dialogTexts[1].toStdString();
    EXPECT_EQ(storedPeople(), QStringList());
    EXPECT_EQ(grid.listcount(), 0);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM towns ORDER BY name")),
              QStringList({QStringLiteral("Oslo|700"), QStringLiteral("Rome|2800")}));
    EXPECT_FILE_SOUND(file);
}

// The questions that delete rows keep them on every key but the destructive button's own
// mnemonic: Return and Space press the button that keeps the data, which has the focus.
TEST_F(SearchJourney, OnlyAClickOrTheMnemonicDeletesRowsInTheQuestions)
{
    struct KeyCase {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool deletes;
    };
    const KeyCase keys[] = {{"Return", Qt::Key_Return, {}, false},
                            {"Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
                            {"Space", Qt::Key_Space, {}, false},
                            {"Escape", Qt::Key_Escape, {}, false},
                            {"Alt+D", Qt::Key_D, Qt::AltModifier, true}};
    TABLEBROWSER &window = openPeople();
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    QStringList stored = kStoredPeople;
    for (const bool allRecords : {false, true})
        for (const KeyCase &c : keys) {
            SCOPED_TRACE(std::string(allRecords ? "delete all records, " : "delete selected rows, ") + c.name);
            ui().dialogActions.push_back([&](QDialog *dialog) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, c.key, c.modifiers);
                settle(300);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the question is still open";
                    dialog->close();
                }
            });
            if (allRecords) {
                clickControl(window, deleteAllButton());
            } else {
                // Row 0 chosen anew: a second click on a chosen cell would open it for editing.
                clickCell(grid, 1, name);
                settle(600);
                clickCell(grid, 0, name);
                key(Qt::Key_Delete);
            }
            settle(300);
            ASSERT_TRUE(ui().dialogActions.empty()) << "no question was asked";
            if (c.deletes)
                stored = allRecords ? QStringList() : stored.mid(1);
            EXPECT_EQ(storedPeople(), stored);
            if (stored.isEmpty())
                break;
        }
    EXPECT_FILE_SOUND(file);
}

} // namespace
