#include "journeys/Journey.h"

#include "app/App.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "core/Module1.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/ToolItem.h"
#include "platform/ui/Window.h"
#include "preferences/Preferences.h"
#include "prefs/Prefsmodule.h"
#include "support/CloseBox.h"
#include "support/Screenshot.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"
#include "support/StuckTestWatch.h"
#include "facadework/CompletionTimerThreadRB.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

QString withoutMnemonics(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

QPoint centreOr(QWidget *widget, QPoint at) { return at.x() < 0 ? widget->rect().center() : at; }

// The menu action at `path` of the window's menu bar; each menu on the way is opened as a
// click opens it, so its enabling pass runs.
QAction *findMenuAction(platform::Window &window, const QStringList &path)
{
    QMenuBar *bar = window.qtMenuBar();
    if (!bar || path.isEmpty())
        return nullptr;
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &step : path) {
        found = nullptr;
        for (QAction *action : actions)
            if (action->isVisible() && withoutMnemonics(action->text()) == step) {
                found = action;
                break;
            }
        if (!found)
            return nullptr;
        if (QMenu *menu = found->menu()) {
            Q_EMIT menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found;
}

} // namespace

// ---- the program ---------------------------------------------------------------------------

Journey::Journey() = default;
Journey::~Journey() = default;

void Journey::SetUp()
{
    StuckTestWatch::begin();
    // A fresh profile: the settings a new user starts with.
    Prefsmodule::setapplicationdataoverride(temp.root());
    Prefsmodule::resetsettings();
    ui().reset();
    Module1::resetHandOvers();
}

void Journey::TearDown()
{
    saveScreenshots();
    platform::Window::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Prefsmodule::setapplicationdataoverride(QString());
    ui().reset();
    StuckTestWatch::end();
}

void Journey::startProgram(const QStringList &files)
{
    app = std::make_unique<App>();
    app->StartUp(files);
}

void Journey::launch(const QStringList &files)
{
    startProgram(files);
    // Past the start-up timer of the first window (one second) and its opening.
    settle(1300);
}

void Journey::secondStart(const QStringList &files)
{
    // The running program receives what the second start's hand-over carries.
    if (files.isEmpty())
        app->Reopen();
    else
        app->OpenDocuments(files);
    settle(1300);
}

void Journey::quitAndRestart(const QStringList &files)
{
    ASSERT_FALSE(mainWindows().empty());
    menu(front(), {QStringLiteral("File"), QStringLiteral("Quit")});
    settle();
    // A quit outside the event loop of main() does not end the process: what it leaves open
    // is closed as the process's end would close it.
    platform::Window::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (app)
        app->Event_Close();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The new run reads the profile from the file alone.
    Prefsmodule::resetsettings();
    Module1::resetHandOvers();
    startProgram(files);
    settle(1300);
}

void Journey::settle(int ms, std::source_location where)
{
    StuckTestWatch::step(QStringLiteral("settling at %1").arg(StuckTestWatch::place(where)));
    QTest::qWait(ms);
    // Work still running gets some times the wait again, so that a busy machine does not turn an
    // ordinary task's end into a race; a journey that starts long work on purpose and looks at
    // the window meanwhile is not held until it ends.
    const int patience = std::clamp(4 * ms, 500, 5000);
    QTest::qWaitFor([] { return CompletionTimerThreadRB::pendingCount() == 0; }, patience);
}

void Journey::pause(int ms, std::source_location where)
{
    StuckTestWatch::step(QStringLiteral("pausing at %1").arg(StuckTestWatch::place(where)));
    QTest::qWait(ms);
}

bool Journey::waitFor(const std::function<bool()> &done, int timeoutMs, std::source_location where)
{
    const QString place = StuckTestWatch::place(where);
    StuckTestWatch::step(QStringLiteral("waiting at %1 (for up to %2 ms)").arg(place).arg(timeoutMs));
    const bool held = QTest::qWaitFor(done, timeoutMs);
    if (!held)
        std::fprintf(stderr, "The wait at %s ended after %d ms without what it waited for.\n", qPrintable(place),
                     timeoutMs);
    StuckTestWatch::step(QStringLiteral("past the wait at %1").arg(place));
    return held;
}

// ---- what is on screen ---------------------------------------------------------------------

std::vector<TABLEBROWSER *> Journey::mainWindows()
{
    std::vector<TABLEBROWSER *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TABLEBROWSER *>(widget); window && window->isVisible())
            windows.push_back(window);
    std::sort(windows.begin(), windows.end(), [](TABLEBROWSER *a, TABLEBROWSER *b) { return a->winId() < b->winId(); });
    return windows;
}

