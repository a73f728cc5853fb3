#pragma once
// What the benchmarks that load a big table into a shown main window's grid share: choosing the
// table and waiting for the whole load, a heading click and the wait for the whole order, and the
// sqlite3 program's time for the same work.
#include "BenchSummary.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <cstdio>

namespace bench {

// The table chosen in the window's table chooser, and the wait for all its rows in the grid.
inline double loadTable(TABLEBROWSER &window, const char *table, int64_t rows)
{
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, &window, [&] {
        for (int i = 0; i < chooser.ListCount(); ++i)
            if (chooser.List(i) == QLatin1String(table))
                chooser.setListIndex(i);
    });
    if (!waitUntil([&] { return window.runningtasks == 0 && window.Contentlistbox().listcount() == rows; }, 900000))
        std::printf("the load of %s did not end with %lld rows\n", table, (long long)rows);
    return msSince(clock);
}

// A press and release on the heading of `column`, and the wait for the whole order in the grid;
// its time in milliseconds.
inline double sortByHeading(listboxcanvasClass &grid, const char *column)
{
    int64_t at = -1;
    for (int64_t c = 0; c <= grid.heading.Ubound(); ++c)
        if (grid.heading[c] == QLatin1String(column))
            at = c;
    const int x = int(grid.xPosFromEditColumn(at) + 20);
    QElapsedTimer clock;
    clock.start();
    bool pressed = false;
    QTimer::singleShot(0, &grid, [&] {
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(x, 8));
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(x, 8));
        pressed = true;
    });
    if (!waitUntil([&] { return pressed && !grid.sorting(); }, 600000))
        std::printf("the sort by %s did not end\n", column);
    return msSince(clock);
}

// The sqlite3 program's time for `arguments`, its output to /dev/null.
inline double sqlite3Ms(const QStringList &arguments)
{
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), arguments);
    program.waitForFinished(-1);
    return msSince(clock);
}

} // namespace bench
