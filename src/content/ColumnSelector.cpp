/*
 * Builds a dialog around a check-box list and carries the ticks between that list and the grid's
 * column model. The constructor sets up the window and its controls; Event_Open then adds one row
 * per model entry, ticked unless the entry is hidden. Ticks stay in the list until
 * PushButton3_Action writes them back as hide flags, while a row drag goes straight to the grid.
 * The list is filled through parentwindow but written back through parentlistbox, so both have to
 * lead to the same grid for the rows to match.
 */
#include "content/ColumnSelector.h"

#include "content/ContentPage.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UI.h"
#include "resources/Pictures.h"

namespace {
// The colour of the striped rows, as every list of the main window draws them.
const QColor kGreenBar(0xED, 0xF3, 0xFE);
// A key row carries this marker as its row tag (the list shows only its two columns).
const QLatin1String kKeyMarker("primary");
} // namespace

ColumnSelector::ColumnSelector()
{
    Layout();
    CreateControls();
}

ColumnSelector &ColumnSelector::Shared() { return platform::SharedInstance<ColumnSelector>(); }

void ColumnSelector::Layout()
{
    setTitle(QStringLiteral("Limit Columns"));
    setContentSize(280, 379);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(true);
    setBackColor(QColor(0xFF, 0xFF, 0xFF));
}

void ColumnSelector::CreateControls() { _CreateControls0(); }

void ColumnSelector::_CreateControls0()
{
    auto &list = NewControl<platform::Listbox>(QStringLiteral("ListBox1"));
    // In the 280-wide window, x from -1 with width 282 puts the left, top and right edges of the
    // list one pixel outside the content; it ends at 344, above the faces at 348.
    list.setBounds(-1, -1, 282, 345);
    list.setLocks(true, true, true, true);
    list.setColumnCount(2);
    list.setColumnWidths(QStringLiteral("45,*"));
    list.setHasHeading(true);
    list.setHeadings({QStringLiteral("Show"), QStringLiteral("Column")});
    list.setRowHeight(20);
    list.setTextSize(11);
    list.setEnableDragReorder(true);
    list.TabIndex = 0;
    list.CellTextPaint = platform::Bind(this, &ColumnSelector::ListBox1_CellTextPaint);
    list.CellClick = platform::Bind(this, &ColumnSelector::ListBox1_CellClick);
    list.Open = platform::Bind(this, &ColumnSelector::ListBox1_Open);
    list.CellBackgroundPaint = platform::Bind(this, &ColumnSelector::ListBox1_CellBackgroundPaint);
    platform::useFixedListColours(&list);
    list.DragReorderRows = platform::Bind(this, &ColumnSelector::ListBox1_DragReorderRows);
    // One entry per picture face, so the loop below sets up both canvases alike; the handlers are
    // held as member pointers and bound to this dialog there.
    struct Face {
        const char *name;
        int left;
        platform::PicturePtr picture;
        bool (ColumnSelector::*down)(platform::Canvas &, int, int);
        void (ColumnSelector::*up)(platform::Canvas &, int, int);
    };
    const Face faces[] = {
        {"Canvas1", 11, checkallnew(), &ColumnSelector::Canvas1_MouseDown, &ColumnSelector::Canvas1_MouseUp},
        {"Canvas2", 40, uncheckallnew(), &ColumnSelector::Canvas2_MouseDown, &ColumnSelector::Canvas2_MouseUp},
    };
    // The faces take tab places 1 and 2, between the list at 0 and the buttons at 3 and 4. Another
    // face would need the button indexes moved up.
    int tab = 1;
    for (const Face &face : faces) {
        auto &canvas = NewControl<platform::Canvas>(QString::fromLatin1(face.name));
        canvas.setBackdrop(face.picture);
        canvas.setBounds(face.left, 348, 24, 26);
        canvas.setLocks(true, true, false, false);
        canvas.setKeyboardButton(true);
        canvas.TabIndex = tab++;
        canvas.MouseDown = platform::Bind(this, face.down);
        canvas.MouseUp = platform::Bind(this, face.up);
    }
    auto &okay = NewControl<platform::PushButton>(QStringLiteral("PushButton3"));
    okay.setBounds(175, 350, 90, 20);
    okay.setCaption(QStringLiteral("Okay"));
    okay.TabIndex = 3;
    okay.Action = platform::Bind(this, &ColumnSelector::PushButton3_Action);
    auto &cancel = NewControl<platform::PushButton>(QStringLiteral("PushButton4"));
    cancel.setBounds(73, 350, 90, 20);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.TabIndex = 4;
    cancel.Action = platform::Bind(this, &ColumnSelector::PushButton4_Action);
    // Comes last, once every control has been created and given its TabIndex.
    applyTabOrder();
}

// The accessors look a control up by its name, so each string has to stay the same as the one
// given to NewControl in _CreateControls0.
platform::Listbox &ColumnSelector::ListBox1() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox1")); }
platform::Canvas &ColumnSelector::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }
platform::Canvas &ColumnSelector::Canvas2() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas2")); }
platform::PushButton &ColumnSelector::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &ColumnSelector::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}

