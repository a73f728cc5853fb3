// The Content page object: how the window makes it and reaches it, and its hooks.
#include "content/ContentPage.h"
#include "content/ContentPageFactory.h"
#include "controls/FooterBarCanvas.h"
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"
#include "controls/conjunctioncanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/system/Timer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"

// Makes the page and joins it to its window's controls and row writes. controlsCreated binds the
// controls that stand once in the window, while setMemberMade binds the search-row members one at
// a time as each is made, told apart by the name of their set. Edited rows go to the window's
// RecordWrites, which does the writing; the page passes the row on and hands back the answer.
// After a rollback the page drops the pending edit and then either loads the last filter again or
// empties the grid.
std::unique_ptr<MainWindowPage> makeContentPage(MainWindowBase &window)
{
    return std::make_unique<ContentPage>(window);
}

ContentPage &ContentPage::of(const MainWindowBase &window)
{
    return ownedBy<ContentPage>(window, MainWindowPage::Content);
}

// Needs the controls to exist already: each is looked up as its handler is bound, and a missing
// Canvas4 or ScrollBar2 raises NilObjectException, which would leave the bindings after it unmade.
void ContentPage::controlsCreated()
{
    // The grid's other events are bound by bindContentGridEvents as the grid opens, so this
    // handler has to be in place before then.
    window.Contentlistbox().Open = platform::Bind(this, &ContentPage::Contentlistbox_Open);
    window.ControlAs<platform::Control>(QStringLiteral("listbox1editcell")).Open =
        platform::Bind(this, &ContentPage::listbox1editcell_Open);
    window.ScrollBar1().ValueChanged = platform::Bind(this, &ContentPage::ScrollBar1_ValueChanged);
    ScrollBar2().ValueChanged = platform::Bind(this, &ContentPage::ScrollBar2_ValueChanged);
    Canvas4().Action = platform::Bind(this, &ContentPage::Canvas4_Action);
    window.PushButton5().Action = platform::Bind(this, &ContentPage::PushButton5_Action);
    window.PushButton3().Action = platform::Bind(this, &ContentPage::PushButton3_Action);
    window.PushButton1().Action = platform::Bind(this, &ContentPage::PushButton1_Action);
    window.PopupMenu7().Change = platform::Bind(this, &ContentPage::PopupMenu7_Change);
    window.PushButton7().Open = platform::Bind(this, &ContentPage::PushButton7_Open);
    window.PushButton7().Action = platform::Bind(this, &ContentPage::PushButton7_Action);
    window.Canvas30().MouseDown = platform::Bind(this, &ContentPage::Canvas30_MouseDown);
    window.Canvas30().MouseUp = platform::Bind(this, &ContentPage::Canvas30_MouseUp);
    // The lambda takes no sender, so the timer is fetched from the window each time it fires and
    // passed on to Timer2_Action.
    window.Timer2().Action = [this] { Timer2_Action(window.Timer2()); };
    bindSearchCommandHandlers();
    bindContentToolHandlers();
}

void ContentPage::rolledBack() { reloadcontentaftertherollback(); }

bool ContentPage::writeEditedRow(int64_t row) { return RecordWrites::of(window).updaterecord(row); }

// The answer means the same as in writespendingrowfirst, which makes the same call: true tells the
// caller to stop, as the row is being written first.
bool ContentPage::writeEditedRowFirst(int64_t row) { return RecordWrites::of(window).writeBeforeGoingOn(row); }

// The edited flag is tested first, so with no pending edit nothing is written, editrow is not used
// and the caller goes straight on with false. With row 4 edited, the answer is that of
// writeBeforeGoingOn(4).
bool ContentPage::writespendingrowfirst()
{
    const listboxcanvasClass &grid = window.Contentlistbox();
    return grid.recordwasedited && RecordWrites::of(window).writeBeforeGoingOn(grid.editrow);
}

// The outcome is the returned value here; writeEditedRowThenClose reports it through its callback
// instead.
bool ContentPage::writeEditedRowBeforeClose(int64_t row)
{
    return RecordWrites::of(window).updaterecordbeforeclose(row);
}

bool ContentPage::writeEditedRowThenClose(int64_t row, ClosingWritten then)
{
    // A row that fails is kept as typed (RecordWrites): the close asks about it.
    RecordWrites::of(window).updaterecordbeforeclose(row, [then = std::move(then)](bool written) {
        // `then` was moved into this callback, so it lives as long as the write needs it, even
        // after the method has returned.
        then(written ? ClosingWrite::Written : ClosingWrite::KeptAsTyped);
    });
    // Returned whatever becomes of the write: a failed row is reported only as KeptAsTyped through
    // `then`, never as false here.
    return true;
}

