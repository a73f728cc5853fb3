// The search rows of the Content page: adding and removing rows (the controls below them
// follow, the grid keeps its bottom edge), the reactions of a row's controls, the AND/OR
// toggle and the distinct-value picker. A press on a row's field popup, operator popup, add
// button or picker first writes back a content row whose edit is pending, so that a later
// search never drops it.
#include "content/ContentPage.h"
#include "contentrows/ContentQuery.h"
#include "controls/conjunctioncanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MouseCursor.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/text/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "resources/Pictures.h"

namespace {
// Vertical distance between two search rows. Adding, removing and following all use it, so row n
// stays at the top of row 0 plus 23 * n.
constexpr int kRowStep = 23;
// The grid keeps at least this height: a further row is refused rather than hiding the grid.
constexpr int kSmallestGridHeight = 2 * kRowStep;
// A field with this many distinct values or more is not listed by the picker.
constexpr int64_t kPickerLimit = 250;

// The controls below the search rows, in the order they move; the last two also change
// their height so that their bottom edge stays.
constexpr const char *kFollowers[] = {"ORDERLabel", "ORDERPopup",  "RoundRectangle1", "PushButton1",   "PushButton3",
                                      "line3",      "PushButton5", "Canvas43",        "ProgressWheel1"};
constexpr const char *kStretchedFollowers[] = {"Contentlistbox", "ScrollBar1"};

// A null control is skipped, so callers can pass the result of FindControl straight in.
void moveBy(platform::Control *control, int delta)
{
    if (control)
        control->setTop(control->Top() + delta);
}
} // namespace

// ---- moving the rows' neighbours --------------------------------------------------------------

void ContentPage::movesearchfollowers(int delta)
{
    for (const char *name : kFollowers)
        moveBy(window.FindControl(QLatin1String(name)), delta);
    // Top grows by delta while height shrinks by it. With delta 23, a grid at top 200 and height
    // 300 goes to 223 and 277, and its bottom stays at 500; a negative delta gives the height
    // back.
    for (const char *name : kStretchedFollowers) {
        if (platform::Control *control = window.FindControl(QLatin1String(name)))
            control->setBounds(control->Left(), control->Top() + delta, control->Width(), control->Height() - delta);
    }
}

// Returns true when no edit is pending or the pending one was written, and false when the write
// was refused. The selection and the focus are cleared in all these cases, but the edit state is
// reset only after a successful write, so a refused row stays pending and can be tried again.
bool ContentPage::commitpendingcontentrow()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    // Redim takes the last index, not the count: 3 rows give indexes 0 to 2, and an empty grid
    // gives -1, for which the loop below does nothing.
    grid.selected.Redim(grid.listcount() - 1);
    for (int64_t row = 0; row < grid.listcount(); ++row)
        grid.selected[row] = 0;
    grid.selectedrows = platform::Array<int64_t>{0};
    // Focus is dropped before recordwasedited is read, so a change that a focus handler makes to
    // that flag still counts in the test below.
    if (QWidget *focused = window.focusWidget())
        focused->clearFocus();
    if (!grid.recordwasedited)
        return true;
    if (!RecordWrites::of(window).updaterecord(grid.editrow))
        return false;
    // Reached only after the row was written. The flag, the changed columns and the edit position
    // are reset together; a flag left set would make the next press write the same row again.
    grid.recordwasedited = false;
    grid.dirtycols = platform::Array<int64_t>{0};
    grid.editrow = -1;
    grid.editcolumn = -1;
    grid.focusrow = -1;
    return true;
}

// ---- adding and removing rows -----------------------------------------------------------------

bool ContentPage::addparam_MouseDown(platform::Canvas &sender, int, int)
{
    // Leaving here keeps the normal picture, since the pressed one is set only further down.
    if (writespendingrowfirst())
        return false;
    sender.setBackdrop(addparameterdown());
    commitpendingcontentrow();
    return true;
}

