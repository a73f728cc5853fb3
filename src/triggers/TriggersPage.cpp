// The Triggers page object: how the window makes it and reaches it, its hooks and its controls.
#include "triggers/TriggersPage.h"

#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "triggers/TriggersPageFactory.h"

std::unique_ptr<MainWindowPage> makeTriggersPage(MainWindowBase &window)
{
    return std::make_unique<TriggersPage>(window);
}

TriggersPage &TriggersPage::of(const MainWindowBase &window)
{
    return ownedBy<TriggersPage>(window, MainWindowPage::Triggers);
}

void TriggersPage::controlsCreated()
{
    Canvas37().Action = platform::Bind(this, &TriggersPage::Canvas37_Action);
    Canvas371().Action = platform::Bind(this, &TriggersPage::Canvas371_Action);
    Canvas372().Action = platform::Bind(this, &TriggersPage::Canvas372_Action);
    // The handlers are bound once: triggerspagebound makes a later call, such as the one in
    // showTriggers, return at once.
    bindTriggersPageHandlers();
}

// Loads with "View All" whatever the filter shows, so its present text does not narrow the list of
// the new database.
void TriggersPage::databaseOpened() { loadforeignkeys(QStringLiteral("View All")); }

void TriggersPage::shown()
{
    // Without an open file the list stays as it is. With one, the filter's present text is used,
    // and an empty text lists every trigger because TriggerSql::listQuery treats it like "View
    // All".
    if (window.myrealdb)
        loadforeignkeys(PopupMenu8().Text());
}

QS_PAGE_CONTROL(TriggersPage, ViewEditorListbox, ListBox1)
QS_PAGE_CONTROL(TriggersPage, platform::PopupMenu, PopupMenu8)
QS_PAGE_CONTROL(TriggersPage, FooterBarCanvas, Canvas37)
QS_PAGE_CONTROL(TriggersPage, FooterBarCanvas, Canvas371)
QS_PAGE_CONTROL(TriggersPage, FooterBarCanvas, Canvas372)
QS_PAGE_CONTROL(TriggersPage, FooterBarCanvas, Canvas373)