bool Journey::isOpen(const void *window)
{
    const std::vector<TABLEBROWSER *> open = mainWindows();
    return std::find(open.begin(), open.end(), window) != open.end();
}

TABLEBROWSER *Journey::openBeside(TABLEBROWSER &from, const QString &file)
{
    ui().openFiles.push_back(file);
    menu(from, {QStringLiteral("File"), QStringLiteral("Open Database...")});
    TABLEBROWSER *opened = nullptr;
    waitFor(
        [&] {
            for (TABLEBROWSER *open : mainWindows())
                if (open != &from && open->Title() == file)
                    opened = open;
            return opened != nullptr;
        },
        10000);
    return opened;
}

TABLEBROWSER &Journey::front()
{
    if (auto *active = qobject_cast<TABLEBROWSER *>(QApplication::activeWindow()))
        return *active;
    const auto windows = mainWindows();
    if (windows.empty())
        throw std::runtime_error("no main window is shown");
    // A window the desktop has just shown is the active one, as on a user's screen.
    TABLEBROWSER *newest = windows.back();
    newest->activateWindow();
    // Offscreen, a window can stay inactive; the journey then goes on and fails where it matters.
    (void)QTest::qWaitForWindowActive(newest, 500);
    return *newest;
}

QList<QWidget *> Journey::topLevelWidgets() { return QApplication::topLevelWidgets(); }

QWidget *Journey::modalDialog() { return QApplication::activeModalWidget(); }

QStringList Journey::visibleTexts(QWidget *root)
{
    QStringList texts;
    if (!root)
        return texts;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << withoutMnemonics(button->text());
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            texts << line->text();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            texts << plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(widget))
            texts << rich->toPlainText();
    }
    return texts;
}

QString Journey::shownStatus(TABLEBROWSER &window)
{
    auto &status = window.ControlAs<FooterBarCanvas>(statusLine());
    // What the window's backing store holds at the segment's place is what the user sees; a
    // text set without a repaint is not there yet.
    const QPoint at = status.mapTo(status.window(), QPoint(0, 0));
    const QImage onScreen = status.screen()
                                ->grabWindow(status.window()->winId(), at.x(), at.y(), status.width(), status.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB888);
    // The same place painted afresh, over the same background.
    const QImage painted =
        status.window()->grab(QRect(at, status.size())).toImage().convertToFormat(QImage::Format_RGB888);
    bool same = onScreen.size() == painted.size();
    for (int y = 0; same && y < onScreen.height(); ++y)
        same = std::equal(onScreen.constScanLine(y), onScreen.constScanLine(y) + 3 * onScreen.width(),
                          painted.constScanLine(y));
    return same ? status.text : QStringLiteral("<not on screen: %1>").arg(status.text);
}

// ---- input -----------------------------------------------------------------------------------

namespace {
// A press in an inactive window makes it the active one on a desktop (its focus comes back with
// it); the offscreen platform leaves the activation where it was, so keys would go elsewhere.
// A window that a modal dialog blocks stays as it is.
void activateOnPress(QWidget *widget)
{
    QWidget *window = widget->window();
    QWidget *modal = QApplication::activeModalWidget();
    if (window == QApplication::activeWindow() || (modal && modal != window))
        return;
    window->activateWindow();
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}
} // namespace

void Journey::click(QWidget *widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(widget);
    activateOnPress(widget);
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, centreOr(widget, at));
}

