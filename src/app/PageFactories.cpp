#include "app/PageFactories.h"

#include "content/ContentPageFactory.h"
#include "mainwindow/MainWindowPage.h"
#include "query/QueryPageFactory.h"
#include "structure/StructurePageFactory.h"
#include "triggers/TriggersPageFactory.h"
#include "views/ViewsPageFactory.h"

void installPageFactories()
{
    MainWindowPage::install(MainWindowPage::Content, makeContentPage);
    MainWindowPage::install(MainWindowPage::Views, makeViewsPage);
    MainWindowPage::install(MainWindowPage::Query, makeQueryPage);
    MainWindowPage::install(MainWindowPage::Structure, makeStructurePage);
    MainWindowPage::install(MainWindowPage::Triggers, makeTriggersPage);
}