void ContentPage::addparam_MouseUp(platform::Canvas &sender, int, int)
{
    // The popup's placeholder text stands for no table. Each refusal below puts back the normal
    // picture, because addparam_MouseDown has set the pressed one.
    const QString table = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
    if (table.compare(QLatin1String("Table Name"), Qt::CaseInsensitive) == 0) {
        platform::ui().MsgBox(QStringLiteral("Please select a table first."));
        sender.setBackdrop(addparameter());
        return;
    }
    // Tested before anything moves, so a refusal leaves the layout and parameterub as they were. A
    // grid 69 high may shrink to 46 and the row is added; at 68 it would come to 45 and the row is
    // refused.
    if (window.Contentlistbox().Height() - kRowStep < kSmallestGridHeight) {
        platform::ui().Beep();
        sender.setBackdrop(addparameter());
        return;
    }
    const int top0 = PopupMenu2(0)->Top();
    movesearchfollowers(kRowStep);
    // parameterub is the index of the last search row, so its new value is the index of the row
    // being added. With row 0 at top 100, row 2 goes to 100 + 23 * 2 = 146.
    const int n = ++parameterub;
    const int rowTop = top0 + kRowStep * n;
    // Creates the new row's member of a control set and lines it up with row 0's member, taking
    // only the left edge from there; width and height stay as created. Row 0 must therefore have a
    // control in each set named below.
    auto place = [&](const char *set, int top) -> platform::Control & {
        platform::Control &member = window.NewSearchRowMember(QLatin1String(set));
        member.setBounds(window.FindControl(QLatin1String(set), 0)->Left(), top, member.Width(), member.Height());
        return member;
    };
    auto &toggle = platform::controlAs<conjunctioncanvas>(place("conjunction", rowTop));
    toggle.setVisible(true);
    // From the second added row on, the word is taken from row 1, which keeps all toggles on the
    // same word. Row 1 has no earlier toggle to copy.
    if (n >= 2)
        toggle.text = conjunction(1)->text;
    platform::controlAs<platform::TextField>(place("EditField1", rowTop - 1)).setText(QString());
    auto &fields = platform::controlAs<platform::PopupMenu>(place("PopupMenu2", rowTop));
    const platform::PopupMenu &fieldsOfRow0 = *PopupMenu2(0);
    // The list is rebuilt from row 0 together with the row tags, because parampopup_MouseUp reads
    // the tag of the chosen field to decide how values are shown.
    fields.DeleteAllRows();
    for (int item = 0; item < fieldsOfRow0.ListCount(); ++item) {
        fields.AddRow(fieldsOfRow0.List(item));
        fields.setRowTag(item, fieldsOfRow0.RowTag(item));
    }
    // With no field chosen, the new row adds nothing to the search condition until the user picks
    // one.
    fields.setListIndex(-1);
    auto &operators = platform::controlAs<platform::PopupMenu>(place("PopupMenu3", rowTop));
    operators.setListIndex(PopupMenu3(0)->ListIndex());
    platform::controlAs<platform::Canvas>(place("parampopup", rowTop - 1)).setBackdrop(comboboxpopup());
    place("subtractparam", rowTop);
    // The add button is a single control that moves down to the newest row; subtractparam_MouseUp
    // moves it back up.
    sender.setTop(rowTop);
    // Tab reaches the new row's controls in their place in reading order.
    window.applyTabOrder();
    window.update();
    sender.setBackdrop(addparameter());
}

bool ContentPage::subtractparam_MouseDown(platform::Canvas &sender, int, int)
{
    sender.setBackdrop(subtractparameterdown());
    return true;
}

void ContentPage::subtractparam_MouseUp(platform::Canvas &sender, int, int)
{
    const int row = sender.Index();
    // Row 0 is never removed, since added rows take their position, fields and operator from it.
    // It is reset instead: no field, the first operator and an empty value.
    if (row == 0) {
        PopupMenu2(0)->setListIndex(-1);
        PopupMenu3(0)->setListIndex(0);
        EditField1(0)->setText(QString());
        sender.setBackdrop(subtractparameter());
        return;
    }
    // The six controls closed here include sender itself, so its index was read beforehand and
    // sender is not touched afterwards.
    for (const char *set : {"conjunction", "PopupMenu2", "PopupMenu3", "EditField1", "subtractparam", "parampopup"})
        window.FindControl(QLatin1String(set), row)->Close();
    --parameterub;
    // Counts on the rows below having moved down one index. When row 1 of rows 0 to 3 goes,
    // parameterub becomes 2, and the former rows 2 and 3 are reached as 1 and 2 and moved up 23
    // pixels.
    for (int below = row; below <= parameterub; ++below)
        for (const char *set : {"conjunction", "PopupMenu2", "PopupMenu3", "EditField1", "subtractparam", "parampopup"})
            moveBy(window.FindControl(QLatin1String(set), below), -kRowStep);
    movesearchfollowers(-kRowStep);
    moveBy(addparam(0), -kRowStep);
    window.applyTabOrder();
    window.update();
}

