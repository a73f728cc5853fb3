// Window journeys: the main windows as a keyboard user meets them. A window made only for a
// connection or a file that did not open goes with the dialog that was cancelled; Ctrl+W closes
// any main window; buttons show their help tags under a resting mouse; the content grid's
// horizontal scroll bar scrolls only over columns that do not fit.
#include "journeys/Journey.h"

#include "app/App.h"
#include "grid/ColumnClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/ToolItem.h"
#include "platform/sqlite/DatabaseConversion.h"
#include "platform/ui/ScrollBar.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolBar>

namespace {

class WindowJourney : public Journey {
protected:
    QString makeFile(const QString &name, const QString &script)
    {
        const QString file = path(name);
        SqlFixture::run(file, script);
        return file;
    }
    QString plainFile()
    {
        return makeFile(
            QStringLiteral("plain.db"),
            QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one');"));
    }
    static QStringList titles()
    {
        QStringList out;
        for (TABLEBROWSER *window : mainWindows())
            out << window->windowTitle();
        return out;
    }
};

// The connection form cancelled with its button or with Escape: the window made for it goes
// too, and the window the user came from is left as it was.
TEST_F(WindowJourney, ACancelledServerConnectionLeavesNoEmptyWindowBehind)
{
    const QString file = plainFile();
    launch({file});
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        ui().dialogActions.push_back([byEscape](QDialog *dialog) {
            // The keyboard's keys go to the form's focused field.
            if (byEscape)
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
            else
                pressButton(dialog, QStringLiteral("Cancel"));
        });
        menu(front(), {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
        settle(1300);
        EXPECT_TRUE(ui().dialogActions.empty()) << "the connection form was not shown";
        EXPECT_EQ(titles(), QStringList({file}));
    }
}

// A file handed to the running program whose key prompt is cancelled opens nothing, and
// leaves no window of its own behind.
TEST_F(WindowJourney, ACancelledKeyPromptForAHandedOverFileLeavesNoEmptyWindowBehind)
{
    const QString file = plainFile();
    const QString secret = makeFile(QStringLiteral("secret.db"), QStringLiteral("CREATE TABLE s(x);"));
    platform::DatabaseConversion conversion(secret, QByteArray(), QByteArrayLiteral("k3y"));
    ASSERT_TRUE(conversion.run()) << conversion.message().toStdString();
    launch({file});
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    secondStart({secret});
    EXPECT_EQ(dialogTexts.size(), 1) << "the key was not asked for";
    EXPECT_EQ(titles(), QStringList({file}));
}

// Ctrl+W closes the front main window, whatever has the focus in it, as File > Close Window does.
TEST_F(WindowJourney, CtrlWClosesTheFrontMainWindow)
{
    const QString first = plainFile();
    const QString second = makeFile(QStringLiteral("second.db"), QStringLiteral("CREATE TABLE u(a, b);"));
    launch({first, second});
    ASSERT_EQ(titles(), QStringList({first, second}));
    TABLEBROWSER &window = front();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
    key(Qt::Key_W, Qt::ControlModifier);
    settle(300);
    EXPECT_EQ(titles(), QStringList({first}));
}

// The mouse resting on a footer button, a page's bar button or a toolbar button shows what the
// button does before the user presses it, also while another window (here About) is in front.
TEST_F(WindowJourney, RestingTheMouseOnAButtonShowsItsHelpTag)
{
    launch({plainFile()});
    TABLEBROWSER &window = front();
    menu(window, {QStringLiteral("Help"), QStringLiteral("About QuorSQLite...")});
    settle(300);
    ASSERT_NE(QApplication::activeWindow(), &window) << "the About window is not in front";
    const struct {
        const char *page;
        QString control;
        const char *tag;
    } buttons[] = {
        {"Content", deleteAllButton(), "Delete all records from the showing table."},
        {"Content", refreshTablesButton(), "Refresh Tables"},
        {"Views", reloadViewsButton(), "Reload Views"},
        {"Triggers", addTriggerButton(), "Add a Trigger"},
    };
    for (const auto &button : buttons) {
        SCOPED_TRACE(button.control.toStdString());
        menu(window, {QStringLiteral("Tab"), QString::fromLatin1(button.page)});
        settle(100);
        EXPECT_EQ(toolTipOverControl(window, button.control), QString::fromUtf8(button.tag));
    }
    QWidget *structure = nullptr;
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        if (QWidget *found = bar->widgetForAction(window.Toolbar11().StructureButton->action()))
            structure = found;
    EXPECT_EQ(toolTipOver(structure), QStringLiteral("Structure"));
}

// The content grid's horizontal bar, dragged as far right as it goes.
class GridScrollJourney : public WindowJourney {
protected:
    // Presses the bar's trough right of its handle until it moves no more, as a user pages
    // through the columns.
    static void pageToTheRightEnd(platform::ScrollBar &bar)
    {
        QScrollBar *widget = bar.scrollBar();
        const QPoint nearEnd(widget->width() - widget->height() - 2, widget->height() / 2);
        for (int i = 0; i < 40; ++i) {
            const int before = widget->value();
            QTest::mouseClick(widget, Qt::LeftButton, {}, nearEnd);
            settle(20);
            if (widget->value() == before)
                break;
        }
        settle(100);
    }
    // The first column drawn wholly or partly inside the grid.
    static int64_t firstShownColumn(listboxcanvasClass &grid)
    {
        for (int64_t c = 0; c < grid.columncount; ++c)
            if (grid.column[c]->left + grid.column[c]->widthactual > 0)
                return c;
        return -1;
    }
};

TEST_F(GridScrollJourney, WithEveryColumnInViewTheHorizontalBarDoesNotScroll)
{
    const QString file = makeFile(QStringLiteral("narrow.db"),
                                  QStringLiteral("CREATE TABLE track(id INTEGER PRIMARY KEY, name TEXT, ms INTEGER);"
                                                 "INSERT INTO track VALUES (1, 'intro', 61000), (2, 'coda', 42000);"));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("track")));
    auto &bar = window.ControlAs<platform::ScrollBar>(QStringLiteral("ScrollBar2"));
    listboxcanvasClass &grid = window.Contentlistbox();
    pageToTheRightEnd(bar);
    EXPECT_EQ(bar.scrollBar()->maximum(), 0) << "the handle fills the bar";
    EXPECT_EQ(firstShownColumn(grid), 0);
    EXPECT_EQ(gridRow(grid, 0).value(0), QStringLiteral("1"));
}

TEST_F(GridScrollJourney, ScrolledToTheEndTheLastColumnsFillTheGrid)
{
    QString columns;
    QString values;
    for (int c = 0; c < 14; ++c) {
        columns +=
            QStringLiteral("%1 long_column_heading_number_%2 TEXT").arg(c ? QStringLiteral(",") : QString()).arg(c);
        values += QStringLiteral("%1'a rather long value to widen column %2'")
                      .arg(c ? QStringLiteral(",") : QString())
                      .arg(c);
    }
    const QString file =
        makeFile(QStringLiteral("wide.db"),
                 QStringLiteral("CREATE TABLE wide(%1); INSERT INTO wide VALUES (%2);").arg(columns, values));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("wide")));
    auto &bar = window.ControlAs<platform::ScrollBar>(QStringLiteral("ScrollBar2"));
    listboxcanvasClass &grid = window.Contentlistbox();
    pageToTheRightEnd(bar);
    ASSERT_GT(bar.scrollBar()->value(), 0) << "the columns do not fit, so the bar scrolls";
    const int64_t last = grid.columncount - 1;
    const int64_t first = firstShownColumn(grid);
    ASSERT_GT(first, 0);
    EXPECT_LE(grid.column[last]->left + grid.column[last]->widthactual, grid.Width()) << "the last column is whole";
    // One column less scrolled off would not fit: no empty space is left beside the last one.
    int64_t fromBefore = grid.column[first - 1]->widthactual;
    for (int64_t c = first; c <= last; ++c)
        fromBefore += grid.column[c]->widthactual;
    EXPECT_GT(fromBefore, grid.Width());
}

} // namespace
