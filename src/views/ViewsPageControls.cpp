// The Views page object: how the window makes it and reaches it, its hooks and its controls.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "views/SHOWVIEWCOMPLETIONTIMER.h"
#include "views/ShowViewThreadRB.h"
#include "views/ViewsPage.h"
#include "views/ViewsPageFactory.h"

// The caller receives the page through its base type and owns it; the page itself keeps only a
// reference to `window`, so the window has to outlive it.
std::unique_ptr<MainWindowPage> makeViewsPage(MainWindowBase &window) { return std::make_unique<ViewsPage>(window); }

ViewsPage &ViewsPage::of(const MainWindowBase &window) { return ownedBy<ViewsPage>(window, MainWindowPage::Views); }

void ViewsPage::controlsCreated()
{
    Canvas61().Action = platform::Bind(this, &ViewsPage::Canvas61_Action);
    // The splitter and, below, the SQL editor belong to the window, but their events are handled
    // by this page.
    window.Canvas62().MovedSplitter = platform::Bind(this, &ViewsPage::Canvas62_MovedSplitter);
    Canvas632().Action = platform::Bind(this, &ViewsPage::Canvas632_Action);
    Canvas634().Action = platform::Bind(this, &ViewsPage::Canvas634_Action);
    Canvas63().Action = platform::Bind(this, &ViewsPage::Canvas63_Action);
    Canvas631().Action = platform::Bind(this, &ViewsPage::Canvas631_Action);
    Canvas635().Action = platform::Bind(this, &ViewsPage::Canvas635_Action);
    platform::TextArea &viewText = window.EditField5();
    viewText.GotFocus = platform::Bind(this, &ViewsPage::EditField5_GotFocus);
    viewText.TextChange = platform::Bind(this, &ViewsPage::EditField5_TextChange);
    viewText.Open = platform::Bind(this, &ViewsPage::EditField5_Open);
    viewText.MouseEnter = platform::Bind(this, &ViewsPage::EditField5_MouseEnter);
    viewText.MouseExit = platform::Bind(this, &ViewsPage::EditField5_MouseExit);
    bindViewsPageHandlers();
}

void ViewsPage::databaseOpened() { loadViews(); }

// A rollback can undo the making or dropping of a view. The full reload goes back to the
// placeholder, unlike schemaChangedElsewhere, which keeps the choice.
void ViewsPage::rolledBack() { loadViews(); }

void ViewsPage::schemaChangedElsewhere()
{
    // On a server the rows arrive later, so the chooser's state is read inside the callback: a
    // choice made in the meantime still counts.
    readViews([this](const QStringList &rows) {
        platform::PopupMenu &chooser = PopupMenu6();
        QStringList listed;
        for (int row = 0; row < chooser.ListCount(); ++row)
            listed << chooser.List(row);
        // Both lists include the placeholder and are compared in order. Equal lists leave the
        // chooser and its selection untouched.
        if (listed == rows)
            return;
        // Taken before the refill, which selects the placeholder. Row 0 and no selection both give
        // an empty name.
        const QString shown = chooser.ListIndex() > 0 ? chooser.Text() : QString();
        showChooserRows(rows);
        // The choice is found again by name, since rows shift: with b chosen in {Select View, a,
        // b}, adding aa moves it from 2 to 3. A dropped view gives -1 and leaves the placeholder
        // selected.
        if (const int again = int(rows.indexOf(shown)); !shown.isEmpty() && again > 0)
            chooser.setListIndex(again);
    });
}

QS_PAGE_CONTROL(ViewsPage, platform::PopupMenu, PopupMenu6)
QS_PAGE_CONTROL(ViewsPage, ResultListbox, ListBox6)
QS_PAGE_CONTROL(ViewsPage, platform::Label, StaticText6)
QS_PAGE_CONTROL(ViewsPage, platform::Label, StaticText25)
QS_PAGE_CONTROL(ViewsPage, platform::ProgressWheel, ChasingArrows3)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas21)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas60)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas61)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas632)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas633)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas634)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas63)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas631)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas635)
QS_PAGE_CONTROL(ViewsPage, FooterBarCanvas, Canvas64)