// The content grid repeats its last filter without its ordering; after a structure change
// ("danger": the columns no longer match the table) it is emptied instead.
void ContentPage::reloadcontentaftertherollback()
{
    // A server window has no local file: its grid is read again from the server alike.
    if (!window.myrealdb && !window.AMConnectedtoServer)
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    // The rollback took back every write; an edit not yet written goes with them.
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    // The marks of the pending edit are cleared before the load below, because loadrecordset
    // writes a pending row first: an edit still marked would be put into the table after the
    // rollback.
    RecordWrites::of(window).addingarecord = false;
    // lastwhere holds either a condition or this marker, compared exactly. An empty lastwhere is
    // no marker, so it loads too, with an empty condition.
    if (grid.lastwhere != QLatin1String("danger")) {
        loadrecordset(grid.lastwhere, QString());
        return;
    }
    // Takes the marker away with the rows. Should another rollback come before lastwhere is set
    // again, it takes the loading branch above with an empty condition.
    grid.lastwhere.clear();
    grid.limitingfields = false;
    grid.deleteallrows();
    grid.Refresh();
}

void ContentPage::setMemberMade(platform::Control &member) { bindSearchRowHandlers(member); }

// The members of a set share its name whatever their row, so the EditField1 of row 2 gets the same
// handlers as that of row 0, and a handler has to learn its row from the sender. A member whose
// name matches no branch is left as it is.
void ContentPage::bindSearchRowHandlers(platform::Control &member)
{
    const QString set = member.Name();
    if (set == QLatin1String("PopupMenu2")) {
        auto &popup = platform::controlAs<platform::PopupMenu>(member);
        popup.MouseDown = platform::Bind(this, &ContentPage::PopupMenu2_MouseDown);
        popup.Change = platform::Bind(this, &ContentPage::PopupMenu2_Change);
    } else if (set == QLatin1String("PopupMenu3")) {
        auto &popup = platform::controlAs<platform::PopupMenu>(member);
        popup.Change = platform::Bind(this, &ContentPage::PopupMenu3_Change);
        popup.MouseDown = platform::Bind(this, &ContentPage::PopupMenu3_MouseDown);
    } else if (set == QLatin1String("EditField1")) {
        auto &field = platform::controlAs<platform::TextField>(member);
        field.TextChange = platform::Bind(this, &ContentPage::EditField1_TextChange);
        field.GotFocus = platform::Bind(this, &ContentPage::EditField1_GotFocus);
        field.LostFocus = platform::Bind(this, &ContentPage::EditField1_LostFocus);
        field.MouseEnter = platform::Bind(this, &ContentPage::EditField1_MouseEnter);
        field.MouseExit = platform::Bind(this, &ContentPage::EditField1_MouseExit);
        field.Open = platform::Bind(this, &ContentPage::EditField1_Open);
    } else if (set == QLatin1String("subtractparam")) {
        auto &button = platform::controlAs<platform::Canvas>(member);
        button.MouseDown = platform::Bind(this, &ContentPage::subtractparam_MouseDown);
        button.MouseUp = platform::Bind(this, &ContentPage::subtractparam_MouseUp);
    } else if (set == QLatin1String("addparam")) {
        auto &button = platform::controlAs<platform::Canvas>(member);
        button.MouseDown = platform::Bind(this, &ContentPage::addparam_MouseDown);
        button.MouseUp = platform::Bind(this, &ContentPage::addparam_MouseUp);
    } else if (set == QLatin1String("parampopup")) {
        auto &picker = platform::controlAs<platform::Canvas>(member);
        picker.Open = platform::Bind(this, &ContentPage::parampopup_Open);
        picker.MouseUp = platform::Bind(this, &ContentPage::parampopup_MouseUp);
        picker.MouseDown = platform::Bind(this, &ContentPage::parampopup_MouseDown);
        picker.Paint = platform::Bind(this, &ContentPage::parampopup_Paint);
        picker.Deactivate = platform::Bind(this, &ContentPage::parampopup_Deactivate);
        picker.Activate = platform::Bind(this, &ContentPage::parampopup_Activate);
        picker.setKeyboardButton(true);
    } else if (set == QLatin1String("conjunction")) {
        auto &toggle = platform::controlAs<conjunctioncanvas>(member);
        toggle.Paint = platform::Bind(this, &ContentPage::conjunction_Paint);
        toggle.MouseUp = platform::Bind(this, &ContentPage::conjunction_MouseUp);
        toggle.MouseDown = platform::Bind(this, &ContentPage::conjunction_MouseDown);
        // The second row's word switches every row's; the later rows only show it.
        toggle.setKeyboardButton(member.Index() == 1);
    }
}
