#include "app/PageFactories.h"

#include "mainwindow/MainWindowPage.h"
#include "triggers/TriggersPageFactory.h"

void installPageFactories() { MainWindowPage::install(MainWindowPage::Triggers, makeTriggersPage); }