void Journey::doubleClick(QWidget *widget, QPoint at)
{
    ASSERT_TRUE(widget);
    activateOnPress(widget);
    const QPoint point = centreOr(widget, at);
    // A double click is a press, a release and a second press and release in quick succession.
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    // QTest's double click ends with the button still down: the second release follows.
    QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

void Journey::rightClick(QWidget *widget, QPoint at)
{
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::RightButton, {}, centreOr(widget, at));
}

void Journey::clickControl(platform::Window &window, const QString &name, int index)
{
    platform::Control *control = window.FindControl(name, index);
    ASSERT_TRUE(control) << "no control " << name.toStdString();
    // The press lands on whatever the control shows at its centre, as a real press would.
    QWidget *target = control->childAt(control->rect().center());
    click(target ? target : control, target ? target->mapFrom(control, control->rect().center()) : QPoint(-1, -1));
}

void Journey::clickToolItem(TABLEBROWSER &window, platform::ToolItem *item)
{
    ASSERT_TRUE(item);
    QWidget *button = nullptr;
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        if (QWidget *found = bar->widgetForAction(item->action()))
            button = found;
    ASSERT_TRUE(button) << "the toolbar does not show " << item->Name().toStdString();
    click(button);
}

QString Journey::toolTipOver(QWidget *widget)
{
    if (!widget) {
        ADD_FAILURE() << "nothing to rest the mouse on";
        return QString();
    }
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000); // the last tip fades first
    const QPoint centre = widget->rect().center();
    QTest::mouseMove(widget, centre - QPoint(3, 3)); // the pointer comes in from beside
    QTest::mouseMove(widget, centre);
    (void)QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

QString Journey::toolTipOverControl(platform::Window &window, const QString &name)
{
    platform::Control *control = window.FindControl(name);
    if (!control) {
        ADD_FAILURE() << "no control " << name.toStdString();
        return QString();
    }
    // The mouse rests on whatever the control shows at its centre, as a real pointer would.
    QWidget *under = control->childAt(control->rect().center());
    return toolTipOver(under ? under : control);
}

bool Journey::closeByCloseBox(QWidget *window)
{
    if (!window) {
        ADD_FAILURE() << "no window to close";
        return false;
    }
    const QPointer<QWidget> closing(window);
    pressCloseBox(window);
    const bool closed = waitFor([&] { return !closing || !closing->isVisible(); }, 3000);
    EXPECT_TRUE(closed) << "the window \"" << window->windowTitle().toStdString() << "\" stayed open";
    return closed;
}

bool Journey::pressButton(QWidget *root, const QString &text)
{
    if (!root)
        return false;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisible() && withoutMnemonics(button->text()) == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    return false;
}

bool Journey::tabTo(const QWidget *target, int presses)
{
    const auto reached = [target] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == target || target->isAncestorOf(focus));
    };
    for (int press = 0; press < presses && !reached(); ++press)
        key(Qt::Key_Tab);
    return reached();
}

void Journey::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_TRUE(target) << "nothing has the keyboard focus";
    QTest::keyClick(target, key, modifiers);
}

void Journey::type(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "nothing has the keyboard focus";
    QTest::keyClicks(target, text);
}

namespace {
// The modal window that keeps clicks and keys from `window`, or null: an application-modal one
// blocks every other window, a window-modal one the windows it belongs to.
QWidget *blockerOf(QWidget *window)
{
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowModality() == Qt::NonModal)
            continue;
        if (other->windowModality() == Qt::ApplicationModal)
            return other;
        for (QWidget *owner = other->parentWidget(); owner; owner = owner->parentWidget())
            if (owner->window() == window)
                return other;
    }
    return nullptr;
}
} // namespace

bool Journey::menu(platform::Window &window, const QStringList &path)
{
    // The menu bar of a window that a modal window blocks takes no click.
    if (QWidget *blocker = blockerOf(&window)) {
        ADD_FAILURE() << "menu item " << path.join(QStringLiteral(" > ")).toStdString()
                      << " cannot be reached: the modal window \"" << blocker->windowTitle().toStdString()
                      << "\" blocks its window";
        return false;
    }
    QAction *action = findMenuAction(window, path);
    if (!action || !action->isEnabled()) {
        ADD_FAILURE() << "menu item " << path.join(QStringLiteral(" > ")).toStdString()
                      << (action ? " is disabled" : " is missing");
        return false;
    }
    action->trigger();
    return true;
}