// ---- a row's controls -------------------------------------------------------------------------

bool ContentPage::PopupMenu2_MouseDown(platform::PopupMenu &, int, int)
{
    // The popups return true when they stop here, whereas the add button and the picker return
    // false in the same case.
    if (writespendingrowfirst())
        return true;
    commitpendingcontentrow();
    return false;
}

bool ContentPage::PopupMenu3_MouseDown(platform::PopupMenu &, int, int)
{
    if (writespendingrowfirst())
        return true;
    commitpendingcontentrow();
    return false;
}

void ContentPage::PopupMenu2_Change(platform::PopupMenu &sender)
{
    // Goes to the value field with the same index, ready for typing; its GotFocus handler then
    // records it in window.isfocus.
    if (platform::TextField *value = EditField1(sender.Index()))
        value->SetFocus();
}

void ContentPage::PopupMenu3_Change(platform::PopupMenu &sender)
{
    platform::TextField *value = EditField1(sender.Index());
    if (!value)
        return;
    const QString op = sender.Text();
    // These two operators compare with an empty text of their own, so the typed value is not used.
    // The disabled field keeps its text, which counts again once another operator such as "=" is
    // chosen.
    if (op == QLatin1String("is empty") || op == QLatin1String("is non empty")) {
        value->setEnabled(false);
        return;
    }
    value->setEnabled(true);
    value->SetFocus();
}

void ContentPage::EditField1_TextChange(platform::TextField &sender)
{
    // Emptying the field leaves the default button as it is. Any other text makes Search the
    // default, after the flag is taken from Show All and Last XXX so that the three do not
    // compete.
    if (sender.Text().isEmpty())
        return;
    window.PushButton3().setDefault(false);
    window.PushButton5().setDefault(false);
    window.PushButton1().setDefault(true);
}

// The Edit menu's Cut, Clear and Select All act on the field recorded here.
void ContentPage::EditField1_GotFocus(platform::TextField &sender) { window.isfocus = &sender; }

void ContentPage::EditField1_LostFocus(platform::TextField &) { window.isfocus = nullptr; }

void ContentPage::EditField1_MouseEnter(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::IBeam());
}

