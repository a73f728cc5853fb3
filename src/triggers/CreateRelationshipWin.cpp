/*
 * Runs the window that describes a relationship between a field of one table and a field of
 * another, with a free description. Event_Open takes the main window from Module1::pwindow, fills
 * both table lists and, when that window's relationship task is "edit", copies in the row selected
 * in the trigger list. From then on, choosing a table reloads its field list, and choosing a field
 * shows whether it belongs to the primary key. The Edit menu handlers work on the description
 * alone.
 */
#include "triggers/CreateRelationshipWin.h"

#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "triggers/TriggersPage.h"

namespace {
// The main window's relationship task, kept on the window itself.
const char *const kRelationshipTask = "relationshiptask";

bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Selects the first row that reads `text` (letter case ignored); no match keeps the selection.
void selectRowNamed(platform::PopupMenu &popup, const QString &text)
{
    for (int row = 0; row < popup.ListCount(); ++row)
        if (sameText(popup.List(row), text)) {
            popup.setListIndex(row);
            return;
        }
}

QString flagText(const QString &cell)
{
    // Any case of "yes" gives "YES"; all other text, an empty cell included, gives "NO".
    return sameText(cell, QStringLiteral("Yes")) ? QStringLiteral("YES") : QStringLiteral("NO");
}

void showKeyFlag(const platform::PopupMenu &fields, platform::Label &flag)
{
    // With no field chosen the row is negative and the flag reads "No". The "primary" tag is set
    // by loadfieldnames.
    const int row = fields.ListIndex();
    const QString tag = row < 0 ? QString() : fields.RowTag(row).toString();
    flag.setText(sameText(tag, QStringLiteral("primary")) ? QStringLiteral("Yes") : QStringLiteral("No"));
}
} // namespace

QString CreateRelationshipWin::relationshiptask(const MainWindowBase &window)
{
    // A window whose task was never set gives an empty string, which Event_Open does not take for
    // "edit".
    return window.property(kRelationshipTask).toString();
}

void CreateRelationshipWin::setrelationshiptask(MainWindowBase &window, const QString &task)
{
    window.setProperty(kRelationshipTask, task);
}

CreateRelationshipWin::CreateRelationshipWin()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

CreateRelationshipWin &CreateRelationshipWin::Shared()
{
    CreateRelationshipWin &window = platform::SharedInstance<CreateRelationshipWin>();
    // A window that is already open is returned as it stands, with what the user has entered.
    if (!window.IsOpen())
        window.Open();
    return window;
}

void CreateRelationshipWin::Event_Open()
{
    parentwindow = Module1::pwindow;
    if (!parentwindow)
        throw platform::NilObjectException();
    ScreenFit::setOwner(*this, parentwindow, ScreenFit::Role::Sheet);
    // The names must be in the popups before the prefill, which can only select rows that exist.
    loadtablenames();
    if (sameText(relationshiptask(*parentwindow), QStringLiteral("edit")))
        prefillFromSelectedRow();
    // Set last: until now the table popups' Change handlers do nothing, so they cannot reload a
    // field list while the prefill is choosing from it.
    windowopen = true;
}

// The trigger list's selected row, read as From table, field and key flag, To table, field and
// key flag, and description; cells the row lacks read as empty.
void CreateRelationshipWin::prefillFromSelectedRow()
{
    ViewEditorListbox &list = TriggersPage::of(*parentwindow).ListBox1();
    const int row = list.ListIndex();
    if (row < 0)
        return;
    const auto cell = [&list, row](int column) {
        // A list with 5 columns, for example, still gives cells 0 to 4, and cells 5 and 6 read as
        // empty.
        return column < list.ColumnCount() ? list.Cell(row, column) : QString();
    };
    selectRowNamed(PopupMenu1(), cell(0));
    // The handler that normally loads the fields is still held back by windowopen, so they are
    // loaded here, before the next line looks for one of them.
    if (!cell(0).isEmpty())
        loadfieldnames1(cell(0));
    selectRowNamed(PopupMenu2(), cell(1));
    // Follows the field selection so that the flag stored in the row stands, even if selecting the
    // field ran PopupMenu2_Change.
    StaticText11().setText(flagText(cell(2)));
    selectRowNamed(PopupMenu4(), cell(3));
    if (!cell(3).isEmpty())
        loadfieldnames2(cell(3));
    selectRowNamed(PopupMenu5(), cell(4));
    StaticText12().setText(flagText(cell(5)));
    EditField1().setText(cell(6));
    // Selects the whole description.
    if (!cell(6).isEmpty())
        EditField1().setSelection(0, int(cell(6).size()));
}

