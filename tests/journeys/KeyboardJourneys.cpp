// The keyboard alone: after each step the focus is on a control the user can see, and Tab
// goes on from there.
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/PopupMenu.h"
#include "platform/TextField.h"
#include "support/SqlFixture.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace {

// The widget with the focus when it is one the user sees in `window`, else null.
QWidget *shownFocus(QWidget &window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->isVisible() && focus->window() == &window ? focus : nullptr;
}

} // namespace

class KeyboardJourney : public Journey {
protected:
    TABLEBROWSER &openFile()
    {
        const QString file = path(QStringLiteral("keys.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE a(id INTEGER PRIMARY KEY, name TEXT);"
                                             "CREATE TABLE b(id INTEGER PRIMARY KEY, label TEXT, qty INTEGER);"
                                             "INSERT INTO b VALUES (1, 'one', 10), (2, 'two', 20);"));
        launch({file});
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        settle();
        return window;
    }

    // Opens the focused popup with Space, moves to `text` with the arrows and takes it with Return.
    static void chooseByKeys(platform::PopupMenu &popup, const QString &text)
    {
        QComboBox *combo = popup.comboBox();
        ASSERT_TRUE(tabTo(combo)) << "Tab never reaches the popup";
        key(Qt::Key_Space);
        ASSERT_TRUE(waitFor([&] { return combo->view()->isVisible(); }, 2000)) << "Space did not open the list";
        const int target = combo->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        while (combo->view()->currentIndex().row() < target)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        settle(300);
        // The offscreen platform leaves the closed list the active window, where a window
        // manager gives the activation back to the window the list belongs to.
        if (QWidget *active = QApplication::activeWindow(); active && !active->isVisible()) {
            combo->window()->activateWindow();
            settle();
        }
        ASSERT_EQ(popup.Text(), text);
    }
};

TEST_F(KeyboardJourney, ChoosingATableByKeysLeavesTheFocusWhereTabGoesOn)
{
    TABLEBROWSER &window = openFile();
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    chooseByKeys(chooser, QStringLiteral("b"));

    QWidget *focus = shownFocus(window);
    ASSERT_TRUE(focus) << "the focus is nowhere after the choice";
    EXPECT_TRUE(focus == chooser.comboBox() || window.Contentlistbox().isAncestorOf(focus) ||
                focus == &window.Contentlistbox());
    // Tab and Shift+Tab keep moving through controls the user sees.
    for (int press = 0; press < 3; ++press) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(shownFocus(window)) << "Tab " << press + 1 << " leaves the focus nowhere";
    }
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(shownFocus(window)) << "Shift+Tab leaves the focus nowhere";
}

TEST_F(KeyboardJourney, ChoosingASearchFieldByKeysGoesOnToItsValue)
{
    TABLEBROWSER &window = openFile();
    chooseByKeys(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("b"));
    auto &field = window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0);
    chooseByKeys(field, QStringLiteral("label"));

    // The value box takes the focus, and Tab goes on to the next search control, not to "−".
    QWidget *value = window.FindControl(searchValueField(), 0);
    ASSERT_TRUE(value);
    QWidget *focus = shownFocus(window);
    ASSERT_TRUE(focus) << "the focus is nowhere after the choice";
    EXPECT_TRUE(focus == value || value->isAncestorOf(focus)) << focus->metaObject()->className();
    type(QStringLiteral("one"));
    EXPECT_EQ(window.ControlAs<platform::TextField>(searchValueField(), 0).Text(), QStringLiteral("one"));
    key(Qt::Key_Tab);
    focus = shownFocus(window);
    ASSERT_TRUE(focus) << "Tab from the value box leaves the focus nowhere";
    QWidget *minus = window.FindControl(deleteSearchRowButton(), 0);
    EXPECT_FALSE(focus == minus || (minus && minus->isAncestorOf(focus)));
}