bool Journey::menuEnabled(platform::Window &window, const QStringList &path)
{
    QAction *action = findMenuAction(window, path);
    return action && action->isEnabled();
}

// ---- grid ------------------------------------------------------------------------------------

namespace {
QPoint cellCentre(listboxcanvasClass &grid, int64_t row, int64_t col)
{
    // Rows out of view are brought into view as the keyboard would bring them; a press that
    // moves nothing (the row is not there) ends the paging.
    if (row >= 0 && (grid.rowtop(row) < 16 || grid.rowtop(row) + grid.defaultrowheight > grid.height())) {
        grid.setFocus();
        const auto page = [&](Qt::Key key, const auto &far) {
            for (int64_t top = grid.rowtop(row); far();) {
                QTest::keyClick(&grid, key);
                if (grid.rowtop(row) == std::exchange(top, grid.rowtop(row)))
                    break;
            }
        };
        page(Qt::Key_PageDown, [&] { return grid.rowtop(row) + grid.defaultrowheight > grid.height(); });
        page(Qt::Key_PageUp, [&] { return grid.rowtop(row) < 16; });
    }
    const int64_t left = grid.xPosFromEditColumn(col);
    const int64_t right = col + 1 < grid.columncount ? grid.xPosFromEditColumn(col + 1) : left + 20;
    const int64_t x = left + std::max<int64_t>(3, (right - left) / 2);
    const int64_t y = row < 0 ? 8 : grid.rowtop(row) + grid.defaultrowheight / 2;
    return QPoint(int(x), int(y));
}
} // namespace

void Journey::clickCell(listboxcanvasClass &grid, int64_t row, int64_t col, Qt::KeyboardModifiers modifiers)
{
    click(&grid, cellCentre(grid, row, col), modifiers);
}

void Journey::doubleClickCell(listboxcanvasClass &grid, int64_t row, int64_t col)
{
    doubleClick(&grid, cellCentre(grid, row, col));
}

void Journey::clickHeading(listboxcanvasClass &grid, int64_t col) { click(&grid, cellCentre(grid, -1, col)); }

QStringList Journey::gridRow(const listboxcanvasClass &grid, int64_t row)
{
    QStringList cells;
    for (int64_t c = 0; c < grid.columncount; ++c)
        cells << grid.cell(row, c);
    return cells;
}

int64_t Journey::gridColumn(const listboxcanvasClass &grid, const QString &heading)
{
    for (int64_t c = 0; c < grid.columncount; ++c)
        if (grid.heading[c] == heading)
            return c;
    ADD_FAILURE() << "no column " << heading.toStdString();
    return 0;
}

QStringList Journey::gridColumnCells(const listboxcanvasClass &grid, const QString &heading)
{
    QStringList cells;
    const int64_t col = gridColumn(grid, heading);
    for (int64_t row = 0; row < grid.listcount(); ++row)
        cells << grid.cell(row, col);
    return cells;
}

// ---- lists and popups ------------------------------------------------------------------------

void Journey::clickListRow(platform::Listbox &list, int row, Qt::KeyboardModifiers modifiers)
{
    QTreeWidget *tree = list.tree();
    QTreeWidgetItem *item = tree->topLevelItem(row);
    ASSERT_TRUE(item) << "no row " << row;
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers,
                      QPoint(std::min(20, rect.width() / 2), rect.center().y()));
}

void Journey::doubleClickListRow(platform::Listbox &list, int row)
{
    QTreeWidget *tree = list.tree();
    QTreeWidgetItem *item = tree->topLevelItem(row);
    ASSERT_TRUE(item) << "no row " << row;
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    doubleClick(tree->viewport(), QPoint(std::min(20, rect.width() / 2), rect.center().y()));
}

