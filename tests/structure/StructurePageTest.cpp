// The Structure page over real SQLite files: showing a table fills the field grid (types,
// lengths, keys, auto-increment and foreign-key marks), the index list and both counts; the
// index buttons refresh and drop (hostile names stay quoted, failures are reported); the field
// grid's marks and the duplicate command; the splitters' geometry.
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/sqlite/RecordSet.h"
#include "prefs/Prefsmodule.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/StructuralTasks.h"
#include "schema/StructureView.h"

#include <QtTest/QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString kHostileTable = QStringLiteral("it's \"odd\" [t]; DROP TABLE parent");
const QString kHostileIndex = QStringLiteral("ix \"q\"; DROP TABLE parent");

const char *kSchema = R"(
CREATE TABLE parent(id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(255) NOT NULL DEFAULT 'abc',
                    price DECIMAL(10, 2), note);
CREATE TABLE child(id INTEGER PRIMARY KEY, Parent_ID integer REFERENCES parent(id) ON DELETE CASCADE,
                   description TEXT, a, b);
CREATE UNIQUE INDEX child_u ON child(parent_id DESC);
CREATE INDEX "child two" ON child(a, b);
CREATE TABLE pair(x INTEGER, y INTEGER, PRIMARY KEY(x, y));
CREATE TABLE "it's ""odd"" [t]; DROP TABLE parent"(k INTEGER PRIMARY KEY, p REFERENCES parent(id));
CREATE INDEX "ix ""q""; DROP TABLE parent" ON "it's ""odd"" [t]; DROP TABLE parent"(p);
)";

class StructurePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::dontding = false;
        path = temp.path(QStringLiteral("structure.sqlite"));
        SqlFixture::run(path, QString::fromLatin1(kSchema));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->ShowPage(3);
    }

    // Chooses `table` in the table list as a click would (the list's Change shows it).
    void choose(const QString &table)
    {
        platform::Listbox &tables = window->ListBox3();
        for (int row = 0; row < tables.ListCount(); ++row) {
            if (tables.Cell(row, 1) == table) {
                tables.setListIndex(row);
                return;
            }
        }
        FAIL() << "no table " << table.toStdString();
    }

    QStringList gridRow(int64_t row)
    {
        QStringList cells;
        for (int64_t column = 0; column <= 8; ++column)
            cells << window->Listbox4().cell(row, column);
        return cells;
    }
    QStringList indexRow(int row)
    {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Cell(row, column);
        return cells;
    }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(StructurePage, ShowsFieldsKeysAndDefaults)
{
    choose(QStringLiteral("parent"));
    listboxcanvasClass &grid = window->Listbox4();
    ASSERT_EQ(grid.listcount(), 4);
    EXPECT_EQ(grid.title, QStringLiteral("parent"));
    //                 Field    Type   Length Not Null Default FK Prim A_INC spare
    EXPECT_EQ(gridRow(0), (QStringList{"id", "INTEGER", "", "0", "", "", "1", "1", ""}));
    EXPECT_EQ(gridRow(1), (QStringList{"name", "VARCHAR", "255", "1", "'abc'", "", "0", "0", ""}));
    EXPECT_EQ(gridRow(2), (QStringList{"price", "DECIMAL", "10, 2", "0", "", "", "0", "0", ""}));
    EXPECT_EQ(gridRow(3), (QStringList{"note", "", "", "0", "", "", "0", "0", ""}));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text(), QStringLiteral("FIELDS (4)"));
    // The row id is no index: a table without indexes lists none.
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 0);
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText15")).Text(), QStringLiteral("INDEXES (0)"));
    EXPECT_FALSE(grid.tableisbeingloaded);
    EXPECT_EQ(grid.editrow, -1);
    saveScreenshot(window.get(), QStringLiteral("structure_page_parent"));
}

TEST_F(StructurePage, ShowsForeignKeysAndIndexes)
{
    choose(QStringLiteral("child"));
    listboxcanvasClass &grid = window->Listbox4();
    ASSERT_EQ(grid.listcount(), 5);
    EXPECT_EQ(gridRow(0)[7], QStringLiteral("-1")); // INTEGER PRIMARY KEY without AUTOINCREMENT
    EXPECT_EQ(gridRow(1)[5], QStringLiteral("1"));  // the FK's from-column written parent_id matches Parent_ID
    EXPECT_EQ(gridRow(1)[8], QStringLiteral("References parent.id\rON UPDATE: NO ACTION\rON DELETE: CASCADE"));
    EXPECT_EQ(gridRow(2)[5], QString());
    platform::Listbox &indexes = window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5"));
    ASSERT_EQ(indexes.ListCount(), 2);
    QList<QStringList> rows{indexRow(0), indexRow(1)};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0], (QStringList{"child two", "a, b", "Asc", "No"}));
    EXPECT_EQ(rows[1], (QStringList{"child_u", "parent_id DESC", "Desc", "Yes"}));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText15")).Text(), QStringLiteral("INDEXES (2)"));
    saveScreenshot(window.get(), QStringLiteral("structure_page_child"));
}

