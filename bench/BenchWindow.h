#pragma once
// A main window opened on a benchmark's file as an opening does it (the table list filled), and
// what the benches that drive a shown window do alike: the process made ready for one, the Run
// Query button pressed as the mouse presses it, a result list sorted by a click on a heading,
// and the sqlite3 program's time for the same SELECT.
#include "BenchSummary.h"
#include "app/PageFactories.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/PopupMenu.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <cstdio>
#include <memory>

namespace bench {

// The window, or null when the file did not open.
inline std::unique_ptr<TABLEBROWSER> openWindow(const QString &path)
{
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    if (!window->openthedatabasefile(path, QString()))
        return nullptr;
    window->opentheconnection();
    return window;
}

// The row of the table chooser that names `table`; -1 when none does.
inline int rowOf(const platform::PopupMenu &chooser, const char *table)
{
    for (int i = 0; i < chooser.ListCount(); ++i)
        if (chooser.List(i) == QLatin1String(table))
            return i;
    return -1;
}

// The process of a bench that drives a shown window. Made before the application: the offscreen
// platform, and the preferences (the query history with them) in a folder of the run's own.
class WindowBench {
public:
    WindowBench()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", folder_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
    }

    // A file of the run's folder.
    QString file(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // Once the application is made: the scripted dialogs, the pages and the shared menu (the
    // history is not what is measured: none is kept), then a shown window on `path`; null, and
    // said, when the file did not open.
    std::unique_ptr<TABLEBROWSER> open(const QString &path)
    {
        if (!servicesReady_) {
            platform::installUI(std::make_unique<ScriptedUI>());
            installPageFactories();
            Prefsmodule::numberofqueriestostore = 0;
            TableBrowserMenu::Shared();
            servicesReady_ = true;
        }
        auto window = openWindow(path);
        if (!window)
            std::printf("the file %s did not open\n", qPrintable(path));
        return window;
    }

private:
    QTemporaryDir folder_;
    bool servicesReady_ = false;
};

// The time the sqlite3 program takes to print `select` of `path` as CSV to /dev/null, in ms.
inline double sqlite3CsvMs(const QString &path, const char *select)
{
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), path, QString::fromLatin1(select)});
    program.waitForFinished(-1);
    return msSince(clock);
}

// A press and release in the middle of the SQL Query page's Run Query button, through the event
// loop as the mouse makes them; waits until the run has started and ended.
inline void runQueryByClick(TABLEBROWSER &window)
{
    auto &button = window.ControlAs<FooterBarCanvas>(QStringLiteral("runquerybutton"));
    QTimer::singleShot(0, &button, [&button] {
        const QPoint middle = button.rect().center();
        QTest::mousePress(&button, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, middle);
    });
    (void)waitUntil([&] { return !button.isEnabled(); }, 10000);
    (void)waitUntil([&] { return button.isEnabled() && window.runningtasks == 0; }, 900000);
}

// A click on the heading of `column` of `list`, through the event loop as a user's comes, to the
// end of the sort it starts; the longest stall of the user-interface thread meanwhile, in ms
// (negative when the sort did not end); `sortMs` gets the time to the sorted rows.
inline double headingSortStallMs(ResultListbox &list, int column, Heartbeat &heartbeat, double &sortMs)
{
    QHeaderView *heading = list.view()->horizontalHeader();
    const QPoint middle(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                        heading->height() / 2);
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, heading,
                       [heading, middle] { QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle); });
    const bool ended = waitUntil(
        [&] { return heading->isSortIndicatorShown() && heading->sortIndicatorSection() == column && !list.Sorting(); },
        600000);
    const double stall = heartbeat.stopMs();
    sortMs = msSince(clock);
    return ended ? stall : -1;
}

} // namespace bench
