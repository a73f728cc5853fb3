// Structure page journeys on tables, indexes and fields: tables renamed, duplicated, created and
// dropped through the table list and its footer; indexes created and dropped through the index
// list's footer and its dialog; fields added, retyped and reordered in the field grid. Each
// change is read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "grid/ColumnClass.h"
#include "structure/createindexmodal.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <sqlite3.h>

namespace {

const QString kShop = QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER);"
                                     "INSERT INTO people VALUES (1, 'Ann', 31), (2, NULL, 7), (3, 'Ann', NULL);"
                                     "CREATE INDEX people_age ON people(age);");

class TableJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QString &table, const QString &script = kShop)
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, script);
        launch({file});
        settle(300);
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        chooseStructureTable(window, table);
        return window;
    }

    // Answers the next name sheet: its proposal replaced by `name`, "Include Table content"
    // ticked when it is offered, then OK.
    void answerNameSheet(const QString &name)
    {
        ui().dialogActions.push_back([name](QDialog *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            if (auto *box = dialog->findChild<QCheckBox *>(); box && box->isVisible() && !box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            pressButton(dialog, QStringLiteral("OK"));
        });
    }

    QStringList tablesInFile() const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
    }

    QString file;
};

TEST_F(TableJourney, RenameDuplicateCreateAndDropATableFromTheTableList)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("people"));
    const QStringList peopleRows = {QStringLiteral("1|Ann|31"), QStringLiteral("2|<null>|7"),
                                    QStringLiteral("3|Ann|<null>")};

    // Renamed in place in the list: rows and index follow the new name.
    platform::Listbox &tables = window.ListBox3();
    doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("people"), 1));
    settle(300);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("staff"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return tablesInFile() == QStringList({QStringLiteral("staff")}); }, 5000))
        << tablesInFile().join(QLatin1Char(',')).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(500);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM staff ORDER BY id")), peopleRows);
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index people_age on staff"), QStringLiteral("table staff on staff")}));
    EXPECT_FILE_SOUND(file);

    // Duplicated with its content: rows, NULLs and an index of its own come along.
    chooseStructureTable(window, QStringLiteral("staff"));
    answerNameSheet(QStringLiteral("folks"));
    click(&window.ControlAs<FooterBarCanvas>(duplicateTableButton()));
    ASSERT_TRUE(waitFor([&] { return tablesInFile().contains(QStringLiteral("folks")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM folks ORDER BY id")), peopleRows);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM staff ORDER BY id")), peopleRows);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                                   "AND tbl_name = 'folks'")),
              QStringList({QStringLiteral("1")}));
    EXPECT_FILE_SOUND(file);

    // A new empty table under a typed name.
    answerNameSheet(QStringLiteral("orders"));
    click(&window.ControlAs<FooterBarCanvas>(addTableButton()));
    ASSERT_TRUE(waitFor([&] { return tablesInFile().contains(QStringLiteral("orders")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM orders")), QStringList({QStringLiteral("0")}));
    EXPECT_FILE_SOUND(file);

    // Dropping the copy is asked first: Cancel keeps it, Okay drops it and nothing else.
    chooseStructureTable(window, QStringLiteral("folks"));
    dialogTexts.clear();
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor([&] { return dialogTexts.size() == 1; })) << "the drop asked nothing";
    settle();
    EXPECT_TRUE(tablesInFile().contains(QStringLiteral("folks")));
    answerNextDialog(QString(), QStringLiteral("Okay"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor([&] { return !tablesInFile().contains(QStringLiteral("folks")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(dialogTexts.size(), 2);
    EXPECT_TRUE(dialogTexts.back().contains(QStringLiteral("Are you sure you want to delete table: folks")))
        << dialogTexts.back().toStdString();
    settle(300);
    EXPECT_EQ(tablesInFile(), QStringList({QStringLiteral("orders"), QStringLiteral("staff")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM staff ORDER BY id")), peopleRows);
    EXPECT_EQ(listRowWithText(tables, QStringLiteral("folks"), 1), -1);
    EXPECT_FILE_SOUND(file);
}

class IndexJourney : public TableJourney {
protected:
    // Answers the index dialog: the field chosen from its popup, duplicates allowed or not,
    // the proposed name kept, then Okay.
    void answerIndexDialog(const QString &field, bool unique)
    {
        ui().dialogActions.push_back([this, field, unique](QDialog *dialog) {
            createindexmodal &shown = createindexmodal::Shared();
            if (unique)
                choosePopupRow(shown.ControlAs<platform::PopupMenu>(indexDuplicatesPopup()),
                               QStringLiteral("Not allowed"));
            choosePopupRow(shown.ControlAs<platform::PopupMenu>(indexFieldPopup()), field);
            settle(100);
            dialogTexts << visibleTexts(dialog).join(QLatin1Char('\n'));
            pressButton(dialog, QStringLiteral("Okay"));
        });
    }

    QStringList indexesInFile() const
    {
        return FileCheck::rows(file,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    }
};

TEST_F(IndexJourney, CreateAndDropAnIndexAndARefusedUniqueIndexLeavesNone)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("people"));
    const QStringList peopleRows = {QStringLiteral("1|Ann|31"), QStringLiteral("2|<null>|7"),
                                    QStringLiteral("3|Ann|<null>")};

    // An index on "id" with duplicates allowed.
    answerIndexDialog(QStringLiteral("id"), false);
    click(&window.ControlAs<FooterBarCanvas>(addIndexButton()));
    ASSERT_TRUE(waitFor([&] { return indexesInFile().size() == 2; }, 5000))
        << indexesInFile().join(QLatin1Char(',')).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(500);
    QString made = indexesInFile().filter(QStringLiteral("id")).value(0);
    ASSERT_FALSE(made.isEmpty()) << indexesInFile().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(FileCheck::createText(file, made).contains(QStringLiteral("(\"id\")")))
        << FileCheck::createText(file, made).toStdString();
    EXPECT_FILE_SOUND(file);

    // Dropped again from the index list.
    platform::Listbox &indexes = window.ControlAs<platform::Listbox>(structureIndexList());
    const int madeRow = listRowWithText(indexes, made, 0);
    ASSERT_GE(madeRow, 0) << made.toStdString();
    clickListRow(indexes, madeRow);
    settle(300);
    click(&window.ControlAs<FooterBarCanvas>(dropIndexButton()));
    ASSERT_TRUE(waitFor([&] { return indexesInFile() == QStringList({QStringLiteral("people_age")}); }, 5000))
        << indexesInFile().join(QLatin1Char(',')).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FILE_SOUND(file);

    // A unique index on "name", which holds "Ann" twice: the database's refusal is shown and no
    // index is left behind.
    ui().messages.clear();
    answerIndexDialog(QStringLiteral("name"), true);
    click(&window.ControlAs<FooterBarCanvas>(addIndexButton()));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000)) << "no message shown";
    settle(500);
    EXPECT_TRUE(ui().messages.join(QLatin1Char('|')).contains(QStringLiteral("UNIQUE constraint failed")))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(indexesInFile(), QStringList({QStringLiteral("people_age")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM people ORDER BY id")), peopleRows);
    EXPECT_FILE_SOUND(file);
}

// A name typed into the create-index window stays when "Not allowed" is chosen after it, and
// the index list shows the indexed columns by their plain names, not as SQL quotes them.
TEST_F(IndexJourney, ATypedIndexNameStaysWhenDuplicatesAreRefusedAndTheListShowsPlainNames)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("people"));
    ui().dialogActions.push_back([](QDialog *dialog) {
        createindexmodal &shown = createindexmodal::Shared();
        choosePopupRow(shown.ControlAs<platform::PopupMenu>(indexFieldPopup()), QStringLiteral("id"));
        auto *name = dialog->findChild<QLineEdit *>();
        ASSERT_NE(name, nullptr);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("people key"));
        choosePopupRow(shown.ControlAs<platform::PopupMenu>(indexDuplicatesPopup()), QStringLiteral("Not allowed"));
        settle(100);
        pressButton(dialog, QStringLiteral("Okay"));
    });
    click(&window.ControlAs<FooterBarCanvas>(addIndexButton()));
    ASSERT_TRUE(waitFor([&] { return indexesInFile().contains(QStringLiteral("people key")); }, 5000))
        << indexesInFile().join(QLatin1Char(',')).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(500);
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("people key")),
              QStringLiteral("CREATE UNIQUE INDEX \"people key\" ON \"people\" (\"id\")"));
    platform::Listbox &indexes = window.ControlAs<platform::Listbox>(structureIndexList());
    const int row = listRowWithText(indexes, QStringLiteral("people key"), 0);
    ASSERT_GE(row, 0);
    EXPECT_EQ(indexes.Cell(row, 1), QStringLiteral("id"));
    EXPECT_EQ(indexes.Cell(listRowWithText(indexes, QStringLiteral("people_age"), 0), 1), QStringLiteral("age"));
    EXPECT_FILE_SOUND(file);
}

// A table duplicated with its content takes its AUTOINCREMENT counter along: the copy never
// gives out an id the source gave out before.
TEST_F(TableJourney, ADuplicateWithContentStartsFromTheSourcesCounter)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("notes"), QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT);"
                                                "INSERT INTO notes (body) VALUES ('a'), ('b'), ('c'), ('d'), ('e');"
                                                "DELETE FROM notes WHERE id > 3;"));
    answerNameSheet(QStringLiteral("notes2"));
    click(&window.ControlAs<FooterBarCanvas>(duplicateTableButton()));
    ASSERT_TRUE(waitFor([&] { return tablesInFile().contains(QStringLiteral("notes2")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name")),
              QStringList({QStringLiteral("notes|5"), QStringLiteral("notes2|5")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, body FROM notes2 ORDER BY id")),
              QStringList({QStringLiteral("1|a"), QStringLiteral("2|b"), QStringLiteral("3|c")}));
    EXPECT_FILE_SOUND(file);
}

// A copy whose rows SQLite refuses only as the copy ends (a deferred foreign key, and rows that
// point nowhere, as a file written with foreign keys off holds them) is taken back whole: the
// user reads SQLite's refusal, the file has no copy, and no transaction is left open holding
// the file's write lock.
TEST_F(TableJourney, ADuplicateRefusedAsItEndsLeavesNoTransactionOpen)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("part"), QStringLiteral("CREATE TABLE maker(id INTEGER PRIMARY KEY);"
                                               "CREATE TABLE part(id INTEGER PRIMARY KEY,"
                                               "  maker_id INTEGER REFERENCES maker(id) DEFERRABLE INITIALLY DEFERRED);"
                                               "INSERT INTO maker VALUES (1);"
                                               "INSERT INTO part VALUES (1, 1), (2, 7);"));
    answerNameSheet(QStringLiteral("part2"));
    click(&window.ControlAs<FooterBarCanvas>(duplicateTableButton()));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("You have an sql error: FOREIGN KEY constraint failed")});
    EXPECT_EQ(tablesInFile(), (QStringList{QStringLiteral("maker"), QStringLiteral("part")}));
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK)
        << "the window holds the file's write lock: " << sqlite3_errmsg(other);
    sqlite3_close(other);
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
}

// A temporary table made on the SQL page under the copy's name neither takes the copy's rows
// nor its index: the file's copy holds both, as a second connection reads it.
TEST_F(TableJourney, ADuplicateGoesToTheFileBesideATemporaryTableOfItsName)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("people"));
    startQuery(window, QStringLiteral("CREATE TEMP TABLE folks(id INTEGER PRIMARY KEY, name TEXT, age INTEGER)"));
    ASSERT_TRUE(waitFor([&] { return window.runningtasks.load() == 0; }, 10000));
    settle(300);
    ui().messages.clear();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    chooseStructureTable(window, QStringLiteral("people"));
    answerNameSheet(QStringLiteral("folks"));
    click(&window.ControlAs<FooterBarCanvas>(duplicateTableButton()));
    ASSERT_TRUE(waitFor([&] { return tablesInFile().contains(QStringLiteral("folks")); }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM folks ORDER BY id")),
              (QStringList{QStringLiteral("1|Ann|31"), QStringLiteral("2|<null>|7"), QStringLiteral("3|Ann|<null>")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                   "tbl_name = 'folks'")),
              QStringList{QStringLiteral("folks_age")});
    EXPECT_FILE_SOUND(file);
}

