/*
 * Lets the user name a SELECT and save it as a view in a main window's database. Shared hands out
 * one sheet and opens it when needed; on opening, the sheet takes its main window from
 * Module1::pwindow, which must be set by then, and may fill in the SQL from that window's grid.
 * Save checks both texts, runs the CREATE VIEW, adds the name to the Views page's chooser and
 * closes. A refusal or a database error shows a message and leaves the sheet open with its texts.
 */
#include "views/NewViewEditorSheet.h"

#include "mainwindow/TableBrowserMenu.h"
#include "core/Module1.h"
#include "core/RichTextModule.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "editors/OpeningFailures.h"
#include "editors/SheetGrip.h"
#include "editors/TextAreaCommands.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Separator.h"
#include "platform/text/SqlText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "resources/Pictures.h"
#include "resources/SuccessSound.h"
#include "views/ViewsPage.h"
#include "mainwindow/TransactionHolder.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QTextEdit>

namespace {
const QLatin1String kExplanation(
    "Type a Select statement below that will provide the recordset for this VIEW. Once the view is created, it can be "
    "used in the FROM clause of another SELECT in place of a table name.");
} // namespace

NewViewEditorSheet::NewViewEditorSheet()
{
    // Layout comes first because the bounds in _CreateControls0 are laid out for its content size
    // of 693 by 298.
    Layout();
    CreateControls();
    AddMenuHandlers(*this);
}

NewViewEditorSheet &NewViewEditorSheet::Shared()
{
    NewViewEditorSheet &sheet = platform::SharedInstance<NewViewEditorSheet>();
    // A sheet that is already open is returned as it stands, so what was typed in it is kept.
    if (!sheet.IsOpen())
        sheet.Open();
    return sheet;
}

void NewViewEditorSheet::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setTitle(QString());
    setFrame(Frame::Sheet);
    setContentSize(693, 298);
    setMinimumContentSize(300, 148);
    setMaximumContentSize(32000, 32000);
    setResizeable(true);
}

void NewViewEditorSheet::CreateControls() { _CreateControls0(); }

void NewViewEditorSheet::_CreateControls0()
{
    auto &select = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    select.setBounds(25, 121, 647, 134);
    select.setLocks(true, true, true, true);
    // The tab order differs from the order of creation: the name field has index 0 and comes
    // before this one.
    select.TabIndex = 1;
    select.setTextSize(12);
    select.KeyDown = platform::Bind(this, &NewViewEditorSheet::EditField1_KeyDown);
    select.TextChange = platform::Bind(this, &NewViewEditorSheet::EditField1_TextChange);
    select.setBackColor(Qt::white); // under the fixed colours of the SQL words
    select.GotFocus = platform::Bind(this, &NewViewEditorSheet::EditField1_GotFocus);

    auto &name = NewControl<platform::TextField>(QStringLiteral("EditField2"));
    name.setBounds(24, 39, 648, 22);
    name.setLocks(true, true, true, false);
    name.TabIndex = 0;
    name.setTextSize(11);

    auto &nameLabel = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    nameLabel.setBounds(23, 20, 100, 20);
    nameLabel.setLocks(true, true, false, false);
    nameLabel.setText(QStringLiteral("View Name:"));
    nameLabel.setTextSize(11);

    auto &explanation = NewControl<platform::Label>(QStringLiteral("StaticText2"));
    explanation.setBounds(25, 92, 648, 29);
    explanation.setLocks(true, true, true, false);
    explanation.setMultiline(true);
    explanation.setText(kExplanation);
    explanation.setTextSize(11);

    auto &line = NewControl<platform::Separator>(QStringLiteral("Line1"));
    line.setBounds(24, 79, 648, 1);
    line.setLocks(true, true, false, false);

    auto &grip = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    grip.setBackdrop(resizer());
    // The grip fills the bottom right corner exactly: 679 + 14 = 693 and 284 + 14 = 298, the
    // content size set in Layout. A change to that size needs new bounds here.
    grip.setBounds(679, 284, 14, 14);
    grip.setLocks(false, false, true, true);
    grip.setTabStop(false);
    grip.MouseDrag = platform::Bind(this, &NewViewEditorSheet::Canvas1_MouseDrag);
    grip.MouseDown = platform::Bind(this, &NewViewEditorSheet::Canvas1_MouseDown);

    auto &save = NewControl<platform::PushButton>(QStringLiteral("PushButton1"));
    save.setBounds(565, 269, 89, 20);
    save.setLocks(false, false, true, true);
    save.setCaption(QStringLiteral("Save"));
    save.TabIndex = 9;
    save.Action = platform::Bind(this, &NewViewEditorSheet::PushButton1_Action);

    auto &cancel = NewControl<platform::PushButton>(QStringLiteral("PushButton2"));
    cancel.setBounds(461, 269, 89, 20);
    cancel.setLocks(false, false, true, true);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.TabIndex = 10;
    cancel.Action = platform::Bind(this, &NewViewEditorSheet::PushButton2_Action);
}

