#include "schema/CHANGEBINARYNAMECOMPLETIONTIMER.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/text/StoredText.h"
#include "schema/StructuralTasks.h"
#include "schema/StructureView.h"
#include "schema/TableRebuildCompletionTimer.h"

namespace {
// Writes `newName` over the chooser row that shows `oldName` (ignoring case), if any.
void renameInChooser(platform::PopupMenu &chooser, const QString &oldName, const QString &newName)
{
    for (int row = 0; row < chooser.ListCount(); ++row)
        if (chooser.List(row).compare(oldName, Qt::CaseInsensitive) == 0) {
            chooser.RemoveRow(row);
            chooser.InsertRow(row, newName);
            if (platform::holdsUndecodedBytes(newName))
                chooser.setRowShown(row, platform::shownText(newName));
            return;
        }
}

// The table list row that shows `shown`, given the name the table really has.
void putNameInTableList(platform::Listbox &list, const QString &shown, const QString &name)
{
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, 1) == shown)
            list.setCell(row, 1, name);
}
} // namespace

void CHANGEBINARYNAMECOMPLETIONTIMER::Event_Run()
{
    TableRebuildCompletionTimer::reportOutcome(parentwindow.data(), errmessage);
    MainWindowBase *window = parentwindow.data();
    if (!window)
        return;
    const bool renamed = errmessage.isEmpty();
    // A refused rename leaves the table under its old name: the list must say so too.
    if (!renamed)
        putNameInTableList(window->ListBox3(), tablename, oldname);
    window->Contentlistbox().lastwhere = QStringLiteral("danger");
    auto &tableChooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    tableChooser.setListIndex(0);
    StructuralTasks::of(*window).ProgressWheel2().setVisible(false);
    window->Listbox4().recordwasedited = false;
    StructuralTasks::of(*window).structaddingrow = false;
    StructuralTasks::of(*window).changingbinarytablename = false;
    if (renamed) {
        renameInChooser(tableChooser, oldname, tablename);
        if (auto *filter = dynamic_cast<platform::PopupMenu *>(window->FindControl(QStringLiteral("PopupMenu8"))))
            renameInChooser(*filter, oldname, tablename);
    }
    StructureView::of(*window).showtableThen(renamed ? tablename : oldname, {});
}
