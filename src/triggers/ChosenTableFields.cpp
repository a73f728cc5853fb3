/*
 * Reads a table's fields in place, or through FacadeRead when the window needs it, and hands them
 * to the caller's show function.
 */
#include "triggers/ChosenTableFields.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"
#include "facadework/FacadeRead.h"

#include <QtCore/QPointer>

#include <memory>

void ChosenTableFields::read(MainWindowBase &window, platform::PopupMenu &tables,
                             std::function<void(const platform::RecordSetRef &fields)> show)
{
    const QString table = tables.Text();
    if (!FacadeRead::offUiThread(window)) {
        show(window.mySuperDb->fieldschema(table));
        return;
    }
    // Both lambdas share this slot: the read fills it, the completion takes from it.
    auto fields = std::make_shared<platform::RecordSetRef>();
    QPointer<platform::PopupMenu> chosen(&tables);
    FacadeRead::start(
        window, [fields, table](SuperDatabaseClass &db) { *fields = db.fieldschema(table); },
        [fields, table, chosen, show = std::move(show)](MainWindowBase &, const QString &) {
            // A destroyed popup reads as null here.
            if (chosen && chosen->Text() == table)
                show(*fields);
        });
}
