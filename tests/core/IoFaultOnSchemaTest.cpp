// The schema commands of the Structure, Views and Triggers pages and the SQL dump import, each
// run with an I/O error at every step in turn through a real main window on the file.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/ImportExportModule.h"
#include "core/IoFaultAtEveryStep.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputCheckboxSheet.h"
#include "importexport/ImportExportSheet.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/CheckBox.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "structure/createindexmodal.h"
#include "support/ScriptedUI.h"
#include "triggers/CreateTrigger.h"
#include "views/NewViewEditorSheet.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the window's task count is zero, looks again after each short pause,
// and so follows up to two further tasks started by the one before. Each wait gives up after ten
// seconds with a non-fatal failure, so the caller still goes on to close the window.
void waitForTasks(TABLEBROWSER &window)
{
    // A change may run as tasks in turn (a table drop's trial, its question, then the drop):
    // the next one starts just after the one before has ended.
    for (int task = 0; task < 2; ++task) {
        if (!QTest::qWaitFor([&] { return window.runningtasks.load() == 0; }, 10000))
            ADD_FAILURE() << "the window's task did not end";
        // Events are handled during this pause, which lets a follow-up task start and raise the
        // count. Without it, the zero between a drop's trial and its question would be taken as
        // the end of the whole command.
        QTest::qWait(20);
    }
    // A task started during the last pause is still waited for here.
    if (!QTest::qWaitFor([&] { return window.runningtasks.load() == 0; }, 10000))
        ADD_FAILURE() << "the window's task did not end";
}

// Selects `table` alone in the Structure page's table list; its row, or -1.
int selectTable(TABLEBROWSER &window, const QString &table)
{
    window.ShowPage(3);
    platform::Listbox &list = window.ListBox3();
    // Cleared first, so a name that is not found leaves no row selected from an earlier choice.
    list.setListIndex(-1);
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, 1) == table) {
            list.setListIndex(row);
            return row;
        }
    ADD_FAILURE() << "no table " << table.toStdString();
    return -1;
}

// Finds the first row whose text matches exactly, or gives -1. The callers pass the result
// straight to setListIndex without testing it.
int popupRow(platform::PopupMenu &popup, const QString &text)
{
    for (int i = 0; i < popup.ListCount(); ++i)
        if (popup.List(i) == text)
            return i;
    return -1;
}

// Queues what the user does in a coming dialog, so it has to be called before the push that brings
// the dialog up. The cast is to a reference: a dialog of another type throws std::bad_cast instead
// of being answered by mistake.
template <class Dialog> void onNextDialog(std::function<void(Dialog &)> act)
{
    ScriptedUI::instance().dialogActions.push_back([act](QDialog *dialog) { act(dynamic_cast<Dialog &>(*dialog)); });
}

// The view editor is not answered through the dialog queue but looked up among the application's
// top-level widgets. A closed sheet can still be among them, so those are passed over.
NewViewEditorSheet *openViewSheet()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *sheet = qobject_cast<NewViewEditorSheet *>(widget); sheet && !sheet->IsClosed())
            return sheet;
    return nullptr;
}

// One schema command: more schema it needs, and what the user does in the open window. The
// command reported success when it showed no message.
struct SchemaCase {
    // Shown in the trace of a failure, to tell which command was running.
    const char *name;
    // SQL for objects that the command needs beyond the common schema; empty when that is enough.
    const char *extraSchema;
    // Gets the open window and the test's folder. It may return while the command's tasks still
    // run, since the caller waits for them afterwards.
    std::function<void(TABLEBROWSER &window, const QString &dir)> act;
};

