#include "app/PageFactories.h"

#include "mainwindow/MainWindowPage.h"
#include "query/QueryPageFactory.h"
#include "triggers/TriggersPageFactory.h"
#include "views/ViewsPageFactory.h"

void installPageFactories()
{
    MainWindowPage::install(MainWindowPage::Views, makeViewsPage);
    MainWindowPage::install(MainWindowPage::Query, makeQueryPage);
    MainWindowPage::install(MainWindowPage::Triggers, makeTriggersPage);
}
