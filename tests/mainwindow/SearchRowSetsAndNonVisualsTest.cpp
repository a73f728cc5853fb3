// The search-row control sets (further members from row 0's design state, contiguous indexes
// when members close) and the weak window link of the non-visual controls.
#include "controls/conjunctioncanvas.h"
#include "journeys/ControlRoles.h"
#include "mainwindow/NonVisualControl.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "platform/system/Timer.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {
// A search row's members by their role, as their classes; null when the row has none.
template <class T> T *member(const TABLEBROWSER &window, const QString &role, int row)
{
    // The cast gives null both when no control has this role in the row and when the control found
    // is of another class, so a null result alone does not tell the two apart.
    return dynamic_cast<T *>(window.FindControl(role, row));
}
platform::PopupMenu *fieldPopup(const TABLEBROWSER &window, int row)
{
    return member<platform::PopupMenu>(window, ControlRoles::searchFieldPopup(), row);
}
platform::PopupMenu *operatorPopup(const TABLEBROWSER &window, int row)
{
    return member<platform::PopupMenu>(window, ControlRoles::searchOperatorPopup(), row);
}
conjunctioncanvas *toggle(const TABLEBROWSER &window, int row)
{
    return member<conjunctioncanvas>(window, ControlRoles::searchConjunctionToggle(), row);
}
platform::TextField *valueField(const TABLEBROWSER &window, int row)
{
    return member<platform::TextField>(window, ControlRoles::searchValueField(), row);
}

// Resets the ScriptedUI instance before each test body, and so before the body builds its window;
// anything recorded or queued by an earlier test in the same process is gone by then.
class SearchRowSets : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUI::instance().reset(); }
};

// Gathers the four numbers into one rectangle, so that a single comparison checks place and size
// together.
QRect placeOf(const platform::Control &control)
{
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

} // namespace

TEST_F(SearchRowSets, EachSetStartsWithRowZeroOnly)
{
    TABLEBROWSER window;
    for (const char *set :
         {"PopupMenu2", "PopupMenu3", "EditField1", "subtractparam", "addparam", "parampopup", "conjunction"})
        EXPECT_EQ(window.SetIndexes(QString::fromLatin1(set)), std::vector<int>{0}) << set;
    // An ASSERT rather than an EXPECT, because the next check dereferences the pointer: a missing
    // toggle has to end the test here.
    ASSERT_NE(toggle(window, 0), nullptr);
    EXPECT_EQ(toggle(window, 0)->text, QStringLiteral("AND"));
    EXPECT_EQ(fieldPopup(window, 1), nullptr);
    EXPECT_TRUE(fieldPopup(window, 0)->MouseDown) << "row 0 is bound to the window's handlers";
    // Handlers are tested only for being set; nothing here calls them.
    EXPECT_TRUE(toggle(window, 0)->Paint);
}

TEST_F(SearchRowSets, AFurtherMemberHasRowZerosDesignStateNotItsCurrentOne)
{
    TABLEBROWSER window;
    // Row 0 as the user left it: another comparator, a value typed, the field popup refilled.
    operatorPopup(window, 0)->setListIndex(6);
    valueField(window, 0)->setText(QStringLiteral("abc"));
    // Row 0's field popup now has two rows, its design row and "name". A copy of its current state
    // would therefore fail the count of 1 expected of the new member below.
    fieldPopup(window, 0)->AddRow(QStringLiteral("name"));

    auto &field = platform::controlAs<platform::PopupMenu>(window.NewSearchRowMember(QStringLiteral("PopupMenu2")));
    auto &comparator =
        platform::controlAs<platform::PopupMenu>(window.NewSearchRowMember(QStringLiteral("PopupMenu3")));
    auto &value = platform::controlAs<platform::TextField>(window.NewSearchRowMember(QStringLiteral("EditField1")));
    // This local hides the helper function of the same name for the rest of the test, so row 0's
    // toggle can't be looked up through the helper after this point.
    auto &toggle = platform::controlAs<conjunctioncanvas>(window.NewSearchRowMember(QStringLiteral("conjunction")));
    // Only index 0 was taken in this set, so its first further member gets 1. Each set counts for
    // itself: the other three members made here don't push the number up.
    EXPECT_EQ(field.Index(), 1);
    EXPECT_EQ(fieldPopup(window, 1), &field);
    EXPECT_EQ(field.ListCount(), 1);
    EXPECT_EQ(field.Text(), QStringLiteral("Field Name"));
    EXPECT_EQ(comparator.ListCount(), 16);
    // Row 0 was moved to list index 6 above, so "=" here shows that the selection was not carried
    // over.
    EXPECT_EQ(comparator.Text(), QStringLiteral("="));
    EXPECT_TRUE(value.Text().isEmpty());
    EXPECT_TRUE(value.Enabled());
    EXPECT_FALSE(toggle.Visible());
    EXPECT_EQ(toggle.text, QStringLiteral("AND"));
    // The rectangle is left, top, width and height.
    EXPECT_EQ(placeOf(comparator), QRect(236, 33, 129, 18));
    EXPECT_EQ(comparator.Page(), 0);
    // The same handlers as row 0.
    EXPECT_TRUE(comparator.Change);
    EXPECT_TRUE(value.TextChange);
    EXPECT_TRUE(toggle.MouseUp);
    // The method returns a reference and so has no null to give back; an unknown set name is
    // reported by an exception instead.
    EXPECT_THROW(window.NewSearchRowMember(QStringLiteral("NoSuchSet")), platform::NilObjectException);
}