void Journey::clickListRow(ResultListbox &list, int row, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(row >= 0 && row < list.ListCount()) << "no row " << row;
    list.setScrollPosition(row);
    const QRect rect = list.RowRect(row);
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, modifiers,
                      QPoint(std::min(20, rect.width() / 2), rect.center().y()));
}

void Journey::doubleClickListRow(ResultListbox &list, int row)
{
    ASSERT_TRUE(row >= 0 && row < list.ListCount()) << "no row " << row;
    list.setScrollPosition(row);
    const QRect rect = list.RowRect(row);
    doubleClick(list.view()->viewport(), QPoint(std::min(20, rect.width() / 2), rect.center().y()));
}

int Journey::listRowWithText(const platform::Listbox &list, const QString &text, int column)
{
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, column) == text)
            return row;
    return -1;
}

bool Journey::choosePopupRow(platform::PopupMenu &popup, const QString &text, bool isCommand)
{
    QComboBox *combo = popup.comboBox();
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0) {
        ADD_FAILURE() << "the popup has no row " << text.toStdString();
        return false;
    }
    if (combo->currentText() == text)
        return true; // already showing: a user would not choose it again
    return choosePopupRowAt(popup, index, isCommand);
}

bool Journey::choosePopupRowAt(platform::PopupMenu &popup, int index, bool isCommand)
{
    QComboBox *combo = popup.comboBox();
    const QString text = combo->itemText(index);
    QAbstractItemView *view = combo->view();
    if (!clickPopupRow(combo, index))
        return false;
    if (!waitFor([view] { return !view->isVisible(); }, 5000)) {
        ADD_FAILURE() << "the popup's list stayed open after the click on " << text.toStdString();
        return false;
    }
    // A desktop's window manager hands the activation back to the window under a closed popup;
    // the offscreen platform leaves it with the hidden list, where typed keys would go.
    if (view->window()->isAncestorOf(QApplication::focusWidget())) {
        combo->window()->activateWindow();
        waitFor([combo] { return QApplication::activeWindow() == combo->window(); }, 1000);
    }
    if (isCommand)
        return true;
    if (combo->currentText() != text)
        ADD_FAILURE() << "the popup shows " << combo->currentText().toStdString() << " after choosing "
                      << text.toStdString();
    return combo->currentText() == text;
}

