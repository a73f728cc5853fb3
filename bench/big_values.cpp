// A row with big values, as a user meets it: a 10 MB text and a 5 MB BLOB in one row (beside a
// row of small values), shown on the SQL Query page and on the Content page of a shown main
// window. The values are made by the sqlite3 program, as a user's file is. Summary lines (median
// and worst; the goal beside each):
//   big-value query stall ms    the longest time the user-interface thread handled no event, from
//                               a click on Run Query for "SELECT * FROM big" to the end of the
//                               run, over the page shown again and over a click on each row
//   big-value content stall ms  the same from choosing the table in the Content page's popup to
//                               its rows in the grid, and over the page shown again
//   value viewer stall ms       the same from a double click on the 10 MB text to its viewer shown
//                               (and closed again): on the SQL Query page's result list, on the
//                               Views page's list, and the Content page's cell text editor, on
//                               the SQL Query page and in the cell text editor also on the 5 MB
//                               BLOB
// QS_BENCH_PAIRS shortens a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "editors/tableviewereditor1.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cstdio>

namespace {
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
const char *const kMakeTables =
    "CREATE TABLE big(id INTEGER PRIMARY KEY, t TEXT, b BLOB);"
    "INSERT INTO big VALUES (1, replace(hex(zeroblob(5242880)), '00', 'ab'), randomblob(5242880));"
    "INSERT INTO big VALUES (2, 'small', X'FFD8FFE0');"
    "CREATE TABLE tiny(x); INSERT INTO tiny VALUES (1);"
    "CREATE TABLE blobfirst(b BLOB, t TEXT); INSERT INTO blobfirst SELECT b, t FROM big ORDER BY id;"
    "CREATE VIEW bigview AS SELECT * FROM big ORDER BY id;";

bool makeFile(const QString &path)
{
    QProcess program;
    program.start(QStringLiteral("sqlite3"), {path, QString::fromLatin1(kMakeTables)});
    return program.waitForFinished(-1) && program.exitCode() == 0;
}

// Runs `action` through the event loop, as input comes, and waits for `done`; the longest stall
// of the user-interface thread from the action to a short while after `done`.
double stallOver(bench::Heartbeat &heartbeat, QObject *context, const std::function<void()> &action,
                 const std::function<bool()> &done, int timeoutMs = 600000)
{
    heartbeat.start();
    QTimer::singleShot(0, context, action);
    if (!bench::waitUntil(done, timeoutMs))
        std::printf("the step did not end\n");
    (void)bench::waitUntil([] { return false; }, 200); // paints and releases after it
    return heartbeat.stopMs();
}

double queryPageStall(TABLEBROWSER &window, bench::Heartbeat &heartbeat)
{
    window.ShowPage(2);
    (void)bench::waitUntil([] { return false; }, 100);
    auto &button = window.ControlAs<FooterBarCanvas>(QStringLiteral("runquerybutton"));
    auto &list = window.ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    window.EditField2().setText(QStringLiteral("SELECT * FROM big ORDER BY id"));
    const double run = stallOver(
        heartbeat, &button,
        [&button] {
            QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
            QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
        },
        [&] { return button.isEnabled() && window.runningtasks == 0 && list.ListCount() == 2; });
    const double shownAgain = stallOver(
        heartbeat, &window,
        [&window] {
            window.ShowPage(0);
            window.ShowPage(2);
        },
        [] { return true; });
    QWidget *viewport = list.view()->viewport();
    double clicks = 0;
    for (int row : {1, 0}) {
        const QPoint at(20, list.RowRect(row).center().y());
        clicks = std::max(clicks, stallOver(
                                      heartbeat, viewport,
                                      [viewport, at] { QTest::mouseClick(viewport, Qt::LeftButton, {}, at); },
                                      [] { return true; }));
        (void)bench::waitUntil([] { return false; }, 300); // past the double-click time
    }
    std::printf("query page: run %.0f ms, shown again %.0f ms, row clicks %.0f ms longest stall\n", run, shownAgain,
                clicks);
    return std::max({run, shownAgain, clicks});
}

// A click and a double click at `at` in `viewport`, as the mouse makes them (QTest's double click
// leaves the button down: the release follows), to the cell viewer shown; the viewer is closed
// again (not measured).
double viewerStall(bench::Heartbeat &heartbeat, QWidget *viewport, QPoint at, const char *where)
{
    const double stall = stallOver(
        heartbeat, viewport,
        [viewport, at] {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        },
        [] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); }, 20000);
    if (tableviewereditor1 *viewer = tableviewereditor1::Current())
        viewer->Close();
    else
        std::printf("no viewer opened on the %s\n", where);
    (void)bench::waitUntil([] { return !tableviewereditor1::Current(); }, 10000);
    (void)bench::waitUntil([] { return false; }, 300); // past the double-click time
    return stall;
}

