#include "editors/tableviewereditor1.h"

#include "mainwindow/TableBrowserMenu.h"
#include "controls/ListCellSource.h"
#include "core/Module1.h"
#include "core/RichTextModule.h"
#include "editors/CellEditorText.h"
#include "editors/LongTextView.h"
#include "editors/OpeningFailures.h"
#include "editors/SheetGrip.h"
#include "editors/viewercanvas.h"
#include "grid/CellTextCheck.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PushButton.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/TextArea.h"
#include "resources/Pictures.h"

namespace {
QPointer<tableviewereditor1> &openSheet()
{
    static QPointer<tableviewereditor1> sheet;
    return sheet;
}

} // namespace

tableviewereditor1::tableviewereditor1()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

tableviewereditor1 &tableviewereditor1::Shared()
{
    QPointer<tableviewereditor1> &sheet = openSheet();
    if (!openIn(sheet)) {
        sheet = new tableviewereditor1();
        sheet->setDeleteOnClose(true);
        sheet->Open();
    }
    return *sheet;
}

tableviewereditor1 *tableviewereditor1::Current() { return openIn(openSheet()); }

void tableviewereditor1::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setTitle(QString());
    setFrame(Frame::Sheet);
    setContentSize(693, 228);
    setMinimumContentSize(600, 148);
    setMaximumContentSize(32000, 32000);
    setResizeable(true);
}

void tableviewereditor1::CreateControls() { _CreateControls0(); }

void tableviewereditor1::_CreateControls0()
{
    addTextAndPicture().TextChange = platform::Bind(this, &tableviewereditor1::EditField1_TextChange);
    addReadOnlyLabel(QRect(24, 5, 648, 12), true);
    auto &grip = addGrip(resizer(), QRect(679, 214, 14, 14), true, 8);
    grip.MouseDrag = platform::Bind(this, &tableviewereditor1::Canvas1_MouseDrag);
    grip.MouseDown = platform::Bind(this, &tableviewereditor1::Canvas1_MouseDown);

    struct ButtonSpec {
        ButtonPlace place;
        void (tableviewereditor1::*action)(platform::PushButton &);
    };
    static const ButtonSpec kButtons[] = {
        {{"PushButton8", 567, 90, 9, false, "Okay"}, &tableviewereditor1::PushButton8_Action},
        {{"PushButton2", 459, 90, 10, false, "Cancel"}, &tableviewereditor1::PushButton2_Action},
        {{"PushButton3", 220, 100, 11, true, "View as Text"}, &tableviewereditor1::PushButton3_Action},
        {{"PushButton4", 25, 161, 12, true, "View Base64 as Jpeg"}, &tableviewereditor1::PushButton4_Action},
    };
    for (const ButtonSpec &spec : kButtons)
        addButton(spec.place, 196).Action = platform::Bind(this, spec.action);
    PushButton8().setDefault(true);
    ControlAs<platform::PushButton>(QStringLiteral("PushButton2")).setCancel(true);
    applyTabOrder();
}

platform::PushButton &tableviewereditor1::PushButton8() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton8"));
}
platform::PushButton &tableviewereditor1::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &tableviewereditor1::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}

// ---- opening --------------------------------------------------------------------------------

void tableviewereditor1::Event_Open()
{
    OpeningFailures::runReported([this] {
        if (!Module1::pwindow)
            return;
        parentwindow = Module1::pwindow;
        if (listboxcanvasClass *grid = parentwindow->editlistbox) {
            loadFromGrid(*grid);
        } else if (ListCellSource *list = parentwindow->editlistboxRB) {
            if (!list->HasEditCell())
                throw platform::OutOfBoundsException();
            const int row = int(list->editrow), column = int(list->editcolumn);
            // A BLOB goes over as its bytes: its hex is made only where it is seen.
            const std::optional<QByteArray> blob = list->BlobBytes(row, column);
            loadFromList(blob ? QString() : list->FullCell(row, column), list->CellIsNull(row, column), blob);
        }
        update();
    });
}