class FieldJourney : public TableJourney {
protected:
    // The field grid's third row ("age") pressed, moved up over the second ("name") and let go
    // there; waits until the file has the reordered table.
    void dragAgeOntoName(listboxcanvasClass &fields)
    {
        const auto middleOf = [&](int64_t row) { return int(fields.rowtop(row) + fields.defaultrowheight / 2); };
        QTest::mousePress(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(2)));
        for (int y = middleOf(2); y >= middleOf(1); y -= 3) {
            QTest::mouseMove(&fields, QPoint(20, y));
            settle(20);
        }
        QTest::mouseRelease(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(1)));
        ASSERT_TRUE(waitFor(
            [&] { return fieldsInFile(QStringLiteral("people")).value(1).startsWith(QStringLiteral("age|")); }, 5000))
            << fieldsInFile(QStringLiteral("people")).join(QLatin1Char(',')).toStdString() << " / "
            << ui().messages.join(QLatin1Char('|')).toStdString();
        settle(500);
    }

    QStringList fieldsInFile(const QString &table) const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table));
    }
};

TEST_F(FieldJourney, AddAFieldThenChangeAFieldsTypeKeepsEveryRow)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 3);

    // "+" opens a new row with its name cell in edit; Tab opens the type list; Return adds it.
    click(&window.ControlAs<FooterBarCanvas>(QStringLiteral("AddfieldButton")));
    settle(300);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("email"));
    ui().popupChoices.push_back(QStringLiteral("TEXT"));
    key(Qt::Key_Tab);
    settle(300);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return fieldsInFile(QStringLiteral("people")).size() == 4; }, 5000))
        << fieldsInFile(QStringLiteral("people")).join(QLatin1Char(',')).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString() << " / offered "
        << (ui().popupMenus.isEmpty() ? std::string() : ui().popupMenus.back().join(QLatin1Char(',')).toStdString());
    settle(500);
    EXPECT_EQ(fieldsInFile(QStringLiteral("people")).last().toLower(), QStringLiteral("email|text"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31|<null>"), QStringLiteral("2|<null>|7|<null>"),
                           QStringLiteral("3|Ann|<null>|<null>")}));
    EXPECT_FILE_SOUND(file);

    // The type of "age" changed from the grid's type list: the values stay, NULL stays NULL.
    ASSERT_EQ(fields.cell(2, 0), QStringLiteral("age"));
    chooseFieldType(fields, 2, QStringLiteral("TEXT"));
    ASSERT_TRUE(waitFor(
        [&] { return fieldsInFile(QStringLiteral("people")).value(2).toLower() == QStringLiteral("age|text"); }, 5000))
        << fieldsInFile(QStringLiteral("people")).join(QLatin1Char(',')).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(500);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, name, age, email FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31|<null>"), QStringLiteral("2|<null>|7|<null>"),
                           QStringLiteral("3|Ann|<null>|<null>")}));
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index people_age on people"), QStringLiteral("table people on people")}));
    EXPECT_FILE_SOUND(file);
}

