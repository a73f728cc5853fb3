// The table list of the Structure page and the table choosers of the Content and Triggers
// pages, refilled together from the database's table names.
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"

#include <algorithm>

namespace {
platform::RecordSetRef readTableNames(TABLEBROWSER &window)
{
    if (window.AMConnectedtoServer)
        return window.mySuperDb->SQLSelect(QStringLiteral("SHOW TABLES"));
    return window.mySuperDb->tableschema();
}

QStringList sortedNames(platform::RecordSet &names)
{
    QStringList result;
    for (names.MoveFirst(); !names.EOF_(); names.MoveNext())
        result << names.IdxField(1).StringValue();
    std::stable_sort(result.begin(), result.end());
    return result;
}
} // namespace

void TABLEBROWSER::propagatetablenames()
{
    platform::RecordSetRef names = readTableNames(*this);
    if (!names)
        return;
    auto &tableChooser = ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    auto *triggerFilter = dynamic_cast<platform::PopupMenu *>(FindControl(QStringLiteral("PopupMenu8")));
    auto &tableList = ControlAs<platform::Listbox>(QStringLiteral("ListBox3"));
    tableChooser.DeleteAllRows();
    if (triggerFilter) {
        triggerFilter->DeleteAllRows();
        triggerFilter->AddRow(QStringLiteral("View All"));
    }
    tableList.DeleteAllRows();
    tableList.AddRow(QStringLiteral("TABLES"));
    tableList.AddRow(QString());
    Listbox4().deleteallrows();
    if (auto *indexList = dynamic_cast<platform::Listbox *>(FindControl(QStringLiteral("ListBox5"))))
        indexList->DeleteAllRows();
    if (names->RecordCount() == 0)
        return;
    tableChooser.AddRow(QStringLiteral("Table Name"));
    for (const QString &name : sortedNames(*names)) {
        tableChooser.AddRow(name);
        if (triggerFilter)
            triggerFilter->AddRow(name);
        tableList.AddRow(QStringList{QString(), name});
    }
    tableList.setCell(0, 0, QStringLiteral("TABLES (") + QString::number(tableList.ListCount() - 2) + QStringLiteral(")"));
    tableChooser.setListIndex(0);
}
