#pragma once
// The journeys' fixture: the real program, started as main() starts it (a fresh profile in a
// temporary folder, the launch request, the start-up timers), driven only through real input
// events: mouse presses at a control's on-screen rectangle, keys typed into the focused
// widget, menu commands triggered as a click on the menu bar triggers them. A journey reads
// only what a user sees (window titles, control texts, grid cells through the grid's own
// accessors, the messages shown) and the files, which it checks from a second connection
// (FileCheck.h). Each journey leaves a screenshot of every window under build/screenshots/.
#include "journeys/ControlRoles.h"
#include "journeys/ExportMenus.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>

class App;
class Preferences;
class QComboBox;
class QDialog;
class QMenu;
class QWidget;
class TABLEBROWSER;
class listboxcanvasClass;
class ResultListbox;
namespace platform {
class ToolItem;
class Listbox;
class PopupMenu;
class Window;
} // namespace platform

class Journey : public ::testing::Test, protected ControlRoles {
protected:
    Journey();
    ~Journey() override;
    void SetUp() override;
    void TearDown() override;

    // ---- the program ------------------------------------------------------------------
    // Starts the program as `quorsqlite FILES...` does and lets its start-up timers fire.
    void launch(const QStringList &files = {});
    // What a second `quorsqlite FILES...` hands to the running program.
    void secondStart(const QStringList &files);
    // Quits through File > Quit (the preferences are saved as at any quit) and starts the
    // program again on the same profile, as a new run would.
    void quitAndRestart(const QStringList &files = {});
    // Lets the event loop run for `ms` (timers fire, windows repaint) and then, for up to four
    // times as long (0.5 s to 5 s), until every task the program started has ended: on a busy
    // machine what follows an action that starts ordinary work sees the work done. A journey
    // that looks at a window while long work still runs uses `pause` or `waitFor`.
    static void settle(int ms = 50, std::source_location where = std::source_location::current());
    // Lets the event loop run for `ms` and no more, whatever still runs.
    static void pause(int ms, std::source_location where = std::source_location::current());
    // Runs the event loop until `done` holds or `timeoutMs` passes; whether it held. A wait that
    // runs out says where it was on the standard error stream. Every wait, settle and pause is
    // noted for the stuck-test watch (support/StuckTestWatch.h), which ends a journey whose
    // window's thread handles no event for a minute or that runs for five.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000,
                        std::source_location where = std::source_location::current());

    // ---- what is on screen -------------------------------------------------------------
    // The visible main windows, oldest first.
    static std::vector<TABLEBROWSER *> mainWindows();
    // The main window in front (the last one shown); fails the test when there is none.
    static TABLEBROWSER &front();
    // Whether `window` is still one of the visible main windows; compares addresses only, so a
    // window closed and deleted meanwhile may be asked about.
    static bool isOpen(const void *window);
    // The window-modal or application-modal dialog now shown, or null.
    static QWidget *modalDialog();
    static QList<QWidget *> topLevelWidgets();
    // The visible top-level window of class T (the Preferences window, a sheet), or null.
    template <class T> static T *shownWindow()
    {
        for (QWidget *widget : topLevelWidgets())
            if (auto *found = dynamic_cast<T *>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }
    // The texts of every label, field and button of `root`, for finding what a dialog says.
    static QStringList visibleTexts(QWidget *root);
    // The content page's status line as the screen shows it: its text when the pixels on
    // screen are what painting that text gives, else "<not on screen: TEXT>".
    static QString shownStatus(TABLEBROWSER &window);

    // ---- input -------------------------------------------------------------------------
    static void click(QWidget *widget, QPoint at = QPoint(-1, -1), Qt::KeyboardModifiers modifiers = {});
    static void doubleClick(QWidget *widget, QPoint at = QPoint(-1, -1));
    static void rightClick(QWidget *widget, QPoint at = QPoint(-1, -1));
    // A press on the control of `window` with this name (its inner widget where it has one).
    static void clickControl(platform::Window &window, const QString &name, int index = -1);
    // Presses a toolbar item of `window` where it shows on screen.
    static void clickToolItem(TABLEBROWSER &window, platform::ToolItem *item);
    // Rests the mouse on the middle of `widget` (moved there with real events, the window left
    // active or not as it is) until a tooltip shows: its text, or "" when none showed.
    static QString toolTipOver(QWidget *widget);
    // The same on the control of `window` with this name, where it shows on screen.
    static QString toolTipOverControl(platform::Window &window, const QString &name);
    // Closes `window` with its close box, as a user does; whether it closed (within a few seconds).
    static bool closeByCloseBox(QWidget *window);
    // Turns on the preference "Open text and blob fields in separate editor" in the
    // Preferences window, as a user does.
    void chooseSeparateEditor(TABLEBROWSER &window);
    // Preferences opened from the File menu and shown on its tab `tab`; nullptr when it did not open.
    static Preferences *openPreferencesOn(TABLEBROWSER &window, const QString &tab);
    // A press on the push button of `root` whose text is `text` (mnemonics ignored).
    static bool pressButton(QWidget *root, const QString &text);
    // Keys and text go to the widget that has the focus, as the keyboard's would.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    static void type(const QString &text);
    // Presses Tab until `target` (or a widget inside it) has the focus; false when `presses`
    // presses never reach it.
    static bool tabTo(const QWidget *target, int presses = 80);
    // The command at `path` of `window`'s menu bar ({"File", "Open Database..."}): its menu
    // is opened (the enabling pass runs) and the item triggered as a click would. False with a
    // test failure when the item is missing or disabled, or when a modal window blocks `window`
    // (a user's click would not reach its menu bar).
    static bool menu(platform::Window &window, const QStringList &path);
    // Whether that menu item is there and enabled, after the enabling pass.
    static bool menuEnabled(platform::Window &window, const QStringList &path);

    // Grid: a press in the middle of the cell (row, col) of the visible rows; the grid is
    // scrolled first by the keyboard when the row is out of view.
    static void clickCell(listboxcanvasClass &grid, int64_t row, int64_t col, Qt::KeyboardModifiers modifiers = {});
    static void doubleClickCell(listboxcanvasClass &grid, int64_t row, int64_t col);
    static void clickHeading(listboxcanvasClass &grid, int64_t col);
    // The texts a row of the grid shows, left to right ("nul" marks a NULL cell).
    static QStringList gridRow(const listboxcanvasClass &grid, int64_t row);
    static int64_t gridColumn(const listboxcanvasClass &grid, const QString &heading);
    // The texts the column headed `heading` shows, top to bottom.
    static QStringList gridColumnCells(const listboxcanvasClass &grid, const QString &heading);

    // Lists and popups.
    static void clickListRow(platform::Listbox &list, int row, Qt::KeyboardModifiers modifiers = {});
    static void doubleClickListRow(platform::Listbox &list, int row);
    static int listRowWithText(const platform::Listbox &list, const QString &text, int column = 0);
    // The same on the query page's result list.
    static void clickListRow(ResultListbox &list, int row, Qt::KeyboardModifiers modifiers = {});
    static void doubleClickListRow(ResultListbox &list, int row);
    // Chooses `table` in the Structure page's table list by a click on its row.
    static void chooseStructureTable(TABLEBROWSER &window, const QString &table);
    // Opens the popup with a click and chooses the row with this text from its list.
    // A popup whose rows are commands (`isCommand`) shows its caption again after a choice, so
    // only that the row was there is checked.
    static bool choosePopupRow(platform::PopupMenu &popup, const QString &text, bool isCommand = false);
    // The same for the row at `index`, for popups that show one text on two rows.
    static bool choosePopupRowAt(platform::PopupMenu &popup, int index, bool isCommand = false);

    // Answers the next modal dialog as a user would: `typed` typed into the field that has its
    // focus (nothing when empty), then a press on its button `button`. What the dialog showed
    // is kept in `dialogTexts`, one entry per dialog, its texts joined by line breaks.
    void answerNextDialog(const QString &typed, const QString &button);
    QStringList dialogTexts;

    // The content page of `window` showing `table`: the table chosen in its table popup with
    // real input, Show All pressed, then its rows awaited.
    bool chooseTable(TABLEBROWSER &window, const QString &table);
    // Makes `file` from `sql`, starts the program with no file and picks `file` in the open
    // dialog it shows; the window that opened it.
    TABLEBROWSER &launchOnFileMadeBy(const QString &file, const QString &sql);
    // Makes `file` with the sqlite3 program from `script`, as other applications make their
    // files, and opens it as the open dialog does; the window that opened it.
    TABLEBROWSER &openMadeBySqlite3(const QString &file, const QByteArray &script);
    // The file made and opened as openMadeBySqlite3 does, then the Structure page shown, with `table` chosen
    // when one is named.
    TABLEBROWSER &openOnStructurePage(const QString &file, const QByteArray &script, const QString &table = {});
    // Types `text` over the whole of the grid's cell (row, column headed `heading`), opened in
    // place by a double click; the edit stays open.
    static void typeOverCell(listboxcanvasClass &grid, int64_t row, const QString &heading, const QString &text);
    // The Structure page's field `row` selected in the field grid `fields`, then `type` chosen
    // from the type list that a press on the popup strip at the right end of its type cell
    // opens; Return writes the row.
    void chooseFieldType(listboxcanvasClass &fields, int64_t row, const QString &type);
    // The SQL Query page shown, `sql` typed into its emptied editor and Run Query pressed (the
    // query then runs on).
    void startQuery(TABLEBROWSER &window, const QString &sql);
    // File > Export > `submenu` > `format` into `target`, as a user runs it: the table chooser
    // answered as it proposes (when `chooser`), `target` named in the save dialog ("" cancels
    // the export there), the options window confirmed with its defaults (`options` sees it
    // first), the progress sheet left to run. Returns once every window of the export has
    // closed and the program has settled: whether they closed within the bound (ExportMenus.cpp).
    bool exportThroughMenu(TABLEBROWSER &window, const QString &submenu, const QString &format, const QString &target,
                           bool chooser, const std::function<void(QDialog *)> &options = {});
    // The same through one of the three export menus.
    bool exportThroughMenu(TABLEBROWSER &window, const ExportMenu &kind, const QString &format, const QString &target,
                           const std::function<void(QDialog *)> &options = {})
    {
        return exportThroughMenu(window, QString::fromLatin1(kind.submenu), format, target, kind.chooser, options);
    }
    // A press on the content page's footer button `name`, and its work let run.
    static void pressFooterButton(TABLEBROWSER &window, const QString &name);

    ScriptedUI &ui() { return ScriptedUI::instance(); }
    // `file` opened through File > Open Database... of `from`, in a window of its own: that
    // window once it shows the file, or null when none did within 10 s.
    TABLEBROWSER *openBeside(TABLEBROWSER &from, const QString &file);
    // A path in the journey's temporary folder.
    QString path(const QString &name) const { return temp.path(name); }

    TempDir temp;
    std::unique_ptr<App> app;

private:
    // Opens the popup's list if it is closed and clicks the row; false when the list never opens.
    static bool clickPopupRow(QComboBox *combo, int index);
    void startProgram(const QStringList &files);
    void saveScreenshots() const;
};