TEST_F(SearchRowSets, ClosingARowKeepsTheIndexesContiguous)
{
    TABLEBROWSER window;
    // The references are kept to check identity later: renumbering must move the same control
    // objects to new indexes, not replace them.
    platform::Control &one = window.NewSearchRowMember(QStringLiteral("EditField1"));
    platform::Control &two = window.NewSearchRowMember(QStringLiteral("EditField1"));
    platform::Control &three = window.NewSearchRowMember(QStringLiteral("EditField1"));
    EXPECT_EQ(window.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1, 2, 3}));

    // Closes index 1 from the middle of 0 to 3: the control at 2 moves to 1 and the one at 3 moves
    // to 2, which leaves 0, 1, 2 without a gap.
    one.Close();
    EXPECT_EQ(window.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(valueField(window, 1), &two);
    EXPECT_EQ(valueField(window, 2), &three);
    EXPECT_EQ(valueField(window, 3), nullptr);
    EXPECT_EQ(two.Index(), 1);
    // The next member goes one past the highest.
    EXPECT_EQ(window.NewSearchRowMember(QStringLiteral("EditField1")).Index(), 3);
    // Closing the last member leaves the others where they are.
    valueField(window, 3)->Close();
    EXPECT_EQ(window.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(valueField(window, 2), &three);
    QApplication::processEvents(); // the closed members are deleted later
    EXPECT_EQ(valueField(window, 1), &two);
}

TEST(NonVisualControls, LinkToTheirWindowWeakly)
{
    NonVisualControl<platform::Timer> timer;
    EXPECT_EQ(timer.Window(), nullptr) << "never attached";
    // Held by pointer so that this window can be destroyed while the timer still exists.
    auto first = std::make_unique<platform::Window>();
    platform::Window second;
    timer._SetWindow(first.get());
    timer._SetWindow(&second);
    EXPECT_EQ(timer.Window(), &second) << "the last window only";
    // Links back to the first window before destroying it; otherwise the timer would still point
    // at the second one and the expiry would go untested.
    timer._SetWindow(first.get());
    first.reset();
    EXPECT_EQ(timer.Window(), nullptr) << "the window is gone";
    // The index is kept apart from the window link, so it can be set and read with no window
    // attached.
    timer._SetIndex(4);
    EXPECT_EQ(timer._Index(), 4);
}

TEST(NonVisualControls, AMainWindowOwnsItsTimersAndDumpShell)
{
    TABLEBROWSER window;
    // A cast to a reference throws std::bad_cast if the object is not of the wrapped class, so a
    // plain SQLiteDumpShell would fail the test here.
    auto &dump = dynamic_cast<NonVisualControl<SQLiteDumpShell> &>(window.DumpShell());
    auto &flash = dynamic_cast<NonVisualControl<platform::Timer> &>(window.Timer2());
    EXPECT_EQ(dump.Window(), &window);
    EXPECT_EQ(flash.Window(), &window);
    // An index of -1 differs from 0, which is the first member's index in a control set.
    EXPECT_EQ(flash._Index(), -1);
}
