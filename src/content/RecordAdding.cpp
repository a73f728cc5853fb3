// The Add button under the content grid: appends a new record row filled with the column
// defaults and opens its first cell. Nothing is written here: the row becomes an INSERT when
// it is committed (left, Add pressed again, or the window closing).
#include "mainwindow/MainWindowBase.h"
#include "prefs/Prefsmodule.h"
#include "recordwrites/RecordWrites.h"

#include "content/ContentPage.h"
#include "recordwrites/NewRecordRow.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"

void ContentPage::Canvas6_Action(FooterBarCanvas &)
{
    // Taken once per press, so every CURRENT_TIME column of the new row holds the same time.
    const QString timeText = NewRecordRow::timeTextNow();
    if (!hascontentdatabase())
        return;
    if (window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"))
            .Text()
            .compare(QLatin1String("Table Name"), Qt::CaseInsensitive) == 0) {
        platform::ui().Beep();
        return;
    }
    // A table whose rows cannot be told apart takes no new rows here either: the new row
    // could not be read back or edited afterwards.
    if (refusereadonlycontent())
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    ScrollBar2().setValue(0);
    grid.lastwhere.clear();
    if (RecordWrites::of(window).addingarecord)
        RecordWrites::of(window).readdingarecord = true;
    // The pending row is written first (on a server, once its reply is in); a new row pending
    // opens the next one once it has been read back.
    if (grid.recordwasedited) {
        grid.recordwasedited = false;
        RecordWrites::of(window).writeRow(grid.editrow, [](RecordWrites::RowWrite outcome) {
            if (outcome == RecordWrites::RowWrite::Written)
                playding(Prefsmodule::dontding);
            else if (outcome == RecordWrites::RowWrite::Failed)
                platform::ui().MsgBox(QStringLiteral("Prior record failed to be updated."));
        });
        return;
    }
    NewRecordRow::open(window, grid, timeText);
}