bool CreateRelationshipWin::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    return false;
}

void CreateRelationshipWin::loadtablenames()
{
    const auto &tables = parentwindow->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    // Row 0 of the main window's popup is not copied, so at least two rows are needed; with three,
    // rows 1 and 2 go into both lists.
    if (tables.ListCount() < 2)
        return;
    for (int i = 1; i < tables.ListCount(); ++i) {
        PopupMenu1().AddRow(tables.List(i));
        PopupMenu4().AddRow(tables.List(i));
    }
}

// The table's fields as the facade describes them: PRAGMA table_info on a local file, the
// server's answer for its table on a cubeSQL connection. A table that cannot be described, or
// has no field, leaves the list as it was.
void CreateRelationshipWin::loadfieldnames(const QString &table, platform::PopupMenu &fields)
{
    if (table.isEmpty() || !parentwindow || !parentwindow->mySuperDb)
        return;
    const platform::RecordSetRef schema = parentwindow->mySuperDb->fieldschema(table);
    if (!schema || schema->BOF() || schema->EOF_())
        return;
    fields.DeleteAllRows();
    // The list has just been emptied, so this counter matches the row each AddRow makes, and the
    // tag lands on the right field.
    for (int row = 0; !schema->EOF_(); schema->MoveNext(), ++row) {
        fields.AddRow(schema->IdxField(1).StringValue());
        // Column 1 holds the field's name and column 3 its primary-key flag. Other fields get no
        // tag, which showKeyFlag shows as "No".
        if (schema->IdxField(3).IntegerValue() == 1)
            fields.setRowTag(row, QStringLiteral("primary"));
    }
}

void CreateRelationshipWin::loadfieldnames1(const QString &table) { loadfieldnames(table, PopupMenu2()); }
void CreateRelationshipWin::loadfieldnames2(const QString &table) { loadfieldnames(table, PopupMenu5()); }

void CreateRelationshipWin::PopupMenu1_Change(platform::PopupMenu &sender)
{
    // Event_Open loads the fields itself while the window is being filled.
    if (windowopen)
        loadfieldnames1(sender.Text());
}

void CreateRelationshipWin::PopupMenu4_Change(platform::PopupMenu &sender)
{
    if (windowopen)
        loadfieldnames2(sender.Text());
}

void CreateRelationshipWin::PopupMenu2_Change(platform::PopupMenu &sender) { showKeyFlag(sender, StaticText11()); }
void CreateRelationshipWin::PopupMenu5_Change(platform::PopupMenu &sender) { showKeyFlag(sender, StaticText12()); }

void CreateRelationshipWin::PushButton2_Action(platform::PushButton &)
{
    Module1::modalresponse = false;
    Close();
}

// ---- Edit menu: the description only, once it has had the focus --------------------------

bool CreateRelationshipWin::describing() const { return isfocus && isfocus == &EditField1(); }

bool CreateRelationshipWin::_EditCut_Action()
{
    if (describing()) {
        platform::ui().SetClipboardText(EditField1().Text());
        EditField1().setText(QString());
    }
    return true;
}

bool CreateRelationshipWin::_EditCopy_Action()
{
    // With nothing selected the clipboard keeps what it had.
    if (describing() && EditField1().SelLength() > 0)
        platform::ui().SetClipboardText(EditField1().SelText());
    return false;
}

bool CreateRelationshipWin::_EditPaste_Action()
{
    if (!describing())
        return false;
    const QString pasted = platform::ui().ClipboardText();
    // An empty clipboard must not delete the selected text.
    if (pasted.isEmpty())
        return true;
    platform::TextArea &field = EditField1();
    const QString text = field.Text();
    const int start = field.SelStart();
    // The pasted text replaces the selection. With "abcdef", a start of 2 and a length of 3,
    // pasting "XY" joins "ab", "XY" and "f" into "abXYf".
    const QString before = text.left(start);
    const QString after = text.mid(start + field.SelLength());
    field.setText(before + pasted + after);
    // Puts the caret behind the pasted text, at 2 + 2 = 4 in that example.
    field.setSelection(int(before.size() + pasted.size()), 0);
    return true;
}

bool CreateRelationshipWin::_EditClear_Action()
{
    if (describing())
        EditField1().setText(QString());
    return false;
}

bool CreateRelationshipWin::_EditSelectAll_Action()
{
    // Length is taken from the current text, so an empty description gives an empty selection.
    if (describing())
        EditField1().setSelection(0, int(EditField1().Text().size()));
    return false;
}
