#pragma once
// The completion of every column rebuild, on the UI thread: reports the rebuild's failure or
// plays the success sound, then shows the table again on the Structure page (scrolled back to
// where the field grid was), marks the content grid's column model stale and hides the busy
// wheel. The rebuild recreated the table's indexes itself, so nothing is replayed here.
#include "facadework/CompletionTimerThreadRB.h"

#include <functional>

class TableRebuildCompletionTimer : public CompletionTimerThreadRB {
public:
    int64_t listboxscrollposition = 0; // the field grid's first shown row at the start
    // Told, once the table is shown again, whether the rebuild was made: a close that writes the
    // field grid's edited row waits for this (none is set otherwise).
    std::function<void(MainWindowBase &, bool rebuilt)> ended;
    // What SQLite changed besides the copied rows, in its figures (written by the rebuild's
    // task); told after the outcome.
    QString otherswords;

    // Shows a non-empty failure unchanged (one for a broken view as the Structure page of
    // `window` tells it, when the window is still there), or plays the success sound unless
    // "Don't Ding" is set.
    static void reportOutcome(MainWindowBase *window, const QString &message);

protected:
    void Event_Run() override;
    // True when the Content page should let go of the table (its columns changed).
    virtual bool releasesContentTable() const { return true; }
    // The steps after the table is shown again (scroll position, wheel, afterRefresh).
    void afterShowing(MainWindowBase &window);
    // A further step of one kind of rebuild, after the refresh.
    virtual void afterRefresh(MainWindowBase &window) { (void)window; }
    // Tells `ended`, once.
    void tellEnded(MainWindowBase &window, bool rebuilt);
    // True, the loss told and shown, when the rebuild failed with its server's connection.
    bool endedWithTheConnection(MainWindowBase &window);
};
