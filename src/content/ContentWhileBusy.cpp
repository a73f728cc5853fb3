/*
 * Puts off a table choice or a content load while the window's database is busy, by handing
 * AfterTheQuery a closure to run later. Both functions return true when the work was put off, and
 * false when the caller must go on with it at once. A choice and a load wait under separate keys,
 * so a newly waiting choice can drop an older load.
 */
#include "content/ContentWhileBusy.h"

#include "content/ContentPage.h"
#include "core/AfterTheQuery.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"

#include <utility>

namespace {
const QString kChoice = QStringLiteral("content table");
const QString kLoad = QStringLiteral("content load");

void showWheel(MainWindowBase &window, bool shown)
{
    if (platform::Control *wheel = window.FindControl(QStringLiteral("ProgressWheel1")))
        wheel->setVisible(shown);
}

// The one-shot requests a load reads and clears, kept for a load that runs later.
struct LoadRequests {
    bool gettingall;
    bool limitingrows;
    bool gettinglastk;
    int64_t limitrowstart;
    int64_t limitrowamount;
    QString lastwhere;

    static LoadRequests take(MainWindowBase &window)
    {
        // Only the three flags are cleared; the limit range and lastwhere are copied and stay as
        // they were.
        LoadRequests taken{std::exchange(ContentPage::of(window).gettingall, false),
                           std::exchange(ContentPage::of(window).limitingrows, false),
                           std::exchange(ContentPage::of(window).gettinglastk, false),
                           ContentPage::of(window).limitrowstart,
                           ContentPage::of(window).limitrowamount,
                           window.Contentlistbox().lastwhere};
        return taken;
    }
    void restore(MainWindowBase &window) const
    {
        // Overwrites whatever was set since the take, so the load sees the values of the moment it
        // was asked for.
        ContentPage::of(window).gettingall = gettingall;
        ContentPage::of(window).limitingrows = limitingrows;
        ContentPage::of(window).gettinglastk = gettinglastk;
        ContentPage::of(window).limitrowstart = limitrowstart;
        ContentPage::of(window).limitrowamount = limitrowamount;
        window.Contentlistbox().lastwhere = lastwhere;
    }
};
} // namespace

bool ContentWhileBusy::chooseLater(MainWindowBase &window, const QString &table)
{
    const bool waits = AfterTheQuery::waits(window, window.mySuperDb, kChoice, [&window, table] {
        auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
        // The wheel goes off first, so one shown by the change handler is not hidden again.
        showWheel(window, false);
        // A chooser that has since moved to another table makes this choice stale, and it is
        // skipped.
        if (chooser && chooser->Text() == table)
            ContentPage::of(window).PopupMenu1_Change(*chooser);
    });
    if (waits) {
        // A load asked for before belongs to the table chosen before.
        AfterTheQuery::drop(window, kLoad);
        showWheel(window, true);
    }
    return waits;
}

bool ContentWhileBusy::loadLater(MainWindowBase &window, const QString &condition, const QString &order)
{
    // Taken before asking, because the closure needs its own copy.
    const LoadRequests requests = LoadRequests::take(window);
    const bool waits = AfterTheQuery::waits(window, window.mySuperDb, kLoad, [&window, requests, condition, order] {
        // What the caller set after asking (a search's condition, a cleared sign) comes back
        // once the load has read what it read when asked.
        const QString after = window.Contentlistbox().lastwhere;
        // If lastwhere was "a" when asked and the caller then set "b", the load runs with "a" and
        // "b" is put back afterwards.
        requests.restore(window);
        ContentPage::of(window).loadrecordset(condition, order);
        window.Contentlistbox().lastwhere = after;
    });
    if (!waits)
        requests.restore(window);
    else
        showWheel(window, true);
    return waits;
}