// The accessors look each control up by the name given in _CreateControls0, so a name must be
// changed in both places together.
platform::TextArea &NewViewEditorSheet::EditField1() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField1"));
}
platform::TextField &NewViewEditorSheet::EditField2() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField2"));
}
platform::Label &NewViewEditorSheet::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}
platform::Label &NewViewEditorSheet::StaticText2() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText2"));
}
platform::Separator &NewViewEditorSheet::Line1() const
{
    return ControlAs<platform::Separator>(QStringLiteral("Line1"));
}
platform::Canvas &NewViewEditorSheet::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }
platform::PushButton &NewViewEditorSheet::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &NewViewEditorSheet::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

// Starts with the text of the grid cell the window's cell editor last worked on, so a SELECT
// typed or pasted into a cell can become a view; the name field takes the focus.
void NewViewEditorSheet::Event_Open()
{
    OpeningFailures::runReported([this] {
        // Without a main window nothing is filled in, and Save later returns without doing
        // anything unless parentwindow is set.
        if (!Module1::pwindow)
            return;
        parentwindow = Module1::pwindow;
        // The cell editor's grid stays named after its edit has ended (the field grid after a
        // rename, its edit cell -1) or its rows were reloaded: a cell not there gives no text.
        const listboxcanvasClass *grid = parentwindow->editlistbox;
        // The row must be below listcount, but the column may equal ColumnUbound, which is the
        // last index and not a count: with three columns it is 2, and columns 0 to 2 pass.
        if (grid && grid->editrow >= 0 && grid->editrow < grid->listcount() && grid->editcolumn >= 0 &&
            grid->editcolumn <= grid->cells.ColumnUbound()) {
            EditField1().setText(grid->cell(grid->editrow, grid->editcolumn));
            // The height is fitted only when there is text; an empty cell leaves the sheet as it
            // was.
            if (!EditField1().Text().isEmpty())
                resetwindowheight();
        }
        EditField2().SetFocus();
        update();
    });
}

bool NewViewEditorSheet::Event_KeyDown(const QString &key)
{
    // Character 27 (Escape) pushes Cancel, and 13 (Return) or 3 pushes Save. The result is false
    // even after a push.
    if (key == QString(QChar(27)))
        PushButton2().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton1().Push();
    return false;
}

bool NewViewEditorSheet::EditField1_KeyDown(platform::TextArea &sender, const QString &key)
{
    return TextAreaCommands::selectAllOnCommandA(sender, key);
}

void NewViewEditorSheet::EditField1_TextChange(platform::TextArea &sender) { RichTextModule::stylizetext(sender); }

// The whole SQL text is selected on focus, so typing straight away replaces it, including a SELECT
// taken over from a grid cell.
void NewViewEditorSheet::EditField1_GotFocus(platform::Control &) { TextAreaCommands::selectAll(EditField1()); }

bool NewViewEditorSheet::Canvas1_MouseDown(platform::Canvas &, int, int)
{
    // Stores the starting point in startx and starty, which Canvas1_MouseDrag passes on with each
    // step; a drag therefore relies on this press having come first.
    SheetGrip::press(startx, starty);
    return true;
}

// One grip step: the sheet widens evenly on both sides and grows downwards.
void NewViewEditorSheet::Canvas1_MouseDrag(platform::Canvas &, int, int)
{
    SheetGrip::drag(*this, startx, starty, 300);
}

QString NewViewEditorSheet::createStatement(const QString &name, const QString &select)
{
    // Only the name is quoted; the SELECT goes in exactly as typed. The name "my view" with SELECT
    // 1 gives CREATE VIEW "my view" AS SELECT 1.
    return QStringLiteral("CREATE VIEW ") + platform::quoteIdentifier(name) + QStringLiteral(" AS ") + select;
}

