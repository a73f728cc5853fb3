// Tables whose names look quoted ("victim" with its double quotes, [victim], `victim`) or
// half-bracketed ([x) beside a real table victim: every page and dialog must work on the table
// the user chose, never on the one a stripped name would point to. The file is checked from a
// second connection.
#include "controls/FooterBarCanvas.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/text/SqlText.h"
#include "support/QStringPrinting.h"
#include "support/WindowOnFile.h"
#include "triggers/CreateForeignKey.h"
#include "triggers/CreateTrigger.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace {

// Runs four tests once for each name in kNames, against a file where the oddly named tables stand
// beside plain victim and x. The tables differ in columns (a and b, against secret and note, or
// other) and in row contents, so working on the wrong one shows up in the headings, cells or
// counts. The tests drive the window inherited from WindowOnFile, and queue dialog answers in
// ScriptedUI before the push that opens the dialog. The order of kNames matters, because the
// suite's labels at the end go by index.
const QStringList kNames{QStringLiteral("\"victim\""), QStringLiteral("[victim]"), QStringLiteral("`victim`"),
                         QStringLiteral("[x")};

// Creates all four odd tables in each run, not just the one under test. Victim starts with one row
// and x with none, which the row counts rely on.
QString schema()
{
    QString sql = QStringLiteral("CREATE TABLE victim(secret INTEGER PRIMARY KEY, note TEXT);"
                                 "INSERT INTO victim VALUES (7, 'victim row');"
                                 "CREATE TABLE x(other);");
    // The two-argument arg() fills both places in one pass, so text inside a name is not taken for
    // a placeholder. For [x the row is 1 and 'row of [x'.
    for (const QString &name : kNames)
        sql += QStringLiteral("CREATE TABLE %1(a INTEGER PRIMARY KEY, b TEXT); INSERT INTO %1 VALUES (1, %2);")
                   .arg(platform::quoteIdentifier(name), platform::quoteLiteral(QStringLiteral("row of ") + name));
    return sql;
}

QStringList popupItems(platform::PopupMenu &popup)
{
    QStringList items;
    for (int i = 0; i < popup.ListCount(); ++i)
        items << popup.List(i);
    return items;
}

// Gives -1 when no entry equals the text exactly, so a popup listing victim does not match
// "victim" in its quotes.
int popupRow(platform::PopupMenu &popup, const QString &text) { return int(popupItems(popup).indexOf(text)); }

} // namespace

class SchemaNamesTakenAsTheyAre : public WindowOnFile, public ::testing::WithParamInterface<QString> {
protected:
    // Runs even after a failed ASSERT, so the static developer flag cannot leak from the test that
    // sets it into the next one.
    void TearDown() override
    {
        Module1::developermode = false;
        WindowOnFile::TearDown();
    }
    QString name() const { return GetParam(); }
    QString count(const QString &table)
    {
        // Quoting the identifier keeps the brackets or quotes as part of the name; unquoted,
        // SQLite would read [victim] as victim and count the wrong table.
        return SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM ") + platform::quoteIdentifier(table));
    }
};

TEST_P(SchemaNamesTakenAsTheyAre, ContentPageShowsTheChosenTablesColumnsAndCells)
{
    ASSERT_TRUE(openOn(schema(), name()));
    QStringList headings;
    for (int64_t c = 0; c < grid().columncount; ++c)
        headings << grid().heading[c];
    EXPECT_EQ(headings, (QStringList{"a", "b"}));
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_EQ(grid().cell(0, column("b")), QStringLiteral("row of ") + name());
}

