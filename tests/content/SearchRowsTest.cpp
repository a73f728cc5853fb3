// The search rows and load commands in a real main window over a real SQLite file, driven by
// clicks: adding and removing rows moves the controls below them, the AND/OR toggle switches
// every row, the operator enables the value field, and Search, Show All, Get and the paging
// arrows load the rows they should.
#include "contentrows/ContentLoadState.h"
#include "content/ContentPage.h"
#include "journeys/ControlRoles.h"
#include "controls/conjunctioncanvas.h"
#include "controls/GreenCheckbox.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UpDownArrows.h"
#include "prefs/Prefsmodule.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace {

// Opens a window on a fresh five-row table for each test and works its search rows through mouse
// clicks and control values. Row controls are looked up by role and row number at each use,
// because adding and removing rows changes which controls a number stands for. setRow fills a row,
// pressAndLoad presses a load button, waits for that load to finish and returns the names now in
// the grid. A table must be chosen first, as the tests check that adding a row or searching
// without one does nothing.
class SearchRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted UI and the preferences outlive a test, so they are set back here; otherwise
        // messages or limits from an earlier test would reach this one. The 500 is the count that
        // the arrows are later expected to put into an emptied count box.
        ScriptedUI::instance().reset();
        Prefsmodule::loadrecsimmediately = false;
        Prefsmodule::limitqueryresult = false;
        Prefsmodule::querylimit = 500;
        path = temp.path(QStringLiteral("search.sqlite"));
        // The rows are told apart by what the tests need: two cities equal to Paris, one value
        // with a literal percent sign, and names in insertion order, which the paging results
        // follow.
        SqlFixture::run(
            path,
            QStringLiteral("CREATE TABLE people (name TEXT, city TEXT, age INTEGER);"
                           "INSERT INTO people VALUES ('ann', 'Paris', 30), ('bob', 'Rome', 41), ('cy', 'Paris', 52),"
                           "('di', '50% off', 19), ('ed', 'Oslo', NULL);"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->ShowPage(0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Runs even when SetUp stopped at a failed ASSERT, hence the checks for a missing window
        // or database. Closing here comes before the members are destroyed.
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    // Picks the entry by its exact text; if the table is not listed, the chooser stays at index 0.
    void chooseTable(const QString &table)
    {
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.setListIndex(0); // the opening may already point at the table: choose it anew
        for (int i = 0; i < chooser.ListCount(); ++i)
            if (chooser.List(i) == table)
                chooser.setListIndex(i);
    }
    // A search row's members by their role, as their classes; null when the row has none.
    template <class T> T *member(const QString &role, int row) const
    {
        return dynamic_cast<T *>(window->FindControl(role, row));
    }
    platform::Canvas *addRowButton(int row) const
    {
        return member<platform::Canvas>(ControlRoles::addSearchRowButton(), row);
    }
    platform::Canvas *deleteRowButton(int row) const
    {
        return member<platform::Canvas>(ControlRoles::deleteSearchRowButton(), row);
    }
    platform::PopupMenu *fieldPopup(int row) const
    {
        return member<platform::PopupMenu>(ControlRoles::searchFieldPopup(), row);
    }
    platform::PopupMenu *operatorPopup(int row) const
    {
        return member<platform::PopupMenu>(ControlRoles::searchOperatorPopup(), row);
    }
    conjunctioncanvas *toggle(int row) const
    {
        return member<conjunctioncanvas>(ControlRoles::searchConjunctionToggle(), row);
    }
    platform::TextField *valueField(int row) const
    {
        return member<platform::TextField>(ControlRoles::searchValueField(), row);
    }
    // Needs a widget that exists, so tests assert the number of rows before they click or read
    // controls of a newly added one.
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    int top(const char *name) { return window->FindControl(QLatin1String(name))->Top(); }
    // Sets the field, then the operator, then the value, so the text goes in after the operator
    // has enabled or disabled the value field. A field or operator that is not listed leaves its
    // popup as it was. The row must already exist.
    void setRow(int row, const QString &field, const QString &op, const QString &value)
    {
        auto select = [](platform::PopupMenu &popup, const QString &text) {
            for (int i = 0; i < popup.ListCount(); ++i)
                if (popup.List(i) == text)
                    popup.setListIndex(i);
        };
        select(*fieldPopup(row), field);
        select(*operatorPopup(row), op);
        valueField(row)->setText(value);
    }
    // Presses a load button and waits for the rows; the name of each row.
    QStringList pressAndLoad(const char *button)
    {
        // Cleared before the click, so that a timer found afterwards belongs to this press and not
        // to an earlier load.
        ContentLoadState::of(*window).CLTaskTimer.reset();
        click(window->ControlAs<platform::PushButton>(QLatin1String(button)).button());
        // A marker of its own keeps "nothing was started" apart from an empty list, which means a
        // load that found no rows.
        if (!ContentLoadState::of(*window).CLTaskTimer)
            return {QStringLiteral("<no load>")};
        // The copy keeps the wait on this load's timer, whatever the shared state points to later.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; after ten
        // seconds without an end the test is marked failed and the grid is read as it stands.
        const auto timer = ContentLoadState::of(*window).CLTaskTimer;
        EXPECT_TRUE(QTest::qWaitFor([&] { return timer->finished; }, 10000));
        QStringList names;
        listboxcanvasClass &grid = window->Contentlistbox();
        int64_t nameColumn = 0;
        // Finds the column by its heading rather than by a fixed position.
        while (nameColumn < grid.columncount && grid.heading[nameColumn] != QLatin1String("name"))
            ++nameColumn;
        for (int64_t row = 0; row < grid.listcount(); ++row)
            names << grid.cell(row, nameColumn);
        return names;
    }

    // Members are destroyed in reverse order, so the window goes before the temporary directory
    // that holds its file.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(SearchRows, AddingAndRemovingRowsMovesTheControlsBelow)
{
    // No table chosen: the add button refuses.
    click(addRowButton(0));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList({"Please select a table first."}));
    EXPECT_EQ(ContentPage::of(*window).parameterub, 0);

    chooseTable(QStringLiteral("people"));
    setRow(0, QStringLiteral("city"), QStringLiteral("contains"), QStringLiteral("x"));
    // Taken after the table is chosen and before any row is added; the moves below are measured
    // from these, and the last removal must bring the controls back to them.
    const int orderTop = top("ORDERLabel"), boxTop = top("RoundRectangle1"), gridTop = top("Contentlistbox");
    const int gridBottom = gridTop + window->Contentlistbox().Height();
    const int row0 = fieldPopup(0)->Top();

    click(addRowButton(0));
    ASSERT_EQ(ContentPage::of(*window).parameterub, 1);
    // Rows are 23 apart, and the value field sits one higher than the popup, hence 22 for the same
    // row.
    EXPECT_EQ(fieldPopup(1)->Top(), row0 + 23);
    EXPECT_EQ(valueField(1)->Top(), row0 + 22);
    // A new row starts without a field but with the same field list, and takes over the operator
    // of the row above, here contains.
    EXPECT_EQ(fieldPopup(1)->ListIndex(), -1);
    EXPECT_EQ(fieldPopup(1)->ListCount(), fieldPopup(0)->ListCount());
    EXPECT_EQ(operatorPopup(1)->Text(), QStringLiteral("contains"));
    EXPECT_TRUE(toggle(1)->Visible());
    EXPECT_EQ(toggle(1)->text, QStringLiteral("AND"));
    EXPECT_EQ(top("ORDERLabel"), orderTop + 23);
    EXPECT_EQ(top("RoundRectangle1"), boxTop + 23);
    EXPECT_EQ(top("EditField3"), 83 + 23);
    EXPECT_EQ(top("Contentlistbox"), gridTop + 23);
    // The grid moves down by 23 and loses the same height, so its bottom edge stays where it was.
    EXPECT_EQ(top("Contentlistbox") + window->Contentlistbox().Height(), gridBottom);
    // The add button is still found under row 0 but moves down to stand level with the last row.
    EXPECT_EQ(addRowButton(0)->Top(), row0 + 23);

    // The toggle of row 1 switches every row; a new row takes its word.
    click(toggle(1));
    click(addRowButton(0));
    click(addRowButton(0));
    ASSERT_EQ(ContentPage::of(*window).parameterub, 3);
    EXPECT_EQ(toggle(3)->text, QStringLiteral("OR"));
    click(toggle(1));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(toggle(row)->text, QStringLiteral("AND")) << row;
    click(toggle(2)); // only row 1's toggle switches
    EXPECT_EQ(toggle(2)->text, QStringLiteral("AND"));
    saveScreenshot(window.get(), QStringLiteral("content_search_rows"));

    // Removing row 2: row 3 moves up and keeps its values.
    setRow(3, QStringLiteral("age"), QStringLiteral(">"), QStringLiteral("40"));
    click(deleteRowButton(2));
    ASSERT_EQ(ContentPage::of(*window).parameterub, 2);
    EXPECT_EQ(fieldPopup(2)->Text(), QStringLiteral("age"));
    EXPECT_EQ(valueField(2)->Text(), QStringLiteral("40"));
    EXPECT_EQ(fieldPopup(2)->Top(), row0 + 46);
    // Goes from the last row to the first, because removing a row renumbers those after it.
    click(deleteRowButton(2));
    click(deleteRowButton(1));
    EXPECT_EQ(ContentPage::of(*window).parameterub, 0);
    EXPECT_EQ(top("ORDERLabel"), orderTop);
    EXPECT_EQ(top("Contentlistbox"), gridTop);
    EXPECT_EQ(top("Contentlistbox") + window->Contentlistbox().Height(), gridBottom);

    // Row 0's remove button clears it and moves nothing.
    click(deleteRowButton(0));
    EXPECT_EQ(fieldPopup(0)->ListIndex(), -1);
    EXPECT_EQ(operatorPopup(0)->Text(), QStringLiteral("="));
    EXPECT_EQ(valueField(0)->Text(), QString());
    EXPECT_EQ(top("ORDERLabel"), orderTop);
}

TEST_F(SearchRows, OperatorAndTypingSetTheValueFieldAndDefaultButton)
{
    chooseTable(QStringLiteral("people"));
    // "is empty" disables the value field but must leave its text alone; ISNULL is expected to
    // leave the field enabled.
    setRow(0, QStringLiteral("city"), QStringLiteral("is empty"), QStringLiteral("kept"));
    EXPECT_FALSE(valueField(0)->Enabled());
    EXPECT_EQ(valueField(0)->Text(), QStringLiteral("kept"));
    setRow(0, QStringLiteral("city"), QStringLiteral("ISNULL"), QStringLiteral("kept"));
    EXPECT_TRUE(valueField(0)->Enabled());
    // Gives the default to Show All first, so the change can be seen: emptying the field leaves it
    // there, and typing a first letter hands it to Search.
    window->PushButton3().setDefault(true);
    valueField(0)->setText(QString());
    EXPECT_TRUE(window->PushButton3().Default());
    valueField(0)->setText(QStringLiteral("P"));
    EXPECT_TRUE(window->PushButton1().Default());
    EXPECT_FALSE(window->PushButton3().Default());
}

TEST_F(SearchRows, SearchShowAllAndGetLoadTheirRows)
{
    // Without a table chosen nothing loads.
    EXPECT_EQ(pressAndLoad("PushButton1"), QStringList({"<no load>"}));

    chooseTable(QStringLiteral("people"));
    setRow(0, QStringLiteral("city"), QStringLiteral("="), QStringLiteral("Paris"));
    // Read before the search, to compare with the box after it.
    const QString openedCount = window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).Text();
    EXPECT_EQ(pressAndLoad("PushButton1"), QStringList({"ann", "cy"}));
    EXPECT_EQ(window->Contentlistbox().lastwhere, QStringLiteral(" where city = 'Paris'"));
    // The search leaves the row-limit box as it stood.
    EXPECT_EQ(window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).Text(), openedCount);

    // A further row joined by OR; a pattern value is taken literally.
    click(addRowButton(0));
    // The new row starts with AND, under which no row could match, as no city both equals Paris
    // and starts with 50%. With OR, di joins ann and cy.
    click(toggle(1));
    setRow(1, QStringLiteral("city"), QStringLiteral("starts with"), QStringLiteral("50%"));
    EXPECT_EQ(pressAndLoad("PushButton1"), QStringList({"ann", "cy", "di"}));

    // Get: a page of the search's rows, or of all rows without the check mark.
    auto &count = window->ControlAs<platform::TextField>(QStringLiteral("EditField3"));
    auto &start = window->ControlAs<platform::TextField>(QStringLiteral("EditField4"));
    count.setText(QString());
    EXPECT_EQ(pressAndLoad("PushButton6"), QStringList({"<no load>"}));
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("You must specify a row count for this query."));
    count.setText(QStringLiteral("2"));
    start.setText(QStringLiteral("1"));
    // The start row counts from 0: of the search's ann, cy, di, start 1 skips ann and count 2
    // takes cy and di.
    EXPECT_EQ(pressAndLoad("PushButton6"), QStringList({"cy", "di"}));
    // The two blanks after OR are right: a LIKE condition begins with a blank of its own.
    EXPECT_EQ(window->Contentlistbox().lastwhere,
              QStringLiteral(" where city = 'Paris' OR  city LIKE '50\\%%' ESCAPE '\\'"));
    // Without the check mark the same start and count apply to the whole table: ann is skipped,
    // bob and cy are taken.
    window->ControlAs<GreenCheckbox>(QStringLiteral("LimitRowsCheckmark")).Value(false);
    EXPECT_EQ(pressAndLoad("PushButton6"), QStringList({"bob", "cy"}));

    // The arrows page through the start row; nothing goes below 0.
    auto &arrows = window->ControlAs<platform::UpDownArrows>(QStringLiteral("UpDownArrows1"));
    // An arrow moves the start by the count: 1 + 2 = 3 going up, then 3 - 2 = 1 going down. The
    // second click down would give -1, so the start stays at 1 instead of dropping to 0.
    click(arrows.upButton());
    EXPECT_EQ(start.Text(), QStringLiteral("3"));
    EXPECT_EQ(ContentPage::of(*window).limitrowstart, 3);
    click(arrows.downButton());
    click(arrows.downButton());
    EXPECT_EQ(start.Text(), QStringLiteral("1"));
    // With the count box empty, the arrow fills in the limit of 500 set in SetUp and puts the
    // start at 0 instead of moving by a page.
    count.setText(QString());
    click(arrows.upButton());
    EXPECT_EQ(count.Text(), QStringLiteral("500"));
    EXPECT_EQ(start.Text(), QStringLiteral("0"));

    // Show All forgets the search and keeps the row-limit box.
    EXPECT_EQ(pressAndLoad("PushButton3"), QStringList({"ann", "bob", "cy", "di", "ed"}));
    EXPECT_EQ(window->Contentlistbox().lastwhere, QString());
    EXPECT_EQ(count.Text(), QStringLiteral("500"));
    EXPECT_EQ(start.Text(), QStringLiteral("0"));
}
} // namespace
