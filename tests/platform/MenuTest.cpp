// The shared menu model: one tree shown by every window, the enabling pass before a menu
// opens, dispatch to the item, the window and the application, and popup menus.
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MenuBarView.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small bar in the shape of the program's: File (with a submenu and a separator), Edit.
std::unique_ptr<MenuBar> makeBar()
{
    auto bar = std::make_unique<MenuBar>();
    MenuItem &file = bar->Append(QStringLiteral("&File"), QStringLiteral("FileMenu"));
    file.Append(QStringLiteral("New Window"), QStringLiteral("FileNew")).setKeyboardShortcut(QStringLiteral("Cmd+N"));
    MenuItem &recent = file.Append(QStringLiteral("Open Recent"), QStringLiteral("FileOpenRecent"));
    // Nothing is appended here, so the item is marked as a submenu by hand. Export below becomes
    // one by getting a child. A test relies on this item still having a QMenu after its last entry
    // is closed.
    recent.setSubmenu(true);
    // Without auto-enabling, a pass begins from the item's own start state instead of from
    // enabled.
    recent.AutoEnable = false;
    file.AddSeparator();
    MenuItem &exp = file.Append(QStringLiteral("Export"), QStringLiteral("FileExport"));
    exp.Append(QStringLiteral("Comma delimited..."), QStringLiteral("TableCSV"));
    MenuItem &edit = bar->Append(QStringLiteral("&Edit"), QStringLiteral("EditMenu"));
    MenuItem &commit = edit.Append(QStringLiteral("Commit Transaction"), QStringLiteral("EditCOMMITTRANSACTION"));
    // The commit item is disabled at the start of a pass and stays so unless the window's handler
    // enables it.
    commit.AutoEnable = false;
    commit.setKeyboardShortcut(QStringLiteral("Cmd+T"));
    edit.Append(QStringLiteral("Copy"), QStringLiteral("EditCopy"));
    return bar;
}