void ColumnSelector::ListBox1_Open(platform::Control &list)
{
    // Column 0 holds the check boxes that setCellCheck fills and CellCheck reads back; column 1
    // stays text for the column's name.
    platform::controlAs<platform::Listbox>(list).setColumnType(0, platform::Listbox::TypeCheckbox);
}

void ColumnSelector::Event_Open()
{
    parentwindow = Module1::pwindow;
    platform::Listbox &list = ListBox1();
    const auto &schema = platform::deref(platform::deref(parentwindow).Contentlistbox().myfieldschema);
    const QString keys = ContentPage::of(*parentwindow).contentprimkeyname;
    // The model counts from 1 and the list from 0: entry 1 becomes row 0, entry 4 row 3. Every
    // entry gets a row, hidden ones too, because a skipped entry would shift all rows after it.
    for (int64_t i = 1; i <= schema.idxfield.Ubound(); ++i) {
        const mysqlFieldClass &field = platform::deref(schema.idxfield[i]);
        const int row = list.AddRow(QString());
        list.setCell(row, 1, field.name);
        // Looked for anywhere in the list, as the key list is one joined text.
        if (!field.name.isEmpty() && keys.contains(field.name, Qt::CaseInsensitive))
            list.setRowTag(row, QString(kKeyMarker));
        // The tick is the opposite of the hide flag; PushButton3_Action turns it round again when
        // it writes.
        list.setCellCheck(row, 0, !field.hide);
    }
}

bool ColumnSelector::ListBox1_CellBackgroundPaint(platform::Listbox &list, platform::Graphics &g, int row, int)
{
    // Rows 0, 2, 4 and so on get the stripe. The test against ListCount comes first so that the
    // area below the last row stays unstriped.
    if (row < list.ListCount() && row % 2 == 0) {
        g.ForeColor = kGreenBar;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

bool ColumnSelector::ListBox1_CellTextPaint(platform::Listbox &list, platform::Graphics &g, int row, int column, int,
                                            int)
{
    // Greys the name in the first row when it reads "serial" in any letter case. Only the text
    // colour changes here; whether a click is refused depends on the row tag alone.
    if (row == 0 && column == 1 && list.ListCount() > 0 &&
        list.Cell(0, 1).compare(QLatin1String("serial"), Qt::CaseInsensitive) == 0)
        g.ForeColor = QColor(0x78, 0x78, 0x78);
    return false;
}

bool ColumnSelector::ListBox1_CellClick(platform::Listbox &list, int row, int, int, int)
{
    // Stored before the key test, so that a click on a key row also counts as the start of a drag,
    // although its tick is refused.
    clickedrow = row;
    if (list.RowTag(row).toString() == kKeyMarker) {
        platform::ui().Beep();
        return true;
    }
    return false;
}

bool ColumnSelector::ListBox1_DragReorderRows(platform::Listbox &, int newPosition, int)
{
    // The event tells only where the row goes; where it came from is the row of the last click.
    // The model entry has to move along with the column, since PushButton3_Action later finds
    // entries by row number.
    if (parentlistbox)
        parentlistbox->reorderthecellarray(clickedrow, newPosition);
    return false;
}

bool ColumnSelector::Canvas1_MouseDown(platform::Canvas &, int, int) { return true; }
bool ColumnSelector::Canvas2_MouseDown(platform::Canvas &, int, int) { return true; }
void ColumnSelector::Canvas1_MouseUp(platform::Canvas &, int, int) { checkFromRowOne(true); }
void ColumnSelector::Canvas2_MouseUp(platform::Canvas &, int, int) { checkFromRowOne(false); }

// Row 0 keeps its state: the first column stays as the user left it.
void ColumnSelector::checkFromRowOne(bool checked)
{
    platform::Listbox &list = ListBox1();
    for (int row = 1; row < list.ListCount(); ++row)
        list.setCellCheck(row, 0, checked);
}

void ColumnSelector::PushButton3_Action(platform::PushButton &)
{
    listboxcanvasClass &grid = platform::deref(parentlistbox.data());
    // Set even when every row is ticked. The column model keeps hide flags over a rebuild only
    // while this is true.
    grid.limitingfields = true;
    platform::Listbox &list = ListBox1();
    auto &schema = platform::deref(grid.myfieldschema);
    for (int row = list.ListCount() - 1; row >= 0; --row)
        if (row + 1 <= schema.idxfield.Ubound())
            platform::deref(schema.idxfield[row + 1]).hide = !list.CellCheck(row, 0);
    // Repaints after the last flag is written, so the grid draws with the complete new set.
    grid.candraw();
    Close();
}

// The hide flags are left as they were, but columns already moved by dragging stay where they are.
void ColumnSelector::PushButton4_Action(platform::PushButton &) { Close(); }
