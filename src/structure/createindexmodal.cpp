/*
 * Builds the create-index dialog, fills it from the main window's Structure page and turns the
 * choices into one CREATE INDEX statement. The constructor makes the controls, and Event_Open
 * later adds the field names and the table name. Okay checks the input, waits for the manual
 * transaction where one is due and hands the statement to StructuralTasks, with a callback that
 * closes the dialog. Because that work can outlast the dialog, the callbacks reach it through a
 * guarded pointer.
 */
#include "structure/StructurePage.h"
#include "structure/createindexmodal.h"

#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/text/SqlText.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "structure/StructureReads.h"
#include "schema/StructuralTasks.h"

namespace {
// The open dialog, for the index task's completion.
QPointer<createindexmodal> openDialog;

// One fixed label: its control name, place, caption, alignment and tab order. The height is the
// same for all and is set where the labels are made.
struct LabelDesign {
    const char *name;
    int left, top, width;
    const char *text;
    int align; // 1 left, 3 right
    int tabIndex;
};
// The right-aligned captions all end at 113 (48 + 65 or 14 + 99), 12 before the input controls at
// 125. StaticText4 is the exception: it stands in the input column, and its text is only a
// placeholder until Event_Open puts the table's name there.
constexpr LabelDesign kLabels[] = {
    {"StaticText1", 48, 54, 65, "Table:", 3, 4},
    {"StaticText2", 14, 28, 99, "New Index Name:", 3, 5},
    {"StaticText3", 48, 80, 65, "Field:", 3, 6},
    {"StaticText4", 125, 54, 174, "Table Name", 1, 7},
    {"StaticText5", 14, 106, 99, "Duplicate entries:", 3, 8},
};
} // namespace

createindexmodal::createindexmodal()
{
    Layout();
    CreateControls();
}

// Opens the dialog only when it is not open yet, so a second call returns the same one with its
// entries kept.
createindexmodal &createindexmodal::Shared()
{
    createindexmodal &dialog = platform::SharedInstance<createindexmodal>();
    if (!dialog.IsOpen())
        dialog.Open();
    openDialog = &dialog;
    return dialog;
}

createindexmodal *createindexmodal::OpenDialog()
{
    // The pointer clears itself when the dialog is destroyed; the IsClosed() test covers one that
    // is closed but still exists.
    return openDialog && !openDialog->IsClosed() ? openDialog.data() : nullptr;
}

QString createindexmodal::indexstatement(const QString &indexname, const QString &table, const QString &field,
                                         bool unique)
{
    return (unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) +
           platform::quoteIdentifier(indexname) + QStringLiteral(" ON ") + platform::quoteIdentifier(table) +
           QStringLiteral(" (") + platform::quoteIdentifier(field) + u')';
}

// No separator is put between the two names: "my notes" and "title" give "my_notestitle". Whether
// the name is already taken is not checked.
QString createindexmodal::proposedname(const QString &table, const QString &field)
{
    return QString(table + field).replace(u' ', u'_');
}

void createindexmodal::Layout()
{
    setTitle(QStringLiteral("Create Index"));
    setFrame(Frame::Sheet);
    setContentSize(316, 198);
    setResizeable(false);
}

void createindexmodal::CreateControls() { _CreateControls0(); }

void createindexmodal::_CreateControls0()
{
    auto &fields = NewControl<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    fields.setBounds(125, 80, 174, 18);
    fields.TabIndex = 0;
    fields.Change = platform::Bind(this, &createindexmodal::PopupMenu1_Change);

    auto &name = NewControl<platform::TextField>(QStringLiteral("EditField1"));
    name.setBounds(125, 27, 174, 20);
    name.TabIndex = 1;

    for (const LabelDesign &design : kLabels) {
        auto &label = NewControl<platform::Label>(QLatin1String(design.name));
        label.setBounds(design.left, design.top, design.width, 20);
        label.setText(QString::fromUtf8(design.text));
        label.setTextAlign(design.align);
        label.TabIndex = design.tabIndex;
    }

    auto &duplicates = NewControl<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
    duplicates.setBounds(125, 106, 174, 18);
    // PushButton3_Action compares the chosen text with "not allowed", so rewording the second row
    // without changing that test would make every index non-unique. The first row is preselected,
    // so duplicates are allowed by default.
    duplicates.AddRows({QStringLiteral("Allowed"), QStringLiteral("Not allowed")});
    duplicates.setListIndex(0);
    duplicates.TabIndex = 9;
    duplicates.Change = platform::Bind(this, &createindexmodal::PopupMenu2_Change);

    auto &wheel = NewControl<platform::ProgressWheel>(QStringLiteral("ProgressWheel1"));
    wheel.setBounds(14, 126, 32, 32);
    wheel.setVisible(false);
    wheel.TabIndex = 10;

    auto &okay = NewControl<platform::PushButton>(QStringLiteral("PushButton3"));
    okay.setBounds(210, 158, 89, 20);
    okay.setCaption(QStringLiteral("Okay"));
    okay.TabIndex = 12;
    okay.Action = platform::Bind(this, &createindexmodal::PushButton3_Action);

    auto &cancel = NewControl<platform::PushButton>(QStringLiteral("PushButton4"));
    cancel.setBounds(111, 158, 89, 20);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.TabIndex = 13;
    cancel.Action = platform::Bind(this, &createindexmodal::PushButton4_Action);
}