// The viewer of the 10 MB text on the three pages that show it.
double viewerStalls(TABLEBROWSER &window, bench::Heartbeat &heartbeat)
{
    window.ShowPage(2);
    auto &list = window.ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    QHeaderView *heading = list.view()->horizontalHeader();
    const double query = viewerStall(heartbeat, list.view()->viewport(),
                                     QPoint(heading->sectionViewportPosition(1) + 10, list.RowRect(0).center().y()),
                                     "query page");
    list.view()->scrollTo(list.view()->model()->index(0, 2));
    const double queryBlob = viewerStall(heartbeat, list.view()->viewport(),
                                         QPoint(heading->sectionViewportPosition(2) + 10, list.RowRect(0).center().y()),
                                         "query page");
    list.view()->scrollTo(list.view()->model()->index(0, 0));

    window.ShowPage(1);
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu6"));
    auto &rows = window.ControlAs<ResultListbox>(QStringLiteral("ListBox6"));
    chooser.setListIndex(0);
    chooser.setListIndex(bench::rowOf(chooser, "bigview"));
    (void)bench::waitUntil([&] { return rows.ListCount() == 2 && window.runningtasks == 0; }, 600000);
    (void)bench::waitUntil([] { return false; }, 300); // the list laid out with its rows
    QHeaderView *viewHeading = rows.view()->horizontalHeader();
    const double views = viewerStall(heartbeat, rows.view()->viewport(),
                                     QPoint(viewHeading->sectionViewportPosition(1) + 10, rows.RowRect(0).center().y()),
                                     "views page");

    window.ShowPage(0);
    Prefsmodule::EditTextContentInSepEditor = true; // a double click opens the cell text editor
    listboxcanvasClass &grid = window.Contentlistbox();
    const auto editorStall = [&](int64_t column) {
        const QPoint at(int(grid.xPosFromEditColumn(column)) + 20, int(grid.rowtop(0) + grid.defaultrowheight / 2));
        return viewerStall(heartbeat, &grid, at, "content page");
    };
    const double editor = editorStall(1);
    // The BLOB first, where a click reaches it beside the wide text column.
    auto &tables = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    tables.setListIndex(bench::rowOf(tables, "blobfirst"));
    const auto headed = [&grid](const char *name) {
        for (int64_t c = 0; c < grid.columncount && c <= grid.heading.Ubound(); ++c)
            if (grid.heading[c] == QLatin1String(name))
                return c;
        return int64_t(-1);
    };
    (void)bench::waitUntil([&] { return window.runningtasks == 0 && grid.listcount() == 2 && headed("b") >= 0; },
                           600000);
    const double blobEditor = editorStall(headed("b"));
    std::printf("value viewer: query page %.0f ms (BLOB %.0f ms), views page %.0f ms, cell editor %.0f ms (BLOB %.0f "
                "ms) longest stall\n",
                query, queryBlob, views, editor, blobEditor);
    return std::max({query, queryBlob, views, editor, blobEditor});
}

double contentPageStall(TABLEBROWSER &window, bench::Heartbeat &heartbeat)
{
    window.ShowPage(0);
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    const auto ended = [&window](int64_t rows) {
        return window.runningtasks == 0 && window.Contentlistbox().listcount() == rows;
    };
    (void)stallOver(
        heartbeat, &window, [&] { chooser.setListIndex(bench::rowOf(chooser, "tiny")); }, [&] { return ended(1); });
    const double load = stallOver(
        heartbeat, &window, [&] { chooser.setListIndex(bench::rowOf(chooser, "big")); }, [&] { return ended(2); });
    const double shownAgain = stallOver(
        heartbeat, &window,
        [&window] {
            window.ShowPage(2);
            window.ShowPage(0);
        },
        [] { return true; });
    std::printf("content page: load %.0f ms, shown again %.0f ms longest stall\n", load, shownAgain);
    return std::max(load, shownAgain);
}
} // namespace

int main(int argc, char **argv)
{
    bench::WindowBench process;
    QApplication app(argc, argv);
    const QString path = process.file("big.sqlite");
    if (!makeFile(path)) {
        std::printf("the sqlite3 program did not make the file\n");
        return 1;
    }
    Prefsmodule::loadrecsimmediately = true;
    bench::Heartbeat heartbeat;
    auto window = process.open(path);
    if (!window)
        return 1;
    bench::Samples query, content, viewer;
    for (int pair = 0; pair < kPairs; ++pair) {
        query.add(queryPageStall(*window, heartbeat));
        content.add(contentPageStall(*window, heartbeat));
        viewer.add(viewerStalls(*window, heartbeat));
        std::fflush(stdout);
    }
    window->Close();
    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    summary.line("big-value query stall ms", query, 100, Judge::Worst);
    summary.line("big-value content stall ms", content, 100, Judge::Worst);
    summary.line("value viewer stall ms", viewer, 100, Judge::Worst);
    return summary.allMet() ? 0 : 1;
}