TEST_F(StructurePage, CompositeKeyClearsAutoincrement)
{
    StructureView::of(*window).showtable(QStringLiteral("pair"));
    listboxcanvasClass &grid = window->Listbox4();
    ASSERT_EQ(grid.listcount(), 2);
    EXPECT_EQ(grid.title, QStringLiteral("pair"));
    EXPECT_EQ(gridRow(0)[6], QStringLiteral("1"));
    EXPECT_EQ(gridRow(1)[6], QStringLiteral("1"));
    EXPECT_EQ(gridRow(0)[7], QStringLiteral("0"));
    EXPECT_EQ(gridRow(1)[7], QStringLiteral("0"));
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(),
              0); // the key's own index has no CREATE text

    // An empty name and a name that is no table leave the labels and the index list alone.
    StructureView::of(*window).showtable(QString());
    EXPECT_EQ(grid.listcount(), 2);
    StructureView::of(*window).showtable(QStringLiteral("no such table"));
    EXPECT_EQ(grid.listcount(), 0);
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text(), QStringLiteral("FIELDS (2)"));
    EXPECT_FALSE(grid.tableisbeingloaded);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(StructurePage, HostileNamesAreShownAndDroppedSafely)
{
    // Each statement takes effect by itself, so the file shows the drop at once (a drop under
    // manual commit stays in the window's transaction: DropWithoutAutocommitOpensATransaction).
    window->mySuperDb->setAUTOCOMMIT(true);
    choose(kHostileTable);
    ASSERT_EQ(window->Listbox4().listcount(), 2);
    EXPECT_EQ(gridRow(1)[5], QStringLiteral("1"));
    EXPECT_TRUE(gridRow(1)[8].startsWith(QStringLiteral("References parent.id")));
    // An INTEGER PRIMARY KEY and one index: exactly that index is listed.
    platform::Listbox &indexes = window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5"));
    ASSERT_EQ(indexes.ListCount(), 1);
    EXPECT_EQ(indexRow(0), (QStringList{kHostileIndex, "p", "Asc", "No"}));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText15")).Text(), QStringLiteral("INDEXES (1)"));

    indexes.setListIndex(0);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas241")).push();
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                     "tbl_name LIKE 'it''s%'")),
              QStringLiteral("0"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'parent'")),
              QStringLiteral("1"));
    EXPECT_EQ(indexes.ListCount(), 0);
    EXPECT_EQ(ScriptedUI::instance().sounds.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(StructurePage, DropNeedsASelectedIndexAndReportsFailure)
{
    choose(QStringLiteral("child"));
    platform::Listbox &indexes = window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5"));
    // No index selected: nothing is dropped, nothing is reported.
    indexes.setListIndex(-1);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas241")).push();
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(indexes.ListCount(), 2);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE tbl_name = 'child' AND "
                                                     "type = 'index'")),
              QStringLiteral("2"));

    // An index SQLite keeps for a constraint cannot be dropped: the database's message is shown.
    SqlFixture::run(path, QStringLiteral("CREATE TABLE u(v UNIQUE)"));
    indexes.setRowTag(0, QStringLiteral("sqlite_autoindex_u_1")); // the name the drop sends
    indexes.setListIndex(0);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas241")).push();
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(
        ScriptedUI::instance().messages[0].startsWith(QStringLiteral("You have an sql error: index associated")))
        << ScriptedUI::instance().messages[0].toStdString();
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
    EXPECT_EQ(indexes.RowTag(0).toString(), QStringLiteral("sqlite_autoindex_u_1")); // not refreshed
}

TEST_F(StructurePage, DropWithoutAutocommitOpensATransaction)
{
    window->mySuperDb->setAUTOCOMMIT(false);
    choose(QStringLiteral("child"));
    platform::Listbox &indexes = window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5"));
    const int row = indexes.Cell(0, 0) == QLatin1String("child_u") ? 0 : 1;
    indexes.setListIndex(row);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas241")).push();
    EXPECT_TRUE(window->INTRANSACTION());
    EXPECT_EQ(indexes.ListCount(), 1);
    // Another connection still sees the index until the transaction is committed.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'child_u'")),
              QStringLiteral("1"));
}

TEST_F(StructurePage, RefreshNeedsASelectedTable)
{
    window->ListBox3().setListIndex(-1);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas121")).push();
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Please select a table.")});
}