// This and the accessors below find a control by its name, so the strings must stay the same as
// those given to NewControl, and the controls must have been created first.
platform::PopupMenu &createindexmodal::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::TextField &createindexmodal::EditField1() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField1"));
}
platform::Label &createindexmodal::StaticText4() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText4"));
}
platform::PopupMenu &createindexmodal::PopupMenu2() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
}
platform::ProgressWheel &createindexmodal::ProgressWheel1() const
{
    return ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel1"));
}
platform::PushButton &createindexmodal::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &createindexmodal::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}

void createindexmodal::Event_Open()
{
    // Without a main window the lists stay empty, and Okay later returns without doing anything.
    parentwindow = Module1::pwindow;
    if (!parentwindow)
        return;
    const listboxcanvasClass &grid = parentwindow->Listbox4();
    for (int64_t row = 0; row < grid.listcount(); ++row)
        PopupMenu1().AddRow(grid.list(row));
    // No field is preselected; Okay tests for this -1 and asks for a choice.
    PopupMenu1().setListIndex(-1);
    const int selected = parentwindow->ListBox3().ListIndex();
    if (selected >= 0)
        StaticText4().setText(parentwindow->ListBox3().Cell(selected, 1));
}

void createindexmodal::PopupMenu1_Change(platform::PopupMenu &sender)
{
    // Only an empty name is filled in, so a typed name survives a change of field. An earlier
    // proposal survives too: after picking title and then body, the name made from title stays.
    if (EditField1().Text().isEmpty())
        EditField1().setText(proposedname(StaticText4().Text(), sender.Text()));
}

// Whether duplicates are allowed is no part of the name: the name typed (or proposed) stays.
void createindexmodal::PopupMenu2_Change(platform::PopupMenu &) {}

void createindexmodal::PushButton3_Action(platform::PushButton &)
{
    MainWindowBase *window = parentwindow.data();
    if (!window || !window->mySuperDb)
        return;
    if (StructuralTasks::of(*window).structaddingrow) {
        // The pending field row is applied first; the index is made on a later opening.
        ProgressWheel1().setVisible(true);
        ProgressWheel1().Refresh();
        StructurePage::of(*window).addcolumntotable(window->Listbox4().title, true);
        Close();
        return;
    }
    if (PopupMenu1().ListIndex() < 0 || PopupMenu1().Text().isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("No field has been selected."));
        return;
    }
    // The name may have been cleared since the field was picked, so it is proposed again here.
    if (EditField1().Text().isEmpty())
        EditField1().setText(proposedname(StaticText4().Text(), PopupMenu1().Text()));
    const int selected = window->ListBox3().ListIndex();
    // The table selected in the list comes first; with no selection, the title of the field grid
    // names the table.
    const QString table = selected >= 0 ? window->ListBox3().Cell(selected, 1) : window->Listbox4().title;
    const bool unique = PopupMenu2().Text().compare(QStringLiteral("not allowed"), Qt::CaseInsensitive) == 0;
    // The statement is built now, as plain text, so what happens to the controls while the
    // transaction opens cannot alter it.
    const QString statement = indexstatement(EditField1().Text(), table, PopupMenu1().Text(), unique);
    SuperDatabaseClass &db = *window->mySuperDb;
    // Refused while a query runs; the dialog stays for another try.
    if (db.refusedWhileQueryRuns())
        return;
    // Shown only after the checks above, so a refused attempt leaves no wheel turning.
    ProgressWheel1().setVisible(true);
    ProgressWheel1().Refresh();
    // The dialog can be cancelled and destroyed before a callback runs. The pointer is then null,
    // and the callbacks skip the dialog instead of touching freed memory.
    const QPointer<createindexmodal> dialog(this);
    // The index goes on once the manual transaction is open where one is due (on a server, once
    // its BEGIN's reply is in); as ever, a refused BEGIN does not hold it back.
    StructureReads::afterBegin(
        *window,
        [dialog, table, statement](MainWindowBase &owner, const StructureReads::Outcome &) {
            StructuralTasks::of(owner).startcreateindex(table, statement, [dialog] {
                if (dialog && !dialog->IsClosed())
                    dialog->Close();
            });
        },
        [dialog](MainWindowBase &) {
            // This path starts no index task: the dialog stays open and only the busy wheel goes.
            if (dialog)
                dialog->ProgressWheel1().setVisible(false);
        });
}

void createindexmodal::PushButton4_Action(platform::PushButton &) { Close(); }
