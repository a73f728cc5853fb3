/*
 * Ends a table rebuild on the window's side: it reports the outcome, has the table shown again,
 * then restores the scroll position and clears the editing and progress state. Event_Run starts
 * the chain, and afterShowing continues it once the table has been read. While the window still
 * exists, tellEnded passes the result to the ended callback, whether the refresh succeeds or
 * throws.
 */
#include "tasks/StructuralTasks.h"
#include "tasks/StructureView.h"
#include "tasks/TableRebuildCompletionTimer.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/Sound.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "resources/SuccessSound.h"

#include <utility>

void TableRebuildCompletionTimer::reportOutcome(const QString &message)
{
    if (!message.isEmpty())
        platform::ui().MsgBox(platform::shownText(message));
    else if (!Prefsmodule::dontding)
        if (const platform::SoundPtr ding = DING())
            ding->Play();
}

void TableRebuildCompletionTimer::Event_Run()
{
    reportOutcome(errmessage);
    MainWindowBase *window = parentwindow.data();
    if (!window)
        return;
    // On a server the table is read again on the window's read task; the rest follows it.
    auto self = std::static_pointer_cast<TableRebuildCompletionTimer>(shared_from_this());
    try {
        StructureView::of(*window).showtableThen(tablename, [self](MainWindowBase &owner) {
            try {
                // Caught here too, because this continuation may run after Event_Run has returned,
                // outside its try block.
                self->afterShowing(owner);
            } catch (...) {
                self->tellEnded(owner, false);
                throw;
            }
        });
    } catch (...) {
        // A close waiting for the rebuild hears of its end even when showing the table failed.
        tellEnded(*window, false);
        throw;
    }
}

void TableRebuildCompletionTimer::tellEnded(MainWindowBase &window, bool rebuilt)
{
    // The callback is emptied before it is called, so a failure that passes through both catch
    // blocks of Event_Run is told once.
    if (ended)
        std::exchange(ended, {})(window, rebuilt);
}

void TableRebuildCompletionTimer::afterShowing(MainWindowBase &window)
{
    window.Listbox4().setscrollposition(listboxscrollposition);
    window.Contentlistbox().lastwhere = QStringLiteral("danger");
    if (releasesContentTable())
        window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).setListIndex(0);
    window.Listbox4().recordwasedited = false;
    StructuralTasks::of(window).structaddingrow = false;
    StructuralTasks::of(window).ProgressWheel2().setVisible(false);
    afterRefresh(window);
    // Told last, so the callback finds the refresh done.
    tellEnded(window, errmessage.isEmpty());
}