TEST_F(StructurePage, CheckBoxesKeepTheRowConsistent)
{
    choose(QStringLiteral("parent"));
    listboxcanvasClass &grid = window->Listbox4();
    // A second auto-increment field is refused.
    grid.setcell(2, 7, QStringLiteral("1"));
    grid.CheckboxChanged(grid, 2, 7, 1);
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QStringLiteral("You can only have one auto-increment field on a table.")});
    EXPECT_EQ(grid.cell(2, 7), QStringLiteral("0"));
    EXPECT_FALSE(grid.recordwasedited);

    // Not Null on a field without a default gives it its type's default.
    grid.setcell(3, 1, QStringLiteral("Timestamp"));
    grid.setcell(3, 3, QStringLiteral("1"));
    grid.CheckboxChanged(grid, 3, 3, 1);
    EXPECT_EQ(grid.cell(3, 4), QStringLiteral("CURRENT_TIMESTAMP"));
    EXPECT_TRUE(grid.recordwasedited);

    // Unticking Prim clears the auto-increment mark.
    grid.setcell(0, 6, QStringLiteral("0"));
    grid.CheckboxChanged(grid, 0, 6, 0);
    EXPECT_EQ(grid.cell(0, 7), QStringLiteral("0"));

    // A date type resets the key mark and keeps the field's default.
    grid.PopupChanged(grid, 1, 1, QStringLiteral("Date"));
    EXPECT_EQ(grid.cell(1, 4), QStringLiteral("'abc'"));
    EXPECT_EQ(grid.editcolumn, 2);
}

TEST_F(StructurePage, DuplicateAppendsAPendingCopy)
{
    choose(QStringLiteral("parent"));
    listboxcanvasClass &grid = window->Listbox4();
    grid.listindex(0);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("DupFieldButton")).push();
    ASSERT_EQ(grid.listcount(), 5);
    EXPECT_EQ(gridRow(4), (QStringList{"idCopy", "INTEGER", "", "0", "", "", "0", "0", ""}));
    EXPECT_TRUE(StructuralTasks::of(*window).structaddingrow);
    EXPECT_TRUE(grid.recordwasedited);
    EXPECT_EQ(grid.editrow, 4);
    EXPECT_EQ(grid.listindex(), 4);
    EXPECT_FALSE(grid.tableisbeingloaded);
    saveScreenshot(window.get(), QStringLiteral("structure_page_duplicate"));

    // With a row pending a second copy is refused.
    window->ControlAs<FooterBarCanvas>(QStringLiteral("DupFieldButton")).push();
    EXPECT_EQ(grid.listcount(), 5);
}

// A rollback shows the chosen table as the file has it again, on this page and behind the Query
// page (whose statements may have changed it): no field the rollback took back stays listed.
TEST_F(StructurePage, RollbackShowsTheTableAsTheFileHasItAgain)
{
    for (int page : {3, 2}) {
        SCOPED_TRACE(page);
        window->ShowPage(3);
        choose(QStringLiteral("parent"));
        ASSERT_EQ(window->Listbox4().listcount(), 4);
        window->mySuperDb->setAUTOCOMMIT(false);
        window->mySuperDb->SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
        window->setINTRANSACTION(true);
        window->mySuperDb->SQLExecute(QStringLiteral("ALTER TABLE parent ADD COLUMN extra"));
        StructureView::of(*window).showtable(QStringLiteral("parent"));
        ASSERT_EQ(window->Listbox4().listcount(), 5);

        window->ShowPage(page);
        window->HandleMenuItem(QStringLiteral("EditROLLBACKTRANSACTION"));
        EXPECT_FALSE(window->INTRANSACTION());
        EXPECT_EQ(window->Listbox4().listcount(), 4);
        EXPECT_EQ(window->Listbox4().title, QStringLiteral("parent"));
    }
}

TEST_F(StructurePage, SplittersReLayThePage)
{
    ASSERT_EQ(window->Width(), 1070);
    ASSERT_EQ(window->Height(), 710);
    FooterBarCanvas &vertical = window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas581"));
    vertical.setLeft(209);
    vertical.movedthesplitter(0);
    EXPECT_EQ(window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas191")).Left(), 177);
    EXPECT_EQ(window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas171")).Left(), 113);
    EXPECT_EQ(window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas582")).Width(), 82);
    EXPECT_EQ(window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas59")).Left(), 256);
    EXPECT_EQ(window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas59")).Width(), 729);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Left(), 223);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Width(), 848);
    EXPECT_EQ(window->ControlAs<FooterBarCanvas>(QStringLiteral("structuresplitter1")).Width(), 719);
    EXPECT_EQ(window->Listbox4().Left(), 223);
    EXPECT_EQ(window->Listbox4().Width(), 831);

    FooterBarCanvas &horizontal = window->ControlAs<FooterBarCanvas>(QStringLiteral("structuresplitter1"));
    horizontal.setTop(561);
    horizontal.movedthesplitter(0);
    EXPECT_FALSE(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Visible());
    EXPECT_FALSE(window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas121")).Enabled());
    horizontal.setTop(516);
    horizontal.movedthesplitter(0);
    EXPECT_TRUE(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Visible());
    EXPECT_EQ(window->Listbox4().Height(), 476);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Top(), 575);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).Height(), 91);
}

} // namespace