void ContentPage::EditField1_MouseExit(platform::TextField &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

// The value field keeps its design height of 19 pixels on this platform: nothing to set.
void ContentPage::EditField1_Open(platform::TextField &) {}

// ---- the AND/OR toggle ------------------------------------------------------------------------

void ContentPage::conjunction_Paint(conjunctioncanvas &sender, platform::Graphics &g)
{
    const int w = sender.Width();
    const int h = sender.Height();
    g.ClearRect(0, 0, w, h);
    g.TextFont = QStringLiteral("System");
    g.TextSize = 11;
    g.Bold = true;
    g.ForeColor = Qt::black;
    g.DrawString(sender.text, 10, 12);
    // Only row 1's toggle can be clicked, so only it gets the up and down arrows.
    if (sender.Index() != 1)
        return;
    // The arrows mirror each other around the middle: at height 20 the upper one spans y 5 to 9
    // and the lower one 11 to 15. Odd heights are truncated, so 17 gives 3 to 7 and 9 to 13.
    const double half = h / 2.0;
    g.FillPolygon(QList<QPoint>{{1, int(half - 1)}, {4, int(half - 5)}, {7, int(half - 1)}});
    g.FillPolygon(QList<QPoint>{{1, int(half + 1)}, {4, int(half + 5)}, {7, int(half + 1)}});
}

bool ContentPage::conjunction_MouseDown(conjunctioncanvas &, int, int) { return true; }

void ContentPage::conjunction_MouseUp(conjunctioncanvas &sender, int, int)
{
    if (sender.Index() != 1)
        return;
    // One new word is worked out from row 1 and given to every toggle. The condition builder reads
    // each row's own word, so toggles that differed would mix AND and OR in one search. Row 0's
    // word is never used, as nothing precedes it.
    const QString word = conjunctioncanvas::switched(conjunction(1)->text);
    for (int row = 1; row <= parameterub; ++row) {
        conjunction(row)->text = word;
        conjunction(row)->Refresh();
    }
}

// ---- the distinct-value picker ----------------------------------------------------------------

void ContentPage::parampopup_Open(platform::Canvas &sender) { sender.setBackdrop(comboboxpopup()); }

void ContentPage::parampopup_Activate(platform::Canvas &sender) { sender.setBackdrop(comboboxpopup()); }

void ContentPage::parampopup_Deactivate(platform::Canvas &sender) { sender.setBackdrop(comboboxpopup()); }

void ContentPage::parampopup_Paint(platform::Canvas &, platform::Graphics &)
{
    // The face is the canvas's backdrop: nothing more to draw.
}

bool ContentPage::parampopup_MouseDown(platform::Canvas &sender, int, int)
{
    if (writespendingrowfirst())
        return false;
    sender.setBackdrop(comboboxpopupdown());
    if (!commitpendingcontentrow())
        platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
    return true;
}

namespace {
// The menu text of one distinct value: a REAL-tagged column shows two decimals.
QString pickerItemText(const platform::DatabaseField &value, bool decimal)
{
    // A NULL becomes "0.00" in a decimal column and an empty entry in others; 3.14159 is listed as
    // "3.14".
    if (decimal)
        return QString::number(value.IsNull() ? 0.0 : value.DoubleValue(), 'f', 2);
    return value.IsNull() ? QString() : value.StringValue();
}

// The distinct values of the field, or an empty list when there are too many or none.
QStringList distinctValues(SuperDatabaseClass &db, const QString &field, const QString &table, bool decimal)
{
    const QString from = QStringLiteral(" FROM ") + ContentQuery::tableName(table);
    const QString column = ContentQuery::tableName(field);
    // Counting first avoids fetching a long list. COUNT(DISTINCT) leaves out NULL while SELECT
    // DISTINCT returns it, so a column with 249 values and some NULLs passes the limit and gives
    // 250 entries.
    platform::RecordSetRef count = db.SQLSelect(QStringLiteral("SELECT COUNT(DISTINCT ") + column + ')' + from);
    if (!count || count->RecordCount() == 0 || count->IdxField(1).IntegerValue() >= kPickerLimit)
        return {};
    platform::RecordSetRef values =
        db.SQLSelect(QStringLiteral("SELECT DISTINCT ") + column + from + QStringLiteral(" ORDER BY ") + column);
    QStringList texts;
    if (!values)
        return texts;
    for (values->MoveFirst(); !values->EOF_(); values->MoveNext())
        texts << pickerItemText(values->IdxField(1), decimal);
    return texts;
}
} // namespace

void ContentPage::parampopup_MouseUp(platform::Canvas &sender, int, int)
{
    const int row = sender.Index();
    platform::PopupMenu *fields = PopupMenu2(row);
    // With nothing chosen in the popup the name stays empty: the query is skipped, no menu opens,
    // and the button just gets its normal picture back.
    const QString field = fields && fields->ListIndex() >= 0 ? fields->Text() : QString();
    if (field.compare(QLatin1String("Field Name"), Qt::CaseInsensitive) == 0 || !fields) {
        sender.setBackdrop(comboboxpopup());
        return;
    }
    auto &wheel = window.ControlAs<platform::Control>(QStringLiteral("ProgressWheel1"));
    // Shown and refreshed before the queries, because they run within this same call.
    wheel.setVisible(true);
    wheel.Refresh();
    QStringList values;
    if (window.myrealdb && !field.isEmpty()) {
        const bool decimal = fields->RowTag(fields->ListIndex()).toString() == QLatin1String("7");
        values = distinctValues(*window.mySuperDb, field,
                                window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text(), decimal);
    }
    wheel.setVisible(false);
    wheel.Refresh();
    if (!values.isEmpty()) {
        platform::MenuItem menu;
        for (const QString &value : values)
            menu.Append(std::make_unique<platform::MenuItem>(value));
        // The chosen item belongs to the local menu, so its text is taken while the menu still
        // exists. Closing the menu without a choice gives null and leaves the value field
        // unchanged.
        if (platform::MenuItem *chosen = platform::ui().PopUpMenu(menu, sender.menuPoint()))
            EditField1(row)->setText(chosen->Text());
    }
    sender.setBackdrop(comboboxpopup());
}
