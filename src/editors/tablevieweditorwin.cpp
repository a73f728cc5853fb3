/*
 * Builds the floating cell editor, loads a cell into its text area and fits the window to the text
 * and to the main window. Shared creates and shows the window when none is open, and Event_Open
 * then picks the source: the grid cell if there is a grid, else the list cell. OK hands the text
 * to source_ and closes. Moving the grip goes from Canvas1_MouseDown, which records fixed
 * reference points, to dragTo, which derives left, width and height from them. Each change of size
 * ends in placeGrip, as the grip is positioned from the window's own size.
 */
#include "editors/tablevieweditorwin.h"

#include "mainwindow/TableBrowserMenu.h"
#include "controls/ListCellSource.h"
#include "core/Module1.h"
#include "editors/CellEditorText.h"
#include "grid/CellSummary.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/TextArea.h"
#include "resources/Pictures.h"

#include <QtGui/QCursor>

#include <cstdlib>

namespace {
// The window deletes itself on closing, and QPointer then turns null by itself, so no dangling
// pointer is left here.
QPointer<tablevieweditorwin> &openWindow()
{
    static QPointer<tablevieweditorwin> window;
    return window;
}
} // namespace

tablevieweditorwin::tablevieweditorwin()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

tablevieweditorwin &tablevieweditorwin::Shared()
{
    QPointer<tablevieweditorwin> &window = openWindow();
    if (!openIn(window)) {
        window = new tablevieweditorwin();
        window->setDeleteOnClose(true);
        window->Show();
    }
    return *window;
}

tablevieweditorwin *tablevieweditorwin::Current() { return openIn(openWindow()); }

void tablevieweditorwin::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setContentSize(693, 228);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the minimize
    // button named here are asked for.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setTitle(QStringLiteral("Quor Data Editor"));
    setResizeable(false);
}

void tablevieweditorwin::CreateControls() { _CreateControls0(); }

void tablevieweditorwin::_CreateControls0()
{
    // This handler is attached before any text is loaded, so loading can trigger it; windowopen
    // keeps that from counting as an edit.
    addTextAndPicture().TextChange = platform::Bind(this, &tablevieweditorwin::EditField1_TextChange);

    struct ButtonSpec {
        ButtonPlace place;
        void (tablevieweditorwin::*action)(platform::PushButton &);
    };
    // PushButton2_Action is inherited from the base class; its member pointer converts to this
    // class's type, so all four buttons fit one table.
    static const ButtonSpec kButtons[] = {
        {{"PushButton1", 580, 92, 1, false, "OK"}, &tablevieweditorwin::PushButton1_Action},
        {{"PushButton2", 473, 86, 2, false, "Cancel"}, &tablevieweditorwin::PushButton2_Action},
        {{"PushButton3", 25, 150, 4, true, "View Base64 as Jpeg"}, &tablevieweditorwin::PushButton3_Action},
        {{"PushButton4", 187, 107, 5, true, "View as Text"}, &tablevieweditorwin::PushButton4_Action},
    };
    for (const ButtonSpec &spec : kButtons) {
        platform::PushButton &button = addButton(spec.place, 195);
        button.setTextSize(12);
        button.Action = platform::Bind(this, spec.action);
    }
    PushButton1().setDefault(true);

    // The grip starts in the bottom right corner of the 693 by 228 content: 677 + 16 = 693 and 212
    // + 16 = 228.
    auto &grip = addGrip(WINRESIZER(), QRect(677, 212, 16, 16), false, 3);
    grip.MouseDrag = platform::Bind(this, &tablevieweditorwin::Canvas1_MouseDrag);
    grip.MouseDown = platform::Bind(this, &tablevieweditorwin::Canvas1_MouseDown);

    addReadOnlyLabel(QRect(25, 4, 100, 12), false);
    applyTabOrder();
}

// The accessors look controls up by name, so these strings must match the names in kButtons.
platform::PushButton &tablevieweditorwin::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &tablevieweditorwin::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &tablevieweditorwin::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}

// ---- opening --------------------------------------------------------------------------------