// The cases count on a common schema with a table orders that has the columns item and qty and one
// index, a table log with a column msg, and a trigger orders_log.
const SchemaCase kSchemaCases[] = {
    {"an index created", "",
     [](TABLEBROWSER &window, const QString &) {
         selectTable(window, QStringLiteral("orders"));
         // Set again in each run, because a run releases its window at the end and a value kept
         // from the run before would name a window that is gone.
         Module1::pwindow = &window;
         onNextDialog<createindexmodal>([](createindexmodal &dialog) {
             dialog.PopupMenu2().setListIndex(1); // duplicates not allowed
             // The column is looked up by name, so the case does not depend on the order of the
             // popup's rows.
             dialog.PopupMenu1().setListIndex(popupRow(dialog.PopupMenu1(), QStringLiteral("qty")));
             dialog.PushButton3().Push();
         });
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas251")).push();
     }},
    {"an index dropped", "",
     [](TABLEBROWSER &window, const QString &) {
         selectTable(window, QStringLiteral("orders"));
         window.ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).setListIndex(0); // the table's one index
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas241")).push();
     }},
    {"a table renamed", "",
     [](TABLEBROWSER &window, const QString &) {
         const int row = selectTable(window, QStringLiteral("orders"));
         platform::Listbox &list = window.ListBox3();
         // The rename is played as an edit in the cell, by calling the list's handlers directly.
         // CellAction receives just the row and column, so the new name must be in the cell before
         // it is called.
         list.DoubleClick(list);
         list.setCell(row, 1, QStringLiteral("purchases"));
         list.CellAction(list, row, 1);
     }},
    {"a table duplicated", "",
     [](TABLEBROWSER &window, const QString &) {
         selectTable(window, QStringLiteral("orders"));
         onNextDialog<InputCheckboxSheet>([](InputCheckboxSheet &sheet) {
             // The space makes this a name that SQL accepts only in quotes.
             sheet.EditField1().setText(QStringLiteral("orders copy"));
             sheet.CheckBox1().setValue(true);
             sheet.PushButton1().Push();
         });
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas171")).push();
     }},
    {"a table dropped", "",
     [](TABLEBROWSER &window, const QString &) {
         selectTable(window, QStringLiteral("orders"));
         // The question follows the drop's trial, so this answer may be used while waitForTasks
         // runs, after the case has returned. The lambda therefore refers to nothing local.
         onNextDialog<GeneralApprovalSheet>([](GeneralApprovalSheet &sheet) { sheet.PushButton1().Push(); });
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas181")).push();
     }},
    {"a view created", "",
     [](TABLEBROWSER &window, const QString &) {
         window.ShowPage(1);
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas63")).push();
         // The push returns with the editor sheet open, so the case fills it in directly from here
         // on.
         NewViewEditorSheet *sheet = openViewSheet();
         if (!sheet) {
             ADD_FAILURE() << "no view sheet";
             return;
         }
         sheet->EditField2().setText(QStringLiteral("cheap"));
         sheet->EditField1().setText(QStringLiteral("SELECT item FROM orders WHERE qty < 5"));
         sheet->PushButton1().Push();
         // A sheet still open after its button was pushed is closed, or openViewSheet could return
         // it in a later run instead of the new one.
         if (openViewSheet())
             openViewSheet()->Close();
     }},
    {"a view dropped", "CREATE VIEW cheap AS SELECT item FROM orders WHERE qty < 5;",
     [](TABLEBROWSER &window, const QString &) {
         window.ShowPage(1);
         auto &views = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu6"));
         // Choosing the view also runs it; the wait below keeps the drop from being pushed before
         // that run has shown its result.
         views.setListIndex(popupRow(views, QStringLiteral("cheap")));
         // The run has shown the view's rows once its one column heads the result list.
         auto &rows = window.ControlAs<ResultListbox>(QStringLiteral("ListBox6"));
         if (!QTest::qWaitFor([&] { return rows.ColumnCount() == 1 && rows.Heading(0) == QLatin1String("item"); },
                              10000))
             ADD_FAILURE() << "the view run did not end";
         // Dropping a view asks with GeneralApproval, while dropping a table asks with
         // GeneralApprovalSheet; the cast in onNextDialog tells them apart.
         onNextDialog<GeneralApproval>([](GeneralApproval &question) { question.PushButton1().Push(); });
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas631")).push();
     }},
    {"a trigger created", "",
     [](TABLEBROWSER &window, const QString &) {
         window.TabPanel1().setValue(4);
         // The button offers a menu, and the choice from it is queued by its text before the push.
         ScriptedUI::instance().popupChoices.push_back(QStringLiteral("Trigger"));
         onNextDialog<CreateTrigger>([](CreateTrigger &editor) {
             editor.PopupMenu1().setListIndex(popupRow(editor.PopupMenu1(), QStringLiteral("orders")));
             editor.PopupMenu2().setListIndex(1); // AFTER
             editor.PopupMenu3().setListIndex(0); // DELETE
             editor.EditField1().setText(QStringLiteral("orders_gone"));
             editor.EditField3().setText(QStringLiteral("INSERT INTO log VALUES ('changed')"));
             editor.PushButton1().Push();
             // An editor that did not close after its button is closed here, so the run can go on
             // to its end.
             if (!editor.IsClosed())
                 editor.Close();
         });
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas371")).push();
     }},
    {"a trigger dropped", "",
     [](TABLEBROWSER &window, const QString &) {
         window.TabPanel1().setValue(4);
         auto &triggers = window.ControlAs<ViewEditorListbox>(QStringLiteral("ListBox1"));
         // Each row is set, not just the wanted one: the others are deselected, so the push acts
         // on orders_log alone.
         for (int row = 0; row < triggers.ListCount(); ++row)
             triggers.setSelected(row, triggers.Cell(row, 1) == QLatin1String("orders_log"));
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas372")).push();
     }},
    {"a foreign key of the foreign-key tool removed with its trigger",
     "CREATE TABLE customers(id INTEGER PRIMARY KEY); INSERT INTO customers VALUES (1);"
     "CREATE TABLE bills(id INTEGER PRIMARY KEY, customer INTEGER"
     " CONSTRAINT \"fk_customers_id\" REFERENCES \"customers\"(\"id\") ON DELETE CASCADE);"
     "INSERT INTO bills VALUES (1, 1);"
     "CREATE TRIGGER bills_customer_fkd BEFORE DELETE ON customers FOR EACH ROW BEGIN DELETE from bills WHERE "
     "customer = OLD.id; END;",
     [](TABLEBROWSER &window, const QString &) {
         // Only the trigger is selected, but the foreign key that goes with it is part of the
         // definition of bills. One push thus changes two schema objects, and an error can fall
         // between the two changes. The rows in customers and bills let lost data show as well.
         window.TabPanel1().setValue(4);
         auto &triggers = window.ControlAs<ViewEditorListbox>(QStringLiteral("ListBox1"));
         for (int row = 0; row < triggers.ListCount(); ++row)
             triggers.setSelected(row, triggers.Cell(row, 1) == QLatin1String("bills_customer_fkd"));
         window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas372")).push();
     }},
    {"an SQL dump imported", "",
     [](TABLEBROWSER &window, const QString &dir) {
         const QString dump = dir + QStringLiteral("/more.sql");
         // Each run writes the same path again; opening with WriteOnly empties the file first.
         QFile out(dump);
         if (!out.open(QIODevice::WriteOnly))
             ADD_FAILURE() << "cannot write the dump";
         // A new table, a row for an existing table and a delete stand in one transaction, so a
         // file where just some of them took effect differs from both the old and the new state.
         out.write("BEGIN TRANSACTION;\nCREATE TABLE added(a);\nINSERT INTO added VALUES (1);\n"
                   "INSERT INTO orders VALUES (9, 'pad', 2);\nDELETE FROM log WHERE msg = 'pad';\nCOMMIT;\n");
         // Closed before the import starts, so no bytes of the dump are still in the buffer when
         // it is read.
         out.close();
         Module1::pwindow = &window;
         // The sheet takes its command and file from these shared variables, not from arguments,
         // so they are set before it is shown.
         ImportExportModule::ImpExCommand = QStringLiteral("importquordump");
         ImportExportModule::ImpExFile = std::make_shared<platform::FolderItem>(dump);
         ScriptedUI::instance().dialogActions.push_back([](QDialog *) {}); // the sheet runs and closes
         ImportExportSheet sheet;
         // The import sheet itself accounts for one modal title, so a second means that a question
         // followed. The message added then makes the run count as failed, since the test judges
         // by messages alone.
         sheet.ShowModal();
         // A failed import asks about its errors: a second dialog.
         if (ScriptedUI::instance().modalTitles.size() > 1)
             ScriptedUI::instance().messages << QStringLiteral("the import reported errors");
     }},
};

// The function handed to runAtEveryStep does the whole command on one file, from opening to
// closing, and returns whether the program reported success.
TEST_F(IoFaultAtEveryStep, SchemaCommands)
{
    for (const SchemaCase &c : kSchemaCases) {
        SCOPED_TRACE(c.name);
        extraSchema = QString::fromUtf8(c.extraSchema);
        runAtEveryStep([&](const QString &file) {
            auto window = openWindow(file);
            // An error can strike while the file is being opened; without a window the command
            // never ran, so this is no success.
            if (!window)
                return false;
            // Drops whatever the opening showed, so that only the command's own messages count. It
            // must come before the case acts, because the case queues its dialog answers in the
            // same object.
            ScriptedUI::instance().reset();
            c.act(*window, dir.root());
            waitForTasks(*window);
            // Closed explicitly before the window goes, so the file is released when this function
            // returns even if something else still shares the database object.
            window->myrealdb->Close();
            window.reset();
            // Read last, so a message shown while the window closes counts as a reported failure
            // too.
            return ScriptedUI::instance().messages.isEmpty();
        });
    }
}

} // namespace
