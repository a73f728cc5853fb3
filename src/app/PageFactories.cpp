#include "app/PageFactories.h"

#include "mainwindow/MainWindowPage.h"
#include "structure/StructurePageFactory.h"
#include "triggers/TriggersPageFactory.h"
#include "views/ViewsPageFactory.h"

void installPageFactories()
{
    MainWindowPage::install(MainWindowPage::Views, makeViewsPage);
    MainWindowPage::install(MainWindowPage::Structure, makeStructurePage);
    MainWindowPage::install(MainWindowPage::Triggers, makeTriggersPage);
}
