/*
 * Gives a run its own main window on the file.
 */
#include "core/IoFaultAtEveryStep.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/ScriptedUI.h"

std::unique_ptr<TABLEBROWSER> IoFaultAtEveryStep::openWindow(const QString &file)
{
    // Messages left from an earlier step would pass for this run's report.
    ScriptedUI::instance().reset();
    auto window = SqlFixture::openWindowOn(file);
    if (window)
        window->mySuperDb->setAUTOCOMMIT(true);
    return window;
}