void tableviewereditor1::loadFromGrid(listboxcanvasClass &grid)
{
    const QString text = source_.open(grid);
    if (source_.showsBytes())
        showBytes(source_.bytes());
    else
        showText(text, source_.editable());
    if (source_.editable())
        source_.shown(shownText());
    // What was typed here before the file refused it comes back as typed, ready to retry; Okay
    // writes it, since it differs from what the cell holds.
    if (const std::optional<GridCell> refused =
            source_.editable() && !showsLongText() && parentwindow
                ? parentwindow->GridOwnerRefusedValue(grid, grid.editrow, grid.editcolumn)
                : std::nullopt;
        refused && CellTextCheck::editableAsText(grid.codec(), *refused))
        EditField1().setText(refused->isnull ? QString() : grid.codec().text(*refused));
    // Binary data is shown as its bytes and cannot be typed over; a long value is only shown.
    const bool editable = source_.editable() && !showsLongText();
    EditField1().setReadOnly(!editable);
    StaticText1().setVisible(!editable);
    EditField1().setSelection(0, 0);
    if (!text.isEmpty() || !source_.bytes().isEmpty())
        resetwindowheight();
}

void tableviewereditor1::loadFromList(const QString &text, bool isNull, const std::optional<QByteArray> &blob)
{
    if (blob)
        showBytes(*blob);
    else
        showText(text);
    if (isNull) {
        showcanvas();
        drawNullMarker();
    } else {
        showeditfield();
        if (!text.isEmpty() || (blob && !blob->isEmpty()))
            resetwindowheight();
        if (showsLongText()) {
            TextView1().SetFocus();
            TextView1().SelectAll();
        } else {
            EditField1().SetFocus();
            EditField1().SelectAll();
        }
    }
    EditField1().setReadOnly(true);
    StaticText1().setVisible(true);
}

// A grey frame along the picture area's edge with the NULL picture in its top-left corner.
void tableviewereditor1::drawNullMarker()
{
    viewercanvas &canvas = Canvas2();
    mpic = std::make_shared<platform::Picture>(std::max(canvas.Width(), 1), std::max(canvas.Height(), 1), 32);
    platform::Graphics &g = mpic->Graphics();
    g.ForeColor = QColor(0xB2, 0xB2, 0xB2);
    g.DrawRect(0, 0, mpic->Width(), mpic->Height());
    g.DrawPicture(nulpic(), 4, 4);
    canvas.setBackdrop(mpic);
}

void tableviewereditor1::resetwindowheight()
{
    if (!parentwindow)
        return;
    // A long text is taller than any window: it is never measured.
    const int textHeight = showsLongText()
                               ? parentwindow->Height()
                               : CellEditorText::wrappedTextHeight(EditField1().Text(), EditField1().Width());
    setHeight(CellEditorText::sheetHeightFor(textHeight, parentwindow->Height(), Height()));
}

// ---- buttons --------------------------------------------------------------------------------

// "Okay": for a grid source the text goes back into the cell the sheet opened on (see
// CellEditSource); the grid shows it at once. Every other source only closes.
void tableviewereditor1::PushButton8_Action(platform::PushButton &)
{
    listboxcanvasClass *grid = parentwindow ? parentwindow->editlistbox : nullptr;
    // A value that is only shown has nothing to write: its whole text is not even made.
    if (source_.editable() && source_.writeBack(grid, shownText()))
        grid->candraw();
    Close();
}

void tableviewereditor1::PushButton3_Action(platform::PushButton &) { showeditfield(); }

void tableviewereditor1::PushButton4_Action(platform::PushButton &) { showTextAsJpeg(); }

// ---- typing and the grip -------------------------------------------------------------------

// SQL shown from the Structure or Triggers page is coloured at every change.
void tableviewereditor1::EditField1_TextChange(platform::TextArea &sender)
{
    if (parentwindow && parentwindow->TabPanel1().Value() > 2)
        RichTextModule::stylizetext(sender);
}

bool tableviewereditor1::Canvas1_MouseDown(platform::Canvas &, int, int)
{
    SheetGrip::press(startx, starty);
    return true;
}

// One grip step: the sheet grows or shrinks by the pointer's movement on each side and
// downwards; a step below the minimum width is dropped whole.
void tableviewereditor1::Canvas1_MouseDrag(platform::Canvas &, int, int)
{
    SheetGrip::drag(*this, startx, starty, 600);
}