void tablevieweditorwin::Event_Open()
{
    if (Module1::pwindow) {
        // The other handlers read parentwindow, not the global, so they keep to the main window
        // found at opening.
        parentwindow = Module1::pwindow;
        if (listboxcanvasClass *grid = parentwindow->editlistbox) {
            try {
                const QString text = source_.open(*grid);
                // Byte data appears as spaced hex, other data as the text that open returned.
                EditField1().setText(source_.showsBytes() ? CellSummary::spacedHex(source_.bytes()) : text);
                // Records what the area now holds, which for byte data is the hex form and not the
                // text from open.
                source_.shown(EditField1().Text());
                // Binary data is shown as its bytes and cannot be typed over.
                EditField1().setReadOnly(!source_.editable());
                StaticText1().setVisible(!source_.editable());
            } catch (const platform::OutOfBoundsException &) {
                // A cell outside the grid: nothing to load, and OK will write nowhere.
            }
        } else if (ListCellSource *list = parentwindow->editlistboxRB; list && list->HasEditCell()) {
            EditField1().setText(list->Cell(int(list->editrow), int(list->editcolumn)));
            // A list cell is only for viewing, so the area is locked and the label shown whatever
            // the cell contains.
            EditField1().setReadOnly(true);
            StaticText1().setVisible(true);
        }
    }
    EditField1().SetFocus();
    // Puts the caret at the start with nothing selected, so that typing does not replace the whole
    // text.
    EditField1().setSelection(0, 0);
    update();
    if (parentwindow) {
        const int parentHeight = parentwindow->Height();
        const int textHeight = CellEditorText::wrappedTextHeight(EditField1().Text(), EditField1().Width());
        // With a parent 600 high, text taller than 538 gets the full 600, and text 300 high gives
        // 368. Text below 166 leaves the window at its initial height.
        if (textHeight > parentHeight - 62)
            setHeight(parentHeight);
        else if (textHeight >= 166)
            setHeight(textHeight + 68);
    }
    // Set after the text is loaded, so that only later changes mark the record as edited.
    windowopen = true;
    // Centres on the parent: left 100 and width 1000 place a 693-wide editor at 100 + 500 - 346 =
    // 254.
    if (parentwindow)
        setLeft(parentwindow->Left() + parentwindow->Width() / 2 - Width() / 2);
    placeGrip();
}

// A text far too long for the main window takes its whole height without being measured.
void tablevieweditorwin::resetwindowheight()
{
    if (!parentwindow)
        return;
    const int parentHeight = parentwindow->Height();
    // The limit is a character count estimated from the parent's height: at 600 it is 538 * 94 /
    // 12, so text of 4215 characters or more skips the measuring.
    if (EditField1().Text().size() > (parentHeight - 62) * 94.0 / 12.0) {
        setHeight(parentHeight);
        return;
    }
    const int textHeight = CellEditorText::wrappedTextHeight(EditField1().Text(), EditField1().Width());
    // Shorter text leaves the height as it is; this never shrinks the window back.
    if (textHeight >= 166)
        setHeight(textHeight + 68);
}

// ---- buttons --------------------------------------------------------------------------------

void tablevieweditorwin::PushButton1_Action(platform::PushButton &)
{
    // Without a main window a null grid is passed on. The write comes before Close because closing
    // destroys this window and the text area with it.
    source_.writeBack(parentwindow ? parentwindow->editlistbox : nullptr, EditField1().Text());
    Close();
}

void tablevieweditorwin::PushButton3_Action(platform::PushButton &) { showTextAsJpeg(); }

void tablevieweditorwin::PushButton4_Action(platform::PushButton &) { showeditfield(); }

// ---- text and the grip --------------------------------------------------------------------

void tablevieweditorwin::EditField1_TextChange(platform::TextArea &)
{
    if (windowopen)
        recordedited = true;
}

void tablevieweditorwin::Event_Resizing() { placeGrip(); }

void tablevieweditorwin::Event_Resized() { placeGrip(); }

void tablevieweditorwin::placeGrip()
{
    // The grip is 16 pixels wide and high, so 17 leaves one pixel free at the right and bottom
    // edges.
    Canvas1().setLeft(Width() - 17);
    Canvas1().setTop(Height() - 17);
}

bool tablevieweditorwin::Canvas1_MouseDown(platform::Canvas &, int x, int y)
{
    winstartleft = Left();
    // The centre is fixed once per press. Recomputing it from the changing left and width would
    // let integer rounding move the window during a drag.
    wincenter = Left() + Width() / 2;
    startx = QCursor::pos().x();
    starty = QCursor::pos().y();
    // A press at x = 10 in the grip gives 6, the distance kept between the pointer and the
    // window's edge, so the edge doesn't jump when the drag starts.
    dragdeltax = 16 - x;
    dragdeltay = 16 - y;
    return true;
}

void tablevieweditorwin::Canvas1_MouseDrag(platform::Canvas &, int, int)
{
    // Uses screen coordinates because the grip moves with the window, which makes positions
    // relative to it shift during the drag.
    dragTo(QCursor::pos().x(), QCursor::pos().y());
}

void tablevieweditorwin::dragTo(int x, int y)
{
    // With the centre at 1000, a pointer at 1300 and dragdeltax 6, left is 694 and width 612, so
    // the centre remains at 1000. A pointer nearer the centre, or left of it, gives the minimum
    // width of 525.
    if (2 * (x - wincenter) >= 525) {
        const int left = wincenter - std::abs(x - wincenter) - dragdeltax;
        setLeft(left);
        setWidth(x + dragdeltax - left);
    } else {
        // 262 is half of 525 rounded down, which keeps the narrowest window on the same centre.
        setLeft(wincenter - 262);
        setWidth(525);
    }
    // The top never moves, so height follows the pointer alone: top 200, y 400 and dragdeltay 4
    // give 204.
    setHeight(y - Top() >= 128 ? y + dragdeltay - Top() : 128);
    placeGrip();
}
