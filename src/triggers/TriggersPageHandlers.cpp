// Handlers of the Triggers page's footer: refresh the list, open an editor, drop triggers.
#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"
#include "triggers/CreateForeignKey.h"
#include "triggers/CreateTrigger.h"
#include "triggers/ForeignKeyRemoval.h"
#include "triggers/TriggerSql.h"
#include "triggers/TriggersPage.h"

#include <vector>

namespace {
const QLatin1String kSqlError("You have an sql error: ");
const QLatin1String kSavepoint("quorsqlite_drop_triggers");

// Runs one statement through the facade; the database's message when it failed, else empty.
QString run(SuperDatabaseClass &db, const QString &statement)
{
    db.SQLExecute(statement);
    return db.errorcode() == 0 ? QString() : db.errormessage();
}

// The name in a list cell as SQLite stores it (its tag), where the cell shows it as text.
QString storedName(const platform::Listbox &list, int row, int column)
{
    const QVariant stored = list.CellTag(row, column);
    return stored.isValid() ? stored.toString() : list.Cell(row, column);
}
} // namespace

void TriggersPage::Canvas37_Action(FooterBarCanvas &)
{
    if (window.myrealdb)
        loadforeignkeys(PopupMenu8().Text());
}

// Offers the two editors; the chosen one works on this window and is shown modally.
void TriggersPage::Canvas371_Action(FooterBarCanvas &sender)
{
    platform::MenuItem menu;
    menu.Append(std::make_unique<platform::MenuItem>(QStringLiteral("Foreign Key")));
    menu.Append(std::make_unique<platform::MenuItem>(QStringLiteral("Trigger")));
    platform::MenuItem *chosen = platform::ui().PopUpMenu(menu, sender.menuPoint());
    if (!chosen)
        return;
    // The editors read their main window when they open: this one, whichever was last active.
    Module1::pwindow = &window;
    if (chosen->Text() == QLatin1String("Foreign Key")) {
        CreateForeignKey &editor = CreateForeignKey::Shared();
        editor.parentwindow = &window;
        editor.ShowModal();
    } else if (chosen->Text() == QLatin1String("Trigger")) {
        CreateTrigger &editor = CreateTrigger::Shared();
        editor.parentwindow = &window;
        editor.ShowModal();
    }
}

void TriggersPage::Canvas372_Action(FooterBarCanvas &)
{
    if (window.myrealdb)
        dropselectedtriggers();
}

// All selected triggers go in one savepoint, so a failure part-way leaves every trigger in
// place and the list as it was, and the message says so, instead of some of them gone.
bool TriggersPage::dropselectedtriggers()
{
    bindTriggersPageHandlers();
    ViewEditorListbox &list = ListBox1();
    std::vector<int> rows; // bottom-up, so removing one never shifts another
    for (int row = list.ListCount() - 1; row >= 0; --row)
        if (list.Selected(row))
            rows.push_back(row);
    if (rows.empty() || !window.mySuperDb)
        return false;
    std::vector<SchemaObjectText> dropped;
    for (int row : rows)
        dropped.push_back({storedName(list, row, 1), storedName(list, row, 0), {}});
    if (const std::vector<ReferenceRemoval> removals = referencesDroppedWith(dropped); !removals.empty()) {
        if (!dropWithReferences(dropped, removals))
            return false;
        for (int row : rows) {
            playdingalways();
            list.RemoveRow(row);
        }
        return true;
    }
    SuperDatabaseClass &db = *window.mySuperDb;
    if (QString error = run(db, QStringLiteral("SAVEPOINT ") + kSavepoint); !error.isEmpty()) {
        platform::ui().MsgBox(kSqlError + error);
        return false;
    }
    for (int row : rows) {
        const QString name = storedName(list, row, 1);
        const QString error = run(db, TriggerSql::dropStatement(name));
        if (error.isEmpty())
            continue;
        run(db, QStringLiteral("ROLLBACK TO ") + kSavepoint);
        run(db, QStringLiteral("RELEASE ") + kSavepoint);
        platform::ui().MsgBox(kSqlError + error + QStringLiteral("  The trigger ") + list.Cell(row, 1) +
                              QStringLiteral(" could not be dropped, so no trigger was dropped."));
        return false;
    }
    if (QString error = run(db, QStringLiteral("RELEASE ") + kSavepoint); !error.isEmpty()) {
        run(db, QStringLiteral("ROLLBACK TO ") + kSavepoint);
        run(db, QStringLiteral("RELEASE ") + kSavepoint);
        platform::ui().MsgBox(kSqlError + error + QStringLiteral("  No trigger was dropped."));
        return false;
    }
    for (int row : rows) {
        playdingalways();
        list.RemoveRow(row);
    }
    return true;
}
