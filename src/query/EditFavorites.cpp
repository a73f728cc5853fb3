/*
 * Edits the stored favourites through a list whose rows carry working copies of name and query.
 * Opening fills the rows from the stored list and tags them with their 1-based positions; the text
 * box then follows the highlighted row. Renames and updates go to the row and, through its tag, to
 * the stored entry, while deletions touch rows only. Closing rebuilds the stored list from the
 * rows, so tags hold good only until then.
 */
#include "query/EditFavorites.h"

#include "core/Module1.h"
#include "core/RichTextModule.h"
#include "core/splitterClass.h"
#include "mainwindow/MainWindowBase.h"
#include "query/QueryPage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "prefs/FavouriteQuery.h"
#include "resources/Pictures.h"
#include "resources/SuccessSound.h"

namespace {
// The first four rows of the main window's popup are not favourites; the rebuild on closing starts
// after them, at row index 4.
constexpr int kFixedFavouriteRows = 4;
const QColor kGreenBar(0xED, 0xF3, 0xFE);

platform::PushButton &addButton(platform::Window &window, const QString &name, const QString &caption, int left)
{
    auto &button = window.NewControl<platform::PushButton>(name);
    button.setBounds(left, 231, 89, 20);
    button.setLocks(true, true, false, false);
    button.setCaption(caption);
    return button;
}

} // namespace

EditFavorites::EditFavorites()
{
    Layout();
    CreateControls();
}

EditFavorites::~EditFavorites() = default;

void EditFavorites::showFor(MainWindowBase &window)
{
    // Set before the shared instance is fetched, because Event_Open takes its parent window from
    // here.
    Module1::pwindow = &window;
    EditFavorites &sheet = platform::SharedInstance<EditFavorites>();
    sheet.parentwindow = &window;
    sheet.ShowModalWithin(&window);
}

void EditFavorites::Layout()
{
    setTitle(QStringLiteral("Edit Favorites"));
    setFrame(Frame::Sheet);
    setContentSize(636, 264);
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void EditFavorites::CreateControls() { _CreateControls0(); }

// The name given to each control is the key its accessor looks it up by, so a name changed here
// must change in the accessor too.
void EditFavorites::_CreateControls0()
{
    auto &frame = NewControl<platform::Rectangle>(QStringLiteral("Rectangle1"));
    frame.setBounds(213, 19, 403, 193);
    frame.setLocks(true, true, true, true);
    frame.setBorderColor(QColor(0xB2, 0xB2, 0xB2));
    auto &editor = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    editor.setBounds(214, 20, 402, 191);
    editor.setLocks(true, true, true, true);
    editor.setTextSize(11);
    editor.TextChange = platform::Bind(this, &EditFavorites::EditField1_TextChange);
    editor.setBackColor(Qt::white); // under the fixed colours of the SQL words
    auto &list = NewControl<platform::Listbox>(QStringLiteral("ListBox1"));
    list.setBounds(20, 19, 187, 193);
    list.setLocks(true, true, false, false);
    list.setColumnCount(2);
    // The zero width hides the second column, which still holds each row's query for Cell(row, 1).
    list.setColumnWidths(QStringLiteral("100%,0"));
    list.setHasHeading(false);
    list.setRowHeight(15);
    list.setTextSize(11);
    list.CellBackgroundPaint = platform::Bind(this, &EditFavorites::ListBox1_CellBackgroundPaint);
    platform::useFixedListColours(&list);
    list.DoubleClick = platform::Bind(this, &EditFavorites::ListBox1_DoubleClick);
    // The end of a cell edit arrives here as the cell's action, and this is what stores a rename.
    list.CellAction = platform::Bind(this, &EditFavorites::ListBox1_CellLostFocus);
    list.CellClick = platform::Bind(this, &EditFavorites::ListBox1_CellClick);
    list.Change = platform::Bind(this, &EditFavorites::ListBox1_Change);
    auto &splitter = NewControl<splitterClass>(QStringLiteral("Canvas3"));
    splitter.setBounds(207, 19, 6, 193);
    splitter.setLocks(true, true, false, false);
    // The left limit is the splitter's starting place, so the list can only grow from its first
    // width: from 187 up to 387 at the right limit of 407.
    splitter.minleft = 207;
    splitter.maxleft = 407;
    splitter.movedsplitter = platform::Bind(this, &EditFavorites::Canvas3_movedsplitter);
    auto &update = addButton(*this, QStringLiteral("PushButton3"), QStringLiteral("Update"), 515);
    update.Action = platform::Bind(this, &EditFavorites::PushButton3_Action);
    update.setDefault(true);
    auto &close = addButton(*this, QStringLiteral("PushButton1"), QStringLiteral("Close"), 409);
    close.Action = platform::Bind(this, &EditFavorites::PushButton1_Action);
    close.setCancel(true);
    auto &spacer = NewControl<platform::Canvas>(QStringLiteral("Canvas2"));
    spacer.setBounds(181, 230, 24, 24);
    spacer.setLocks(false, false, true, true);
    auto &remove = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    remove.setBounds(148, 230, 24, 24);
    remove.setLocks(true, false, false, true);
    remove.setBackdrop(deleterow());
    remove.setHelpTag(QStringLiteral("Delete query"));
    remove.setKeyboardButton(true);
    remove.MouseDown = platform::Bind(this, &EditFavorites::Canvas1_MouseDown);
    remove.MouseUp = platform::Bind(this, &EditFavorites::Canvas1_MouseUp);
}

platform::Rectangle &EditFavorites::Rectangle1() const
{
    return ControlAs<platform::Rectangle>(QStringLiteral("Rectangle1"));
}
platform::TextArea &EditFavorites::EditField1() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField1"));
}
platform::Listbox &EditFavorites::ListBox1() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox1")); }
splitterClass &EditFavorites::Canvas3() const { return ControlAs<splitterClass>(QStringLiteral("Canvas3")); }
platform::PushButton &EditFavorites::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &EditFavorites::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::Canvas &EditFavorites::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }

void EditFavorites::Event_Open()
{
    parentwindow = Module1::pwindow;
    propagatequeries();
    // Follows the parent's width; without a parent the sheet keeps the width from Layout.
    if (parentwindow)
        setWidth(parentwindow->Width());
}

void EditFavorites::propagatequeries()
{
    platform::Listbox &list = ListBox1();
    // The stored list counts from 1 and the rows from 0, so the tag keeps the stored number: the
    // first entry, say "Totals|SELECT 1", becomes row 0 with "Totals", "SELECT 1" and tag 1. An
    // empty list adds no rows.
    for (int64_t i = 1; i <= Prefsmodule::customqueryfavs.Ubound(); ++i) {
        const QString &stored = Prefsmodule::customqueryfavs[i];
        const int row = list.AddRow(QStringList{FavouriteQuery::name(stored), FavouriteQuery::query(stored)});
        list.setRowTag(row, QVariant::fromValue<qlonglong>(i));
    }
}

void EditFavorites::EditField1_TextChange(platform::TextArea &sender) { RichTextModule::stylizetext(sender); }

bool EditFavorites::ListBox1_CellBackgroundPaint(platform::Listbox &, platform::Graphics &g, int row, int)
{
    // Rows 0, 2, 4 and so on get the tinted bar across the cell; odd rows are left unpainted here.
    if (row % 2 == 0) {
        g.ForeColor = kGreenBar;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

bool EditFavorites::ListBox1_CellClick(platform::Listbox &, int, int, int, int) { return false; }

// The text box follows the highlighted row however it became highlighted (a click, a press
// released on another row, a deletion), so Update never writes one favourite's text into another.
void EditFavorites::ListBox1_Change(platform::Listbox &sender)
{
    const int row = sender.ListIndex();
    // With no row highlighted the box is emptied, so it never shows the query of a row that is
    // gone.
    EditField1().setText(row < 0 ? QString() : sender.Cell(row, 1));
}

// The stored favourite a row shows (1-based), 0 when none: rows move up when one is deleted,
// while the stored list changes only on Close.
int64_t EditFavorites::storedIndexOf(int row) const
{
    // With three favourites and the first deleted, row 0 carries tag 2, so a rename there reaches
    // entry 2 and not entry 1. A missing tag converts to 0, which the range check also reports as
    // none.
    const int64_t index = ListBox1().RowTag(row).toLongLong();
    return index >= 1 && index <= Prefsmodule::customqueryfavs.Ubound() ? index : 0;
}

void EditFavorites::ListBox1_DoubleClick(platform::Listbox &sender)
{
    if (sender.ListIndex() < 0)
        return;
    // editcol starts at 0, the name column, so the edit opens on the name and the hidden query
    // stays out of reach.
    sender.setCellType(sender.ListIndex(), int(editcol), platform::Listbox::TypeEditable);
    sender.EditCell(sender.ListIndex(), int(editcol));
}

// A rename is stored at once; a name holding "|" keeps only its text before it, since the
// stored text would split there.
void EditFavorites::ListBox1_CellLostFocus(platform::Listbox &sender, int row, int column)
{
    QString name = sender.Cell(row, column);
    // "Sales|2020" becomes "Sales" in the row as well, so the list shows the same name that is
    // stored.
    if (name.contains(u'|')) {
        name = FavouriteQuery::name(name);
        sender.setCell(row, column, name);
    }
    const int64_t stored = storedIndexOf(row);
    if (stored == 0)
        return;
    // The query comes from the row, not from the text box, so a rename does not store text still
    // waiting for Update.
    Prefsmodule::customqueryfavs[stored] = FavouriteQuery::stored(name, sender.Cell(row, 1));
    Prefsmodule::savepreferences();
}

void EditFavorites::Canvas3_movedsplitter(splitterClass &sender, int64_t)
{
    const int left = sender.Left();
    const int width = Width();
    // The list starts at 20 and ends at the splitter; the text box starts 7 past it and keeps 20
    // free at the right. In a window 636 wide, a splitter at 207 gives a list of 187 and a text
    // box at 214, 402 wide; at 407 they are 387 and 202.
    ListBox1().setWidth(left - 20);
    Rectangle1().setLeft(left + 6);
    EditField1().setLeft(left + 7);
    Rectangle1().setWidth(width - left - 25);
    EditField1().setWidth(width - left - 27);
}

void EditFavorites::PushButton3_Action(platform::PushButton &)
{
    platform::Listbox &list = ListBox1();
    const int row = list.ListIndex();
    // Without a highlighted row there is no favourite to write to, so nothing is changed or saved.
    if (row < 0) {
        platform::ui().MsgBox(QStringLiteral("You must have a query selected."));
        return;
    }
    // Kept as written, line breaks and all (the preferences file escapes them), less any key.
    const QString query = FavouriteQuery::query(FavouriteQuery::stored(QString(), EditField1().Text()));
    // The row is updated whether or not it has a stored entry, because closing rebuilds the
    // favourites from the rows.
    list.setCell(row, 1, query);
    EditField1().setText(query);
    if (const int64_t stored = storedIndexOf(row))
        Prefsmodule::customqueryfavs[stored] = FavouriteQuery::stored(list.Cell(row, 0), query);
    Prefsmodule::savepreferences();
    playdingalways();
}

// Writes the list back as the stored favourites and rebuilds the main window's popup rows.
void EditFavorites::PushButton1_Action(platform::PushButton &)
{
    platform::Listbox &list = ListBox1();
    auto &favourites = Prefsmodule::customqueryfavs;
    // Emptied first, so the appended entries number from 1 again in row order and deleted rows
    // drop out. Text typed without Update is not in the rows and is not kept.
    favourites.Redim(0);
    // parentwindow turns null if the main window is destroyed; the favourites are then still
    // saved, and only the popup is skipped.
    platform::PopupMenu *popup = parentwindow ? &QueryPage::of(*parentwindow).PopupMenu4() : nullptr;
    // Removes at the same index each time because later rows move up: a popup of seven rows loses
    // three and keeps rows 0 to 3.
    while (popup && popup->ListCount() > kFixedFavouriteRows)
        popup->RemoveRow(kFixedFavouriteRows);
    for (int row = 0; row < list.ListCount(); ++row) {
        favourites.Append(FavouriteQuery::stored(list.Cell(row, 0), list.Cell(row, 1)));
        if (popup)
            popup->AddRow(list.Cell(row, 0));
    }
    Prefsmodule::savepreferences();
    Close();
}

// Pressing deletes nothing; the row goes on release, in Canvas1_MouseUp.
bool EditFavorites::Canvas1_MouseDown(platform::Canvas &, int, int) { return true; }

void EditFavorites::Canvas1_MouseUp(platform::Canvas &, int, int)
{
    platform::Listbox &list = ListBox1();
    if (list.ListIndex() >= 0)
        list.RemoveRow(list.ListIndex());
    // Called directly so that the text box matches whatever is highlighted after the removal. The
    // stored list is left alone: an Update or rename before closing still saves it with the
    // deleted entry.
    ListBox1_Change(list);
}

bool EditFavorites::Event_KeyDown(const QString &key)
{
    // Character 27 is Escape. It runs the same steps as Close, so it keeps deletions rather than
    // cancelling them.
    if (key == QString(QChar(27)))
        PushButton1_Action(PushButton1());
    return false;
}
