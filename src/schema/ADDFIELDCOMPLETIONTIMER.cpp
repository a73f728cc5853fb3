/*
 * Runs after a table refresh to append the pending new field row, if one was asked for, and to
 * enable the button again.
 */
#include "schema/ADDFIELDCOMPLETIONTIMER.h"

#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Control.h"
#include "schema/StructuralTasks.h"
#include "schema/StructureView.h"

void ADDFIELDCOMPLETIONTIMER::afterRefresh(MainWindowBase &window)
{
    if (StructuralTasks::of(window).addcolumnontopofcolumn) {
        // Cleared before the row is appended, so one request gives one row.
        StructuralTasks::of(window).addcolumnontopofcolumn = false;
        StructureView::of(window).appendnewfieldrow();
    }
    if (platform::Control *button = window.FindControl(QStringLiteral("AddfieldButton")))
        button->setEnabled(true);
}
