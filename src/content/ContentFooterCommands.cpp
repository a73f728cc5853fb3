// The content footer's commands: set global value, sort, limit and show columns, refresh;
// and the binding of every content tool segment of the footer to its handler.
#include "mainwindow/MainWindowBase.h"

#include "content/ColumnSelector.h"
#include "content/ContentPage.h"
#include "core/EncodingNames.h"
#include "content/SortRecords.h"
#include "content/setglobalvaluewindow.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

namespace {

// The names the encoding segment offers; "-" entries are separator lines.
const char *const kEncodingItems = "UTF8,-,Win Arabic,Win Baltic Rim,Win Cyrillic,Win Greek,Win Latin 1,Win Latin 2,"
                                   "Win Vietnamese,-,K018-R,-,Shift-JIS,-,ISO Arabic,ISO Cyrillic,ISO Greek,"
                                   "ISO Hebrew,ISO Latin 1,ISO Latin 2";

// Makes the encoding segment a popup of the offered names and presets it to the default
// encoding of the preferences when it offers that name (else it keeps "UTF8").
void setUpEncodingSegment(FooterBarCanvas &segment)
{
    // The type and the item list are set before the default is looked up, because the search below
    // walks the list built here.
    segment.type = FooterBarCanvas::PopupButton;
    segment.popupitems = QString::fromLatin1(kEncodingItems);
    // Separators stay in the list as entries of their own, so an index counts them too: "UTF8" is
    // 0, the first "-" is 1 and "Win Arabic" is 2.
    segment.popuplist = segment.popupitems.split(QLatin1Char(','));
    int64_t index = 0;
    for (int64_t i = 0; i < segment.listcount(); ++i)
        if (!Prefsmodule::defaultencoding.isEmpty() &&
            segment.popuplist[i].compare(Prefsmodule::defaultencoding, Qt::CaseInsensitive) == 0) {
            // The first match wins, whatever its letter case. A default of "shift-jis" stops at
            // index 12, while an empty or unlisted default leaves index at 0.
            index = i;
            break;
        }
    segment.listindex(index);
}

} // namespace

void ContentPage::bindContentToolHandlers()
{
    // Pairs a control's name with a member function. The handlers share one signature, so a single
    // loop can bind them all.
    struct Binding {
        const char *name;
        void (ContentPage::*action)(FooterBarCanvas &);
    };
    const Binding actions[] = {
        {"Canvas7", &ContentPage::Canvas7_Action}, {"Canvas10", &ContentPage::Canvas10_Action},
        {"Canvas9", &ContentPage::Canvas9_Action}, {"Canvas2", &ContentPage::Canvas2_Action},
        {"Canvas1", &ContentPage::Canvas1_Action}, {"Canvas8", &ContentPage::Canvas8_Action},
        {"Canvas3", &ContentPage::Canvas3_Action}, {"Canvas53111", &ContentPage::Canvas53111_Action},
    };
    for (const Binding &b : actions)
        window.ControlAs<FooterBarCanvas>(QString::fromLatin1(b.name)).Action = platform::Bind(this, b.action);
    auto &encoding = window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas5311"));
    // Filled only while the list is empty, so binding again keeps the list and the entry chosen in
    // it.
    if (encoding.popuplist.isEmpty())
        setUpEncodingSegment(encoding);
    encoding.Open = platform::Bind(this, &ContentPage::Canvas5311_Open);
    encoding.ReceivedPopupSelection = platform::Bind(this, &ContentPage::Canvas5311_ReceivedPopupSelection);
    auto &filler = window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas53111"));
    // This segment also has an Action from the table above; here it gets its type and its Open
    // handler as well.
    filler.type = FooterBarCanvas::Filler;
    filler.Open = platform::Bind(this, &ContentPage::Canvas53111_Open);
}

void ContentPage::placedialogover(platform::Window &dialog) const
{
    // Ties the dialog to this window as a sheet. The commands below call it before ShowModal, so
    // the owner is known when the dialog appears.
    ScreenFit::setOwner(dialog, &window, ScreenFit::Role::Sheet);
}

void ContentPage::Canvas9_Action(FooterBarCanvas &)
{
    // Asked before anything is touched: a refusal leaves pwindow and globalvaluesheet as they were
    // and opens no dialog.
    if (refusecontentwrites())
        return;
    // pwindow is shared program-wide, so each dialog command points it at its own window first;
    // otherwise it could still name another one.
    Module1::pwindow = &window;
    setglobalvaluewindow &dialog = setglobalvaluewindow::Shared();
    globalvaluesheet = &dialog;
    placedialogover(dialog);
    dialog.ShowModal();
}

void ContentPage::Canvas2_Action(FooterBarCanvas &)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.listcount() <= 0) {
        platform::ui().MsgBox(QStringLiteral("There are no records to sort..."));
        return;
    }
    Module1::pwindow = &window;
    SortRecords &dialog = SortRecords::Shared();
    // The dialog is a shared instance, so its grid is set on each opening and never left over from
    // an earlier one.
    dialog.parentlistbox = &grid;
    placedialogover(dialog);
    dialog.ShowModal();
}

void ContentPage::Canvas1_Action(FooterBarCanvas &)
{
    // Without a database the command ends silently; an empty grid, checked next, gets a beep and a
    // message.
    if (!window.myrealdb)
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.listcount() <= 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("There is no recordset for which to limit colums..."));
        return;
    }
    Module1::pwindow = &window;
    ColumnSelector &selector = ColumnSelector::Shared();
    placedialogover(selector);
    selector.parentlistbox = &grid;
    selector.ShowModal();
}

void ContentPage::Canvas8_Action(FooterBarCanvas &)
{
    if (!window.myrealdb)
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    // Both the grid's limiting flag and the hide flag of each field are cleared; the rows are not
    // read again, only redrawn.
    grid.limitingfields = false;
    if (grid.myfieldschema) {
        auto &fields = grid.myfieldschema->idxfield;
        // Fields start at entry 1, so grid column 0 has its field at entry 1 and three columns use
        // entries 1 to 3. The second bound covers a schema shorter than the column count, and null
        // entries are skipped.
        for (int64_t i = 1; i <= grid.columncount && i <= fields.Ubound(); ++i)
            if (fields[i])
                fields[i]->hide = false;
    }
    grid.Refresh();
}

void ContentPage::Canvas3_Action(FooterBarCanvas &)
{
    if (!window.myrealdb)
        return;
    rereadShownRows();
}

void ContentPage::rereadShownRows()
{
    // The last search again, or the whole table when it was shown without one (or its
    // structure changed since): what the file holds now.
    const QString where = window.Contentlistbox().lastwhere;
    // "danger" is a marker kept in lastwhere, not a condition, so it must not reach loadrecordset
    // as a search.
    if (where.compare(QLatin1String("danger"), Qt::CaseInsensitive) == 0)
        loadrecordset(QString(), QString());
    else
        loadrecordset(where, QString());
}