TEST_F(FieldJourney, DraggingAFieldRowReordersTheTablesColumnsAndTheirValues)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(2, 0), QStringLiteral("age"));

    // "age" grabbed by its row and let go on the row of "name".
    ASSERT_NO_FATAL_FAILURE(dragAgeOntoName(fields));
    EXPECT_EQ(fieldsInFile(QStringLiteral("people")),
              QStringList({QStringLiteral("id|INTEGER"), QStringLiteral("age|INTEGER"), QStringLiteral("name|TEXT")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|31|Ann"), QStringLiteral("2|7|<null>"), QStringLiteral("3|<null>|Ann")}));
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index people_age on people"), QStringLiteral("table people on people")}));
    EXPECT_FILE_SOUND(file);
}

// However the content page is reloaded after a field reorder (its table still chosen), it shows
// the table as the reorder left it: the columns in the new order over their values, and the
// search row's field popup naming a field of it.
struct ReloadWay {
    const char *label;
    const char *button; // a push button's text, or empty for the footer's Refresh
    bool allRows;       // false: the search row's empty value matches none
};

void PrintTo(const ReloadWay &way, std::ostream *out) { *out << way.label; }

class ReloadAfterReorder : public FieldJourney, public ::testing::WithParamInterface<ReloadWay> {};

TEST_P(ReloadAfterReorder, ShowsTheNewColumnOrderAndASearchField)
{
    file = path(QStringLiteral("shop.sqlite"));
    SqlFixture::run(file, kShop);
    launch({file});
    settle(300);
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    chooseStructureTable(window, QStringLiteral("people"));
    ASSERT_NO_FATAL_FAILURE(dragAgeOntoName(window.Listbox4()));

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(200);
    if (*GetParam().button)
        ASSERT_TRUE(pressButton(&window, QString::fromLatin1(GetParam().button)));
    else
        clickControl(window, refreshQueryButton());
    const QString loaded = GetParam().allRows ? QStringLiteral("Records: 3") : QStringLiteral("Records: 0");
    ASSERT_TRUE(waitFor([&] { return shownStatus(window).startsWith(loaded); })) << shownStatus(window).toStdString();
    settle(200);
    listboxcanvasClass &grid = window.Contentlistbox();
    QStringList headings;
    for (int64_t c = 0; c < grid.columncount; ++c)
        headings << grid.heading[c];
    EXPECT_EQ(headings, QStringList({QStringLiteral("id"), QStringLiteral("age"), QStringLiteral("name")}));
    if (GetParam().allRows) {
        EXPECT_EQ(gridRow(grid, 0), QStringList({QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("Ann")}));
    }
    QComboBox *searchField = window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0).comboBox();
    EXPECT_EQ(searchField->currentText(), QStringLiteral("id"));
    EXPECT_EQ(searchField->count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReloadAfterReorder,
                         ::testing::Values(ReloadWay{"ShowAll", "Show All", true}, ReloadWay{"Search", "Search", false},
                                           ReloadWay{"FooterRefresh", "", true}),
                         [](const ::testing::TestParamInfo<ReloadWay> &info) { return std::string(info.param.label); });

} // namespace