// Returns the message for the first check that fails, in the order duplicate, empty name, SELECT.
// It reads parentwindow without testing it, so the caller must have done so. The word SELECT may
// stand anywhere in the text, which lets WITH c AS (SELECT 1) SELECT * FROM c through.
QString NewViewEditorSheet::refusalOf(const QString &name, const QString &select) const
{
    // The name is compared with every row of the Views page's chooser, ignoring case as SQLite
    // does for names: "Orders" is refused when "orders" is listed. A clash with a table is not
    // looked for here; the database reports that when the statement runs.
    const platform::PopupMenu &chooser = ViewsPage::of(*parentwindow).PopupMenu6();
    for (int row = 0; row < chooser.ListCount(); ++row)
        if (chooser.List(row).compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("A VIEW by this name already exists.  Please provide a different name.");
    if (name.isEmpty())
        return QStringLiteral("We need to do a better job with the name than that.");
    // The statement built from the text must be exactly one CREATE VIEW: a second statement
    // after the SELECT would run with it.
    if (select.isEmpty() || !select.contains(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
        !platform::isSingleStatement(createStatement(name, select)))
        return QStringLiteral("This Select string does not seem to be of proper form.");
    // An empty string means there is no objection, and Save tests for just that.
    return QString();
}

// Save: the name goes into the statement as a quoted identifier, so any name the checks let
// through (quotes and blanks included) names exactly that view.
void NewViewEditorSheet::PushButton1_Action(platform::PushButton &)
{
    MainWindowBase *window = parentwindow.data();
    // Without an open database Save does nothing and shows no message. This test also covers
    // refusalOf, which needs the window.
    if (!window || !window->myrealdb || !window->mySuperDb)
        return;
    const QString name = EditField2().Text();
    const QString select = EditField1().Text();
    const QString refusal = refusalOf(name, select);
    if (!refusal.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(refusal);
        // Returning before Close keeps the sheet open, so the user can correct the texts and save
        // again.
        return;
    }
    SuperDatabaseClass &db = *window->mySuperDb;
    db.SQLExecute(createStatement(name, select));
    // The chooser is changed only after this test, so a view the database refused is never added
    // to it.
    if (db.errorcode() != 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(db.errormessage());
        return;
    }
    // The name goes in at index 1, directly below the first row and not in sorted order: rows A, B
    // become A, name, B.
    ViewsPage::of(*window).PopupMenu6().InsertRow(1, name);
    TransactionHolder::schemaChangedIn(*window); // the other windows on the file list it too
    playdingalways();
    // Puts the chooser on its first row, not on the new view at row 1.
    ViewsPage::of(*window).PopupMenu6().setListIndex(0);
    Close();
}

void NewViewEditorSheet::PushButton2_Action(platform::PushButton &) { Close(); }

void NewViewEditorSheet::AddMenuHandlers(platform::Window &window)
{
    // The cast is unchecked, so this may only be called with a NewViewEditorSheet, as the
    // constructor does. The handlers hold a reference to the same sheet they are added to.
    auto &sheet = static_cast<NewViewEditorSheet &>(window);
    sheet.AddMenuHandler(QStringLiteral("EditCut"), [&sheet] { return sheet._EditCut_Action(); });
    sheet.AddMenuHandler(QStringLiteral("EditCopy"), [&sheet] { return sheet._EditCopy_Action(); });
    sheet.AddMenuHandler(QStringLiteral("EditPaste"), [&sheet] { return sheet._EditPaste_Action(); });
}

// Each command reports whether it acted, so the menu leaves the rest to the focused control.
bool NewViewEditorSheet::_EditCut_Action() { return TextAreaCommands::cut(EditField1()); }

bool NewViewEditorSheet::_EditCopy_Action()
{
    TextAreaCommands::copy(EditField1());
    return true;
}

bool NewViewEditorSheet::_EditPaste_Action()
{
    TextAreaCommands::paste(EditField1());
    return true;
}

void NewViewEditorSheet::showcanvas() { EditField1().setVisible(false); }

void NewViewEditorSheet::showeditfield() { EditField1().setVisible(true); }

// Fits the height to the SQL text in two stages: a very long text takes the main window's height
// without being measured, and a shorter one is measured as it wraps in the field.
void NewViewEditorSheet::resetwindowheight()
{
    if (!parentwindow)
        return;
    // The limit is a number of characters that grows with the main window. For a height of 662 it
    // is 600 * 94 / 12 = 4700, so 4701 characters take the main window's height and 4700 are
    // measured.
    const double limit = (parentwindow->Height() - 62) * 94.0 / 12.0;
    const QString text = EditField1().Text();
    if (text.size() > limit) {
        setHeight(parentwindow->Height());
        return;
    }
    QFont font = this->font();
    // This is the same 12 that _CreateControls0 gives the SQL field as its text size; if only one
    // is changed, the measured height no longer fits the text.
    font.setPointSize(12);
    // The rectangle has the field's present width and a height of 100000, so lines wrap at the
    // width while the height is left practically free.
    const QRect wrapped =
        QFontMetrics(font).boundingRect(QRect(0, 0, EditField1().Width(), 100000), Qt::TextWordWrap, text);
    // A wrapped height up to 165 leaves the sheet alone, so this step never shrinks it to fit a
    // short text. A height of 200 sets the sheet to 268.
    if (wrapped.height() > 165)
        setHeight(wrapped.height() + 68);
}
