#include "schema/StructuralTasks.h"
#include "schema/StructureView.h"
#include "schema/TableRebuildCompletionTimer.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/text/Text.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/Sound.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "resources/SuccessSound.h"

#include <utility>

void TableRebuildCompletionTimer::reportOutcome(MainWindowBase *window, const QString &message)
{
    if (!message.isEmpty() && window && StructureView::of(*window).tellBrokenViewRefusal(message))
        return;
    if (!message.isEmpty())
        platform::ui().MsgBox(platform::shownText(message));
    else if (!Prefsmodule::dontding)
        if (const platform::SoundPtr ding = DING())
            ding->Play();
}

// A rebuild on a server whose connection went with its failure: the reply to one of its
// statements was cut, so whether the server made the change is unknown. The user reads that
// once; the window shows the loss instead of reading the table again on a connection that is
// gone, and a close that waited for the change goes on to keep the window.
bool TableRebuildCompletionTimer::endedWithTheConnection(MainWindowBase &window)
{
    if (errmessage.isEmpty() || !window.AMConnectedtoServer || !window.myServerdb || window.myServerdb->IsConnected())
        return false;
    // Undoing it failed for want of the connection: the server's own end of it is what is unknown.
    const QString failure = errmessage.left(errmessage.indexOf(QLatin1String("  The changes could not be undone")));
    platform::ui().MsgBox(platform::endSentence(platform::shownText(failure)) + QLatin1Char(' ') +
                          platform::CubeSQLServer::unknownOutcomeText());
    window.Listbox4().recordwasedited = false;
    StructuralTasks::of(window).structaddingrow = false;
    StructuralTasks::of(window).ProgressWheel2().setVisible(false);
    window.showserverconnectionlost();
    tellEnded(window, false);
    return true;
}

void TableRebuildCompletionTimer::Event_Run()
{
    MainWindowBase *window = parentwindow.data();
    if (window && endedWithTheConnection(*window))
        return;
    reportOutcome(window, errmessage);
    if (errmessage.isEmpty() && !otherswords.isEmpty())
        platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(otherswords));
    if (!window)
        return;
    // On a server the table is read again on the window's read task; the rest follows it.
    auto self = std::static_pointer_cast<TableRebuildCompletionTimer>(shared_from_this());
    try {
        StructureView::of(*window).showtableThen(tablename, [self](MainWindowBase &owner) {
            try {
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
    tellEnded(window, errmessage.isEmpty());
}