bool Journey::clickPopupRow(QComboBox *combo, int index)
{
    QAbstractItemView *view = combo->view();
    if (!view->isVisible())
        QTest::mouseClick(combo, Qt::LeftButton);
    if (!waitFor([view] { return view->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the popup's list did not open";
        return false;
    }
    // The list ignores a release that comes within a double-click time of its opening (it
    // takes it for the end of the opening press), as a user's second click would not. Its
    // timer must have fired, not just run out: QTest::qWait returns without a last pass of the
    // event loop when its final sleep overruns on a loaded machine, so the expiry would still
    // wait in the queue and the click's release would be ignored. One more pass delivers it.
    settle(QApplication::doubleClickInterval() + 50);
    QCoreApplication::processEvents();
    const QModelIndex at = view->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    settle(20);
    return true;
}

void Journey::answerNextDialog(const QString &typed, const QString &button)
{
    ui().dialogActions.push_back([this, typed, button](QDialog *dialog) {
        dialogTexts << visibleTexts(dialog).join(QLatin1Char('\n'));
        if (!typed.isEmpty()) {
            QWidget *field = dialog->focusWidget();
            if (!field)
                field = dialog->findChild<QLineEdit *>();
            if (field)
                QTest::keyClicks(field, typed);
            else
                ADD_FAILURE() << "the dialog has no field to type into";
        }
        pressButton(dialog, button);
    });
}

TABLEBROWSER &Journey::launchOnFileMadeBy(const QString &file, const QString &sql)
{
    SqlFixture::run(file, sql);
    ui().openFiles.push_back(file);
    launch();
    return front();
}

TABLEBROWSER &Journey::openMadeBySqlite3(const QString &file, const QByteArray &script)
{
    const Sqlite3Run made = runSqlite3({QStringLiteral("-bail"), file}, script, 30000);
    EXPECT_TRUE(made.ok()) << made.err.toStdString();
    ui().openFiles.push_back(file);
    launch();
    return front();
}

TABLEBROWSER &Journey::openOnStructurePage(const QString &file, const QByteArray &script, const QString &table)
{
    TABLEBROWSER &window = openMadeBySqlite3(file, script);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    if (!table.isEmpty())
        chooseStructureTable(window, table);
    return window;
}

void Journey::typeOverCell(listboxcanvasClass &grid, int64_t row, const QString &heading, const QString &text)
{
    doubleClickCell(grid, row, gridColumn(grid, heading));
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

void Journey::chooseFieldType(listboxcanvasClass &fields, int64_t row, const QString &type)
{
    clickCell(fields, row, 0);
    settle(700);
    ui().popupChoices.push_back(type);
    const int64_t right = fields.xPosFromEditColumn(1) + platform::deref(fields.column[1]).widthactual;
    click(&fields, QPoint(int(right - 4), int(fields.rowtop(row) + fields.defaultrowheight / 2)));
    settle(300);
    key(Qt::Key_Return);
}

void Journey::startQuery(TABLEBROWSER &window, const QString &sql)
{
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    settle();
    click(&window.EditField2());
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(sql);
    clickControl(window, runQueryButton());
}

void Journey::pressFooterButton(TABLEBROWSER &window, const QString &name)
{
    clickControl(window, name);
    settle(200);
    // Work the button started on a task (a deletion) ends before the user looks again.
    EXPECT_TRUE(waitFor([&] { return window.runningtasks.load() == 0; }, 30000));
}

bool Journey::chooseTable(TABLEBROWSER &window, const QString &table)
{
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    if (!choosePopupRow(chooser, table))
        return false;
    // A new profile does not load rows on choosing a table: Show All does.
    settle(100);
    if (!pressButton(&window, QStringLiteral("Show All")))
        return false;
    // The load starts from a timer and runs on a worker; its completion timer fills the grid.
    settle(300);
    // The load has ended when the status line shows its record count. A load that never ends
    // waits for ever; a table of millions of rows took 11.6 s on a busy machine.
    const bool ended = waitFor([&] { return shownStatus(window).startsWith(QStringLiteral("Records:")); }, 60000);
    settle(200);
    EXPECT_TRUE(ended) << "the rows of " << table.toStdString() << " did not arrive; the status line shows "
                       << shownStatus(window).toStdString();
    return ended;
}

void Journey::saveScreenshots() const
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests' names hold slashes ("Ways/Suite", "Test/Case"): not folders here.
    const QString base = QStringLiteral("journey_%1_%2")
                             .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()))
                             .replace(QLatin1Char('/'), QLatin1Char('_'));
    int n = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !qobject_cast<QMenu *>(widget))
            saveScreenshot(widget, n++ == 0 ? base : base + QLatin1Char('_') + QString::number(n));
}

Preferences *Journey::openPreferencesOn(TABLEBROWSER &window, const QString &tab)
{
    menu(window, {QStringLiteral("File"), QStringLiteral("Preferences...")});
    settle(300);
    Preferences *prefs = shownWindow<Preferences>();
    QTabBar *tabs = prefs ? prefs->findChild<QTabBar *>() : nullptr;
    if (!tabs)
        return nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(QLatin1Char('&')) == tab)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    settle(100);
    return prefs;
}

void Journey::chooseSeparateEditor(TABLEBROWSER &window)
{
    Preferences *prefs = openPreferencesOn(window, QStringLiteral("Content Tab"));
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->FindControl(separateEditorBox())->isVisible());
    clickControl(*prefs, separateEditorBox());
    prefs->close();
    settle(100);
}

void Journey::chooseStructureTable(TABLEBROWSER &window, const QString &table)
{
    platform::Listbox &tables = window.ListBox3();
    const int row = listRowWithText(tables, table, 1);
    EXPECT_GE(row, 0) << "no table " << table.toStdString();
    if (row >= 0)
        clickListRow(tables, row);
    settle(500);
}
