#include "app/PageFactories.h"

#include "app/MainWindowMenuCommands.h"
#include "content/ContentPageFactory.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/WindowReads.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/UI.h"
#include "query/QueryPageFactory.h"
#include "structure/StructurePageFactory.h"
#include "facadework/FacadeRead.h"
#include "triggers/TriggersPageFactory.h"
#include "views/ViewsPageFactory.h"

void installPageFactories()
{
    MainWindowPage::install(MainWindowPage::Content, makeContentPage);
    MainWindowPage::install(MainWindowPage::Views, makeViewsPage);
    MainWindowPage::install(MainWindowPage::Query, makeQueryPage);
    MainWindowPage::install(MainWindowPage::Structure, makeStructurePage);
    MainWindowPage::install(MainWindowPage::Triggers, makeTriggersPage);
    installMainWindowMenuCommands();
    // The window's own server work (connecting, opening a server database, its transaction
    // statements) runs as every command's work does: on a server, on the task.
    WindowReads::install(
        [](MainWindowBase &window, WindowReads::Reads reads, WindowReads::Apply apply, ReadWay::Thrown thrown,
           ReadWay::Where where) { FacadeRead::run(window, std::move(reads), std::move(apply), thrown, where); });
    // A fault no handler caught is told by the window it happened in (a timer's by the message).
    platform::GuardedApplication::SetFaultHandler([](QObject *receiver, const QString &kind) {
        if (TABLEBROWSER *window = TABLEBROWSER::of(receiver))
            window->faultEndedAnEvent(kind);
        else
            platform::ui().MsgBox(platform::GuardedApplication::FaultMessage(kind));
    });
}