TEST_P(SchemaNamesTakenAsTheyAre, StructurePageListsTheChosenTablesFields)
{
    ASSERT_TRUE(openOn(schema()));
    window->ShowPage(3);
    platform::Listbox &tables = window->ListBox3();
    // Compares column 1 with the whole name. If no row matches, row ends equal to ListCount and
    // the ASSERT stops the test before anything is selected.
    int row = 0;
    while (row < tables.ListCount() && tables.Cell(row, 1) != name())
        ++row;
    ASSERT_LT(row, tables.ListCount());
    tables.setListIndex(row);
    listboxcanvasClass &fields = window->Listbox4();
    ASSERT_EQ(fields.listcount(), 2);
    EXPECT_EQ(fields.cell(0, 0), QStringLiteral("a"));
    EXPECT_EQ(fields.cell(1, 0), QStringLiteral("b"));
}

TEST_P(SchemaNamesTakenAsTheyAre, TestRowsGoIntoTheChosenTable)
{
    Module1::developermode = true;
    ASSERT_TRUE(openOn(schema(), name()));
    window->mySuperDb->setAUTOCOMMIT(true);
    // The 10,000 rows in one transaction: each in its own waits for the disk, which costs a busy
    // machine a minute and tells nothing more of the table they go into.
    window->mySuperDb->SQLExecute(QStringLiteral("BEGIN"));
    ASSERT_TRUE(window->PushButton7().Visible());
    QTest::mouseClick(window->PushButton7().button(), Qt::LeftButton);
    // Must come before the counts: another connection does not see rows of an open transaction.
    window->mySuperDb->SQLExecute(QStringLiteral("COMMIT"));
    ASSERT_EQ(window->mySuperDb->errorcode(), 0) << window->mySuperDb->errormessage().toStdString();
    // The one row from schema() plus the 10,000 added by the click. Plain victim must still hold 1
    // row and x none.
    EXPECT_EQ(count(name()), QStringLiteral("10001"));
    EXPECT_EQ(count(QStringLiteral("victim")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_P(SchemaNamesTakenAsTheyAre, TriggerAndForeignKeyEditorsOfferTheChosenTablesFields)
{
    ASSERT_TRUE(openOn(schema()));
    window->TabPanel1().setValue(4);
    QStringList triggerFields, keyFields, allFields;
    ScriptedUI::instance().popupChoices.push_back(QStringLiteral("Trigger"));
    // The lambda fills the lists by reference, so they must outlive the push and are compared
    // after it. The cast to a reference throws if another kind of dialog opens.
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &editor = dynamic_cast<CreateTrigger &>(*dialog);
        editor.PopupMenu1().setListIndex(popupRow(editor.PopupMenu1(), name()));
        for (int row = 0; row < editor.Listbox1().ListCount(); ++row)
            triggerFields << editor.Listbox1().Cell(row, 1);
        dialog->reject();
    });
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas371")).push();
    ScriptedUI::instance().popupChoices.push_back(QStringLiteral("Foreign Key"));
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &editor = dynamic_cast<CreateForeignKey &>(*dialog);
        editor.PopupMenu1().setListIndex(popupRow(editor.PopupMenu1(), name()));
        // Column a is the chosen table's primary key and the one field expected here, while
        // PopupMenu5 should offer both a and b. A stripped name would bring up secret and note
        // instead.
        keyFields = popupItems(editor.PopupMenu2());
        editor.PopupMenu4().setListIndex(popupRow(editor.PopupMenu4(), name()));
        allFields = popupItems(editor.PopupMenu5());
        dialog->reject();
    });
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas371")).push();
    EXPECT_EQ(triggerFields, (QStringList{"a", "b"}));
    EXPECT_EQ(keyFields, QStringList{"a"});
    EXPECT_EQ(allFields, (QStringList{"a", "b"}));
}

// Test names may hold only letters, digits and underscores, so the table names themselves cannot
// serve. The labels follow positions in kNames: reordering that list means changing the indexes
// here.
INSTANTIATE_TEST_SUITE_P(Names, SchemaNamesTakenAsTheyAre, ::testing::ValuesIn(kNames), [](const auto &info) {
    return std::string(info.index == 3   ? "HalfBracketed"
                       : info.index == 0 ? "DoubleQuoted"
                       : info.index == 1 ? "Bracketed"
                                         : "Backquoted");
});
