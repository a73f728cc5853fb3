// The shared menu bar against its table, the binding of the commands at both levels and the
// enabling pass.
#include "AppFixture.h"

#include "app/MainWindowMenuCommands.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/PagePanel.h"
#include "support/Screenshot.h"

#include <QtWidgets/QMenuBar>

namespace {

// One expected row of the menu table. The shortcut is in the "Cmd+" form that KeyboardShortcut()
// returns, and an empty string means that no shortcut is expected. The parent is the Name() of the
// item directly above, not its caption.
struct ItemCase {
    const char *name;
    const char *caption;
    const char *shortcut;
    const char *parent;
};

// Looks up a sample of items by name and compares each with its row, then checks a few properties
// that the rows have no column for. The caption is compared as stored, mnemonic mark included, so
// EditCut must give "Cu&t" and not "Cut".
TEST(TableBrowserMenu, ItemsCarryTheirCaptionsShortcutsAndPlaces)
{
    platform::MenuBar &bar = TableBrowserMenu::Shared();
    const ItemCase cases[] = {
        {"FileNew", "New Window", "Cmd+N", "FileMenu"},
        {"FileNewField", "New Field", "Cmd+F", "FileMenu"},
        {"FileDropREALBasicCreatedbcode", "Export Real Studio \"Create db\" code", "", "FileMenu"},
        {"TableCSV", "Comma delimited...", "", "ExportTable"},
        {"CustomQueryResultCSV", "Comma delimited...", "", "ExportCustomQueryResult"},
        {"TabTriggers", "Triggers", "Cmd+5", "Tab"},
        {"EditCut", "Cu&t", "Cmd+X", "EditMenu"},
        {"EditROLLBACKTRANSACTION", "Rollback Transaction", "Cmd+R", "EditMenu"},
        {"EditCOMMITTRANSACTION", "Commit Transaction", "Cmd+T", "EditMenu"},
        {"HelpAboutQuorMySQL", "About QuorSQLite...", "", "HelpMenu"},
    };
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(c.name);
        platform::MenuItem *item = bar.FindItem(QString::fromLatin1(c.name));
        // A missing name ends the whole test here, because the next lines dereference the pointer.
        // The trace above tells which row it was.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(item->KeyboardShortcut(), QString::fromLatin1(c.shortcut));
        EXPECT_EQ(item->Parent()->Name(), QString::fromLatin1(c.parent));
        EXPECT_FALSE(item->Checked());
    }
    // The table's "Cmd+5" must reach Qt as "Ctrl+5": Qt's Ctrl stands for the Command key on macOS
    // and for Control elsewhere.
    EXPECT_EQ(bar.FindItem(QStringLiteral("TabTriggers"))->shortcutSequence(), QKeySequence(QStringLiteral("Ctrl+5")));
    EXPECT_EQ(bar.FindItem(QStringLiteral("FileQuit"))->kind, platform::MenuItem::Kind::Quit);
    EXPECT_FALSE(bar.FindItem(QStringLiteral("FileOpenRecent"))->AutoEnable);
    EXPECT_TRUE(bar.FindItem(QStringLiteral("FileOpenRecent"))->IsSubmenu());
}

TEST(TableBrowserMenu, SevenMenusInOrderAndTheRunTimeMenusStartEmpty)
{
    platform::MenuBar &bar = TableBrowserMenu::Shared();
    QStringList names;
    for (int i = 0; i < bar.Count(); ++i)
        names << bar.Item(i).Name();
    // List equality covers number and order together, so a menu added, dropped or moved fails
    // here.
    EXPECT_EQ(names,
              QStringList({"UntitledMenu2", "FileMenu", "Tab", "EditMenu", "WindowMenu", "FeedbackMenu", "HelpMenu"}));
    // A fixed count: adding an entry directly to FileMenu, or taking one away, means changing this
    // number too.
    EXPECT_EQ(bar.FindItem(QStringLiteral("FileMenu"))->Count(), 27);
    EXPECT_EQ(bar.FindItem(QStringLiteral("Tab"))->Text(), QStringLiteral("&Tab"));
    // Every menu shown on the bar opens with Alt and a letter of its own.
    QStringList keys;
    for (int i = 0; i < bar.Count(); ++i) {
        const QString text = bar.Item(i).Text();
        if (text.isEmpty())
            continue;
        const int amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << text.toStdString() << " has no mnemonic";
        // The letter after the mark is the key, in lower case so that "&T" and "&t" clash. For
        // "&Tab" amp is 0 and the key is "t".
        keys << text.mid(amp + 1, 1).toLower();
    }
    keys.removeDuplicates();
    // With one of the seven menus skipped for its empty text, six letters remain. Two menus
    // sharing a letter would lose one to removeDuplicates and leave five.
    EXPECT_EQ(keys.size(), 6) << keys.join(QLatin1Char(' ')).toStdString();
    // Building again changes nothing: one tree for the whole run.
    TableBrowserMenu::Constructor(bar);
    EXPECT_EQ(bar.Count(), 7);
}

