// The Triggers page's list: loading it from sqlite_master (all triggers or those of one
// table), the table filter, and the list's click, double-click and stripe painting.
#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/text/StoredText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "triggers/TriggerSql.h"
#include "triggers/TriggersPage.h"

namespace {
// The stripe colour of the window's lists.
const QColor kGreenBar(0xED, 0xF3, 0xFE);
} // namespace

void TriggersPage::bindTriggersPageHandlers()
{
    if (triggerspagebound)
        return;
    triggerspagebound = true;
    PopupMenu8().Change = platform::Bind(this, &TriggersPage::PopupMenu8_Change);
    ViewEditorListbox &list = ListBox1();
    list.setMultipleSelection(true);
    list.CellClick = platform::Bind(this, &TriggersPage::ListBox1_CellClick);
    list.DoubleClick = platform::Bind(this, &TriggersPage::ListBox1_DoubleClick);
    list.CellBackgroundPaint = platform::Bind(this, &TriggersPage::ListBox1_CellBackgroundPaint);
    platform::useFixedListColours(&list);
}

// Loads the trigger list: every trigger for "View All", else those of the named table. Named
// after the page's first use; it is the one reload every caller goes through.
void TriggersPage::loadforeignkeys(const QString &table)
{
    showTriggers(window.mySuperDb ? readTriggers(*window.mySuperDb, table) : platform::RecordSetRef());
}

platform::RecordSetRef TriggersPage::readTriggers(SuperDatabaseClass &db, const QString &table)
{
    const platform::cubesql::CubeSQLExpectedColumns expected({QStringLiteral("type"), QStringLiteral("name"),
                                                              QStringLiteral("tbl_name"), QStringLiteral("rootpage"),
                                                              QStringLiteral("sql")});
    return db.SQLSelect(TriggerSql::listQuery(table));
}

MainWindowPage::Read TriggersPage::readForOpening()
{
    return [this](SuperDatabaseClass &db) -> Show {
        const platform::RecordSetRef triggers = readTriggers(db, QStringLiteral("View All"));
        return [this, triggers] { showTriggers(triggers); };
    };
}

void TriggersPage::showTriggers(const platform::RecordSetRef &triggers)
{
    bindTriggersPageHandlers();
    ViewEditorListbox &list = ListBox1();
    list.DeleteAllRows();
    if (!triggers || triggers->BOF() || triggers->EOF_())
        return;
    for (; !triggers->EOF_(); triggers->MoveNext()) {
        // Each name shows as text; its cell's tag keeps the bytes SQLite stores for the drop.
        list.AddRow(triggers->Field(QStringLiteral("tbl_name")).StringValue());
        list.setCell(list.LastIndex(), 1, triggers->Field(QStringLiteral("name")).StringValue());
        list.setCellTag(list.LastIndex(), 0,
                        platform::storedText(triggers->Field(QStringLiteral("tbl_name")).NativeValue()));
        list.setCellTag(list.LastIndex(), 1,
                        platform::storedText(triggers->Field(QStringLiteral("name")).NativeValue()));
        // The text shows on one line; the tag keeps it as written, for the viewer.
        const QString sql = triggers->Field(QStringLiteral("sql")).StringValue();
        list.setCell(list.LastIndex(), 2, TriggerSql::oneLine(sql));
        list.setCellTag(list.LastIndex(), 2, sql);
    }
}

void TriggersPage::PopupMenu8_Change(platform::PopupMenu &sender)
{
    if (!window.myrealdb) {
        platform::ui().Beep();
        return;
    }
    loadforeignkeys(sender.Text());
}

bool TriggersPage::ListBox1_CellClick(platform::Listbox &sender, int row, int column, int, int)
{
    fklastclickedrow = row;
    if (auto *list = dynamic_cast<ViewEditorListbox *>(&sender)) {
        list->editrow = row;
        list->editcolumn = column;
    }
    return false;
}

// Shows the trigger's SQL read-only in the cell text viewer. The row is the one clicked last,
// not the one under the pointer.
void TriggersPage::ListBox1_DoubleClick(platform::Listbox &sender)
{
    // A row that no longer exists (the list was reloaded shorter) shows nothing.
    if (fklastclickedrow < 0 || fklastclickedrow >= sender.ListCount())
        return;
    const QString sql = sender.CellTag(fklastclickedrow, 2).toString();
    const QString name = sender.Cell(fklastclickedrow, 1);
    Module1::pwindow = &window;
    window.editlistbox = nullptr;
    window.editlistboxRB = &ListBox1();
    tableviewereditor1 &viewer = tableviewereditor1::Shared();
    viewer.PushButton3().setVisible(false);
    viewer.PushButton4().setVisible(false);
    viewer.ShowWithin(&window);
    viewer.showeditfield();
    viewer.EditField1().setText(sql);
    viewer.EditField1().setReadOnly(true);
    viewer.StaticText1().setText(QStringLiteral("SQL for trigger: ") + name);
    viewer.StaticText1().setVisible(true);
}

bool TriggersPage::ListBox1_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int)
{
    if (row >= sender.ListCount() || sender.Selected(row))
        return false;
    if (row % 2 == 0) {
        g.ForeColor = kGreenBar;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}
