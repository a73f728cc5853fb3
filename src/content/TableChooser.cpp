// The Content page's table chooser and the Refresh Tables button beside it: the chooser's text
// is the table the whole page works on, so a press writes the grid's pending row back while
// the chooser still names that row's table, and a change resets the search rows and the grid
// before the chosen table is loaded.
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"

#include "content/ContentPage.h"
#include "content/ContentWhileBusy.h"
#include "controls/FooterBarCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "resources/Pictures.h"

namespace {

// Each search row after row 0 lies this many pixels below the one before it.
constexpr int kSearchRowPitch = 23;

// The search-row control sets, in the order a row's members are closed.
constexpr const char *kSearchRowSets[] = {"conjunction", "PopupMenu2",    "PopupMenu3",
                                          "EditField1",  "subtractparam", "parampopup"};

// The controls below the search rows: they move up by one pitch when a row closes.
constexpr const char *kBelowSearchRows[] = {"Canvas43",       "PushButton1", "PushButton3",
                                            "line3",          "PushButton5", "RoundRectangle1",
                                            "ProgressWheel1", "ORDERLabel",  "ORDERPopup"};

bool isNoTable(const QString &chooserText)
{
    return chooserText.isEmpty() || chooserText.compare(QLatin1String("Table Name"), Qt::CaseInsensitive) == 0;
}

// Clears the grid's pending-row fields: the rows they name are about to go.
void dropPendingRow(MainWindowBase &window, listboxcanvasClass &grid)
{
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = -1;
    grid.editcolumn = -1;
    grid.focusrow = -1;
    RecordWrites::of(window).addingarecord = false;
    RecordWrites::of(window).readdingarecord = false;
}

// The status line and the statement label speak of the rows on show; once those go, so do
// their texts, so another table's figures are never shown.
void clearStatus(const MainWindowBase &window)
{
    if (auto *status = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas531")))) {
        status->text.clear();
        status->Refresh();
    }
    if (auto *statement = dynamic_cast<platform::Label *>(window.FindControl(QStringLiteral("qstringstatic"))))
        statement->setText(QString());
}

const QString kRowNotSaved = QStringLiteral("The changes to the edited row were not saved.");

} // namespace

bool ContentPage::PopupMenu1_MouseDown(platform::PopupMenu &, int, int)
{
    // Its list opens once the row is written.
    if (writespendingrowfirst())
        return true;
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.selected.Clear();
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows.Redim(0);
    window.ClearFocus();
    if (grid.recordwasedited && RecordWrites::of(window).updaterecord(grid.editrow)) {
        grid.recordwasedited = false;
        grid.dirtycols.Redim(0);
        grid.editrow = -1;
        grid.editcolumn = -1;
        grid.focusrow = -1;
    }
    return false;
}

void ContentPage::PopupMenu1_Change(platform::PopupMenu &sender)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.listindex(-1);
    grid.lastwhere.clear();
    grid.limitingfields = false;
    // A row still pending here (its write failed when the chooser was pressed) cannot follow
    // its rows out of the grid, nor be written to the table now chosen: the user is told.
    if (grid.recordwasedited)
        platform::ui().MsgBox(kRowNotSaved);
    dropPendingRow(window, grid);
    grid.deleteallrows();
    grid.Refresh();
    clearStatus(window);
    closeextrasearchrows();

    if (platform::PopupMenu *fields = PopupMenu2(0))
        fields->setListIndex(-1);
    if (platform::PopupMenu *comparators = PopupMenu3(0)) {
        for (int i = 0; i < comparators->ListCount(); ++i)
            if (comparators->List(i).compare(Prefsmodule::defaultcomparator, Qt::CaseInsensitive) == 0) {
                comparators->setListIndex(i);
                break;
            }
    }
    if (platform::TextField *value = EditField1(0))
        value->setText(QString());

    const QString table = sender.Text();
    if (isNoTable(table))
        return;
    if (ContentWhileBusy::chooseLater(window, table))
        return;
    choosetable(table);
}

void ContentPage::closeextrasearchrows()
{
    for (int n = parameterub; n >= 1; --n) {
        for (const char *set : kSearchRowSets)
            if (platform::Control *member = window.FindControl(QString::fromLatin1(set), n))
                member->Close();
        for (const char *name : kBelowSearchRows)
            if (platform::Control *control = window.FindControl(QString::fromLatin1(name)))
                control->setTop(control->Top() - kSearchRowPitch);
        if (platform::Canvas *add = addparam(0))
            add->setTop(add->Top() - kSearchRowPitch);
        for (platform::Control *tall : {static_cast<platform::Control *>(&window.Contentlistbox()),
                                        static_cast<platform::Control *>(&window.ScrollBar1())}) {
            tall->setTop(tall->Top() - kSearchRowPitch);
            tall->setHeight(tall->Height() + kSearchRowPitch);
        }
        parameterub = n - 1;
        window.update();
    }
}

bool ContentPage::Canvas20_MouseDown(platform::Canvas &sender, int, int)
{
    sender.setBackdrop(refreshtablessmalldown());
    return true;
}

void ContentPage::Canvas20_MouseUp(platform::Canvas &sender, int, int)
{
    // The grid is emptied: a pending row is written first, while the chooser still names its
    // table, or the user is told it was not.
    if (writespendingrowfirst())
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    window.ClearFocus();
    if (grid.recordwasedited && !RecordWrites::of(window).updaterecord(grid.editrow))
        platform::ui().MsgBox(kRowNotSaved);
    dropPendingRow(window, grid);
    window.propagatetablenames();
    window.Contentlistbox().deleteallrows();
    window.Contentlistbox().Refresh();
    sender.setBackdrop(refreshtablessmall());
}