class MenuBinding : public AppFixture {};

// Checks both directions for each name: a command found at one level must be absent from the
// other.
TEST_F(MenuBinding, NoNameIsBoundAtBothLevelsAndEveryWindowGetsItsOwn)
{
    startUp();
    // The window array counts from 1, so an upper bound of 1 means one window, the one browser(1)
    // returns.
    ASSERT_EQ(app->tbrowsers.Ubound(), 1);
    TABLEBROWSER &window = browser(1);
    const char *applicationNames[] = {"FilePreferences",  "FileDontDing",    "FileNew",
                                      "FileOpenDatabase", "FileNewDatabase", "HelpAboutQuorMySQL"};
    for (const char *name : applicationNames) {
        EXPECT_TRUE(bar().HasApplicationHandler(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(window.HasMenuHandler(QString::fromLatin1(name))) << name;
    }
    const char *windowNames[] = {
        "EditCopy", "TabStructure", "FileCloseDatabase", "FileDumpDatabaseassqlfile", "ExportQuorMysqlDump",
        "Untitled"};
    for (const char *name : windowNames) {
        EXPECT_TRUE(window.HasMenuHandler(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(bar().HasApplicationHandler(QString::fromLatin1(name))) << name;
    }
    // Accessors of any window and of the application reach the same item.
    const MainWindowMenuCommands &menu = MainWindowMenuCommands::of(window);
    // Compares addresses, not contents: a second item with the same name and text would fail.
    EXPECT_EQ(&menu.FileOpenRecent(), &App::FileOpenRecent());
    EXPECT_EQ(&menu.TableContentResultExcel(), bar().FindItem(QStringLiteral("TableContentResultExcel")));
    saveScreenshot(&window, QStringLiteral("app_main_window_with_menu_bar"));
    EXPECT_NE(window.qtMenuBar(), nullptr);
}

// The second argument of choose is the window taken to be in front. TabStructure must move that
// window to page 3 and leave the other on page 0.
TEST_F(MenuBinding, ACommandActsOnTheFrontWindowOnly)
{
    startUp();
    TABLEBROWSER &first = browser(1);
    choose("FileNew", &first);
    ASSERT_EQ(app->tbrowsers.Ubound(), 2);
    TABLEBROWSER &second = browser(2);
    choose("TabStructure", &second);
    EXPECT_EQ(second.TabPanel1().Value(), 3);
    EXPECT_EQ(second.lasttabnumber, 3);
    EXPECT_EQ(first.TabPanel1().Value(), 0);
    // The application's commands also run with no window in front.
    EXPECT_FALSE(choose("FileNew", nullptr));
    EXPECT_EQ(app->tbrowsers.Ubound(), 3);
}

TEST_F(MenuBinding, EnablingFollowsThePageTheTransactionAndTheEncryption)
{
    startUp();
    TABLEBROWSER &window = browser(1);
    // Enabled states are read only after this pass, so each change of page or encryption below is
    // followed by another call.
    window.UpdateMenuItems();
    EXPECT_FALSE(item("FileNewField").Enabled());
    EXPECT_FALSE(item("EditCOMMITTRANSACTION").Enabled());
    EXPECT_TRUE(item("FileEncrypt").Enabled());
    EXPECT_FALSE(item("FileDecrypt").Enabled());
    EXPECT_FALSE(item("FileCheckfornewerversion").Enabled());

    window.TabPanel1().setValue(3);
    // Swaps the pair: with the flag off FileEncrypt is enabled and FileDecrypt is not, with it on
    // the reverse.
    window.isencrypted = true;
    window.UpdateMenuItems();
    EXPECT_TRUE(item("FileNewField").Enabled());
    EXPECT_FALSE(item("FileEncrypt").Enabled());
    EXPECT_TRUE(item("FileDecrypt").Enabled());

    // While the application is busy with a file dialog, Open Recent stays off.
    app->naving = true;
    // Switched on first, so that the disabled state found afterwards can only come from the pass
    // and not from an earlier one.
    App::FileOpenRecent().setEnabled(true);
    window.UpdateMenuItems();
    EXPECT_FALSE(item("FileOpenRecent").Enabled());
}

// Chooses the same command twice: the first turns the preference and the tick on, the second turns
// both off again.
TEST_F(MenuBinding, DontDingSwitchesAndIsWrittenAtOnce)
{
    startUp();
    choose("FileDontDing", nullptr);
    EXPECT_TRUE(Prefsmodule::dontding);
    EXPECT_TRUE(item("FileDontDing").Checked());
    Prefsmodule::finishsavingpreferences();
    // Looks only at whether the file exists, not at what it holds.
    EXPECT_TRUE(Prefsmodule::prefsfile().Exists());
    choose("FileDontDing", nullptr);
    EXPECT_FALSE(Prefsmodule::dontding);
    EXPECT_FALSE(item("FileDontDing").Checked());
}

} // namespace