// The text is compared as it stands, so callers pass the mnemonic too, as in "&Edit". A title that
// matches no top-level menu gives null, which some callers dereference unchecked.
QMenu *menuTitled(Window &w, const QString &title)
{
    for (QAction *action : w.qtMenuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// A window whose enabling handler counts its runs and can switch the commit item on. It never
// switches the item off, so a return to disabled must come from the pass itself.
struct MenuWindow : Window {
    bool allowCommit = false;
    int passes = 0;
    QStringList ran;
    void Event_EnableMenuItems() override
    {
        ++passes;
        if (allowCommit)
            MenuItemNamed(QStringLiteral("EditCOMMITTRANSACTION")).setEnabled(true);
    }
};

} // namespace

TEST(MenuModel, FindsItemsAnywhereByNameAndFailsWithoutABar)
{
    auto bar = makeBar();
    EXPECT_EQ(bar->FindItem(QStringLiteral("TableCSV"))->Text(), QStringLiteral("Comma delimited..."));
    EXPECT_EQ(bar->FindItem(QStringLiteral("EditMenu"))->Count(), 2);
    EXPECT_EQ(bar->FindItem(QStringLiteral("Nothing")), nullptr);
    // The bar has two top-level items, so index 7 is out of range. An index throws, while a search
    // by name that finds nothing gives null.
    EXPECT_THROW(bar->Item(7), OutOfBoundsException);
    // The model's "Cmd" is expected to become Qt's "Ctrl", which is why the key tests below press
    // the control modifier.
    EXPECT_EQ(bar->FindItem(QStringLiteral("FileNew"))->shortcutSequence(), QKeySequence(QStringLiteral("Ctrl+N")));

    Window w;
    EXPECT_THROW(w.MenuItemNamed(QStringLiteral("FileNew")), NilObjectException);
    // The window gets a plain pointer and the unique_ptr keeps the ownership. The bar is declared
    // before the windows in these tests, so it is destroyed after them.
    w.setMenuBar(bar.get());
    // Addresses are compared: the window must hand out the bar's own item, not a copy, or changes
    // made through it would not reach the model.
    EXPECT_EQ(&w.MenuItemNamed(QStringLiteral("TableCSV")), bar->FindItem(QStringLiteral("TableCSV")));
    EXPECT_THROW(w.MenuItemNamed(QStringLiteral("Nothing")), NilObjectException);
}

TEST(MenuModel, OneModelShowsInEveryWindowAndChangesReachAll)
{
    auto bar = makeBar();
    MenuWindow a, b;
    a.setMenuBar(bar.get());
    b.setMenuBar(bar.get());
    ASSERT_NE(a.qtMenuBar(), b.qtMenuBar());
    MenuItem &copy = *bar->FindItem(QStringLiteral("EditCopy"));
    // These changes come after both windows have built their menus, so they test that existing
    // views follow the model.
    copy.setText(QStringLiteral("Copy Rows"));
    copy.setChecked(true);
    MenuItem &windowEntry = bar->FindItem(QStringLiteral("FileOpenRecent"))->Append(QStringLiteral("db.sqlite"));
    for (MenuWindow *w : {&a, &b}) {
        QMenu *edit = menuTitled(*w, QStringLiteral("&Edit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->actions().at(1)->text(), QStringLiteral("Copy Rows"));
        EXPECT_TRUE(edit->actions().at(1)->isChecked());
        // Position 1 in File is Open Recent: New Window is 0, the separator 2 and Export 3.
        QMenu *recent = menuTitled(*w, QStringLiteral("&File"))->actions().at(1)->menu();
        ASSERT_NE(recent, nullptr);
        ASSERT_EQ(recent->actions().size(), 1);
        EXPECT_EQ(recent->actions().at(0)->text(), QStringLiteral("db.sqlite"));
    }
    // Closing the item takes it out of the shared model, and the view's submenu must empty with
    // it. The reference is not used after this.
    windowEntry.Close();
    QMenu *recent = menuTitled(a, QStringLiteral("&File"))->actions().at(1)->menu();
    EXPECT_TRUE(recent->actions().isEmpty());
    a.setMenuBar(nullptr);
    b.setMenuBar(nullptr);
}

TEST(MenuModel, EnablingPassRunsBeforeAMenuOpensWithStartStatesFirst)
{
    auto bar = makeBar();
    MenuWindow w;
    w.setMenuBar(bar.get());
    w.Show();
    MenuItem &commit = *bar->FindItem(QStringLiteral("EditCOMMITTRANSACTION"));
    MenuItem &copy = *bar->FindItem(QStringLiteral("EditCopy"));
    MenuItem &recent = *bar->FindItem(QStringLiteral("FileOpenRecent"));
    recent.setEnabled(true); // code outside a pass: kept as the item's start state
    // Unlike the state set on Open Recent, this one does not last: Copy is auto-enabled, so the
    // next pass turns it on again.
    copy.setEnabled(false);

    QMenu *edit = menuTitled(w, QStringLiteral("&Edit"));
    // Only the difference is checked later, so passes that ran before this point do not matter.
    const int before = w.passes;
    w.allowCommit = true;
    // The signal is emitted by hand, which runs the pass without opening a popup that would wait
    // for input.
    Q_EMIT edit->aboutToShow();
    EXPECT_EQ(w.passes, before + 1);
    EXPECT_TRUE(commit.Enabled());
    EXPECT_TRUE(copy.Enabled()) << "auto-enabled items start each pass enabled";
    EXPECT_TRUE(recent.Enabled());
    EXPECT_TRUE(edit->actions().at(0)->isEnabled()) << "the view shows the pass's result";

    w.allowCommit = false;
    // In this second pass the handler changes nothing, so what is seen are the start states:
    // commit goes back to disabled, and Open Recent stays enabled because it was set outside a
    // pass.
    Q_EMIT edit->aboutToShow();
    EXPECT_FALSE(commit.Enabled()) << "an item the window enabled last time starts disabled again";
    EXPECT_FALSE(edit->actions().at(0)->isEnabled());
    EXPECT_TRUE(recent.Enabled());
    w.Close();
}

TEST(MenuModel, ChoiceGoesToTheItemThenTheWindowThenTheApplication)
{
    auto bar = makeBar();
    MenuWindow w;
    w.setMenuBar(bar.get());
    QStringList ran;
    w.AddMenuHandler(QStringLiteral("EditCopy"), [&] {
        ran << QStringLiteral("window copy");
        // Even a window handler that returns false ends the dispatch: "app copy" must not appear
        // in the list.
        return false;
    });
    bar->AddApplicationHandler(QStringLiteral("FileNew"), [&] {
        ran << QStringLiteral("app new");
        return true;
    });
    bar->AddApplicationHandler(QStringLiteral("EditCopy"), [&] {
        ran << QStringLiteral("app copy");
        return true;
    });
    // The entry shares the name FileNew with an application handler, so the test shows that an
    // item's own action comes before handlers found by name.
    MenuItem &entry =
        bar->FindItem(QStringLiteral("FileOpenRecent"))->Append(QStringLiteral("a.db"), QStringLiteral("FileNew"));
    entry.Action = [&](MenuItem &) {
        ran << QStringLiteral("own action");
        return true;
    };

    // The view is found as a child of the window and maps a model item to its QAction, so
    // triggering that action takes the same path as a user's choice.
    MenuBarView *view = w.findChild<MenuBarView *>();
    ASSERT_NE(view, nullptr);
    view->actionFor(bar->FindItem(QStringLiteral("EditCopy")))->trigger();
    view->actionFor(bar->FindItem(QStringLiteral("FileNew")))->trigger();
    view->actionFor(&entry)->trigger();
    EXPECT_EQ(ran,
              (QStringList{QStringLiteral("window copy"), QStringLiteral("app new"), QStringLiteral("own action")}))
        << "a name the window binds never reaches the application";
    EXPECT_TRUE(bar->Dispatch(*bar->FindItem(QStringLiteral("EditCopy")), nullptr)) << "no window: the application";
}

TEST(MenuModel, ShortcutRunsTheWindowHandlerWithStatesOfThatMoment)
{
    auto bar = makeBar();
    MenuWindow w;
    w.setMenuBar(bar.get());
    int commits = 0;
    w.AddMenuHandler(QStringLiteral("EditCOMMITTRANSACTION"), [&] {
        ++commits;
        return true;
    });
    w.Show();
    // Qt delivers window shortcuts to the active window, so the keys are pressed only once
    // activation is confirmed.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(commits, 0) << "disabled by the pass";
    w.allowCommit = true;
    // No menu was opened since the flag changed, so the key press itself must bring the states up
    // to date before the shortcut is matched.
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(commits, 1);
    w.Close();
}

TEST(MenuModel, ContextualMenuReturnsTheChosenItemAndRunsItsAction)
{
    ContextualMenu menu;
    menu.AddItem(QStringLiteral("UTF-8"), true, QStringLiteral("utf8"));
    menu.AddSeparator();
    MenuItem &latin = menu.AddItem(QStringLiteral("ISO Latin 1"), false, QStringLiteral("latin1"));
    int actions = 0;
    latin.Action = [&](MenuItem &) { return ++actions > 0; };
    // The chooser stands in for the user's pick, so no popup is shown. Index 2 is the Latin entry
    // because the separator takes index 1.
    MenuItem::popupChooser() = [](MenuItem &m) { return &m.Item(2); };
    MenuItem *chosen = menu.PopUp();
    EXPECT_EQ(chosen, &latin);
    EXPECT_EQ(chosen->Tag.toString(), QStringLiteral("latin1"));
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(menu.Item(0).Checked());
    EXPECT_TRUE(menu.Item(1).IsSeparator());
    // A chooser that returns null plays a menu dismissed without a choice.
    MenuItem::popupChooser() = [](MenuItem &) { return nullptr; };
    EXPECT_EQ(menu.PopUp(), nullptr);
    // The chooser is shared by all popup menus, so it is cleared here or later tests would get
    // this one.
    MenuItem::popupChooser() = nullptr;
}

TEST(MenuModel, ASheetShowsItsMainWindowsTitleAndNoMenuBarButItsShortcutsRun)
{
    auto bar = makeBar();
    MenuWindow main;
    setMainWindow(main, true);
    main.setMenuBar(bar.get());
    main.setTitle(QStringLiteral("/data/shop.sqlite"));
    main.Show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // Shown within the main window, or a sheet by its frame shown on its own: both belong to
    // the main window.
    for (bool within : {true, false}) {
        SCOPED_TRACE(within);
        // The sheet is made with new because it deletes itself on close. It must not be touched
        // after Close() at the end of the loop body.
        auto *sheet = new MenuWindow;
        sheet->setDeleteOnClose(true);
        sheet->setMenuBar(bar.get());
        sheet->setTitle(QStringLiteral("createindexmodal"));
        sheet->setContentSize(300, 150);
        int commits = 0;
        sheet->allowCommit = true;
        sheet->AddMenuHandler(QStringLiteral("EditCOMMITTRANSACTION"), [&] {
            ++commits;
            return true;
        });
        if (within) {
            sheet->ShowWithin(&main);
        } else {
            sheet->setFrame(Window::Frame::Sheet);
            sheet->Show();
        }
        QApplication::setActiveWindow(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        EXPECT_TRUE(sheet->IsSheet());
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("createindexmodal")) << "a sheet carries its own title";
        EXPECT_FALSE(sheet->qtMenuBar()->isVisible());
        EXPECT_EQ(sheet->contentArea()->y(), 0) << "no menu strip above the content";
        // The height equals the content height set above, so a hidden bar adds nothing to it.
        EXPECT_EQ(sheet->height(), 150);
        QTest::keyClick(sheet, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(commits, 1) << "the menu's shortcut still runs the sheet's command";
        if (within)
            saveScreenshot(sheet, QStringLiteral("platform-sheet"));
        main.setTitle(QStringLiteral("/data/other.sqlite"));
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("createindexmodal")) << "the main window's title is not its";
        sheet->setTitle(QString());
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("/data/other.sqlite")) << "one without a title follows it";
        // The title is put back so that the second turn of the loop and the check after it start
        // from the same one.
        main.setTitle(QStringLiteral("/data/shop.sqlite"));
        sheet->Close();
        QApplication::processEvents();
    }
    EXPECT_FALSE(main.IsSheet());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("/data/shop.sqlite"));
    EXPECT_TRUE(main.qtMenuBar()->isVisible()) << "a main window keeps its bar";
    main.Close();
}

// The menu bar is drawn in main windows only; another window keeps its commands' shortcuts.
TEST(MenuModel, OnlyAMainWindowDrawsTheMenuBar)
{
    auto bar = makeBar();
    Window main;
    setMainWindow(main, true);
    // This window is never given the main role, which is the one difference between the two.
    Window other;
    main.setMenuBar(bar.get());
    other.setMenuBar(bar.get());
    main.Show();
    other.Show();
    // Both windows do have a QMenuBar object; what differs is whether it is visible.
    ASSERT_TRUE(main.qtMenuBar() && other.qtMenuBar());
    EXPECT_TRUE(main.qtMenuBar()->isVisible());
    EXPECT_FALSE(other.qtMenuBar()->isVisible());
    EXPECT_EQ(other.contentArea()->y(), 0) << "no room is kept for a bar that is not drawn";
    main.Close();
    other.Close();
}
