#include "editors/tableviewereditor1.h"

#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "core/RichTextModule.h"
#include "editors/CellEditorText.h"
#include "editors/viewercanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/PagePanel.h"
#include "platform/PushButton.h"
#include "platform/TextArea.h"
#include "platform/UI.h"
#include "resources/Pictures.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace {
QPointer<tableviewereditor1> &openSheet()
{
    static QPointer<tableviewereditor1> sheet;
    return sheet;
}

bool isNullText(const QString &text) { return text.compare(QLatin1String("nul"), Qt::CaseInsensitive) == 0; }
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
    if (!sheet || sheet->IsClosed()) {
        sheet = new tableviewereditor1();
        sheet->setDeleteOnClose(true);
        sheet->Open();
    }
    return *sheet;
}

tableviewereditor1 *tableviewereditor1::Current()
{
    tableviewereditor1 *sheet = openSheet().data();
    return sheet && !sheet->IsClosed() ? sheet : nullptr;
}

void tableviewereditor1::Layout()
{
    setMenuBar(&TABLEBROWSER::TableBrowserMenu());
    setTitle(QString());
    setContentSize(693, 228);
    setMinimumContentSize(600, 148);
    setMaximumContentSize(32000, 32000);
    setResizeable(true);
}

void tableviewereditor1::CreateControls() { _CreateControls0(); }

void tableviewereditor1::_CreateControls0()
{
    auto &text = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    text.setBounds(25, 19, 647, 166);
    text.setLocks(true, true, true, true);
    text.TabIndex = 0;
    text.setTextSize(12);
    text.setAcceptTabs(false);
    text.KeyDown = platform::Bind(this, &tableviewereditor1::EditField1_KeyDown);
    text.TextChange = platform::Bind(this, &tableviewereditor1::EditField1_TextChange);
    text.GotFocus = platform::Bind(this, &tableviewereditor1::EditField1_GotFocus);

    auto &picture = NewControl<viewercanvas>(QStringLiteral("Canvas2"));
    picture.setBounds(25, 19, 647, 166);
    picture.setLocks(true, true, true, true);
    picture.setContainer(&text);
    picture.setVisible(false);
    picture.setTabStop(false);
    picture.Open = platform::Bind(this, &tableviewereditor1::Canvas2_Open);

    auto &label = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    label.setBounds(24, 5, 648, 12);
    label.setLocks(true, true, true, false);
    label.TabIndex = 6;
    label.setText(QStringLiteral("Read-Only"));
    label.setTextSize(10);
    label.setVisible(false);

    auto &grip = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    grip.setBackdrop(resizer());
    grip.setBounds(679, 214, 14, 14);
    grip.setLocks(false, false, true, true);
    grip.TabIndex = 8;
    grip.setTabStop(false);
    grip.MouseDrag = platform::Bind(this, &tableviewereditor1::Canvas1_MouseDrag);
    grip.MouseDown = platform::Bind(this, &tableviewereditor1::Canvas1_MouseDown);

    struct ButtonSpec {
        const char *name;
        int left, width, tabIndex;
        bool lockLeft;
        const char *caption;
        void (tableviewereditor1::*action)(platform::PushButton &);
    };
    static const ButtonSpec kButtons[] = {
        {"PushButton8", 567, 90, 9, false, "Okay", &tableviewereditor1::PushButton8_Action},
        {"PushButton2", 459, 90, 10, false, "Cancel", &tableviewereditor1::PushButton2_Action},
        {"PushButton3", 220, 100, 11, true, "View as Text", &tableviewereditor1::PushButton3_Action},
        {"PushButton4", 25, 161, 12, true, "View Base64 as Jpeg", &tableviewereditor1::PushButton4_Action},
    };
    for (const ButtonSpec &spec : kButtons) {
        auto &button = NewControl<platform::PushButton>(QLatin1String(spec.name));
        button.setBounds(spec.left, 196, spec.width, 20);
        button.setLocks(spec.lockLeft, false, !spec.lockLeft, true);
        button.TabIndex = spec.tabIndex;
        button.setCaption(QLatin1String(spec.caption));
        button.Action = platform::Bind(this, spec.action);
    }
    applyTabOrder();
}

platform::TextArea &tableviewereditor1::EditField1() const { return ControlAs<platform::TextArea>(QStringLiteral("EditField1")); }
viewercanvas &tableviewereditor1::Canvas2() const { return ControlAs<viewercanvas>(QStringLiteral("Canvas2")); }
platform::Label &tableviewereditor1::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }
platform::Canvas &tableviewereditor1::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }
platform::PushButton &tableviewereditor1::PushButton8() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton8")); }
platform::PushButton &tableviewereditor1::PushButton2() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton2")); }
platform::PushButton &tableviewereditor1::PushButton3() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton3")); }
platform::PushButton &tableviewereditor1::PushButton4() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton4")); }

// ---- opening --------------------------------------------------------------------------------

void tableviewereditor1::Event_Open()
{
    try {
        if (!Module1::pwindow)
            return;
        parentwindow = Module1::pwindow;
        if (listboxcanvasClass *grid = parentwindow->editlistbox) {
            loadFromGrid(*grid);
        } else if (ViewEditorListbox *list = parentwindow->editlistboxRB) {
            if (!list->HasEditCell())
                throw platform::OutOfBoundsException();
            loadFromList(list->Cell(int(list->editrow), int(list->editcolumn)));
        }
        update();
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("openviewereditor Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("openviewereditor Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("openviewereditor Type Mismatch"));
    } catch (const platform::RuntimeException &) {
    }
}

void tableviewereditor1::loadFromGrid(listboxcanvasClass &grid)
{
    const QString text = source_.open(grid);
    EditField1().setText(text);
    if (!text.isEmpty())
        resetwindowheight();
}

void tableviewereditor1::loadFromList(const QString &text)
{
    EditField1().setText(text);
    if (isNullText(text)) {
        showcanvas();
        drawNullMarker();
    } else {
        showeditfield();
        if (!text.isEmpty())
            resetwindowheight();
        EditField1().SetFocus();
        EditField1().SelectAll();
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

void tableviewereditor1::Canvas2_Open(platform::Control &sender) { sender.setContainer(nullptr); }

void tableviewereditor1::showcanvas()
{
    Canvas2().setVisible(true);
    EditField1().setVisible(false);
}

void tableviewereditor1::showeditfield()
{
    Canvas2().setVisible(false);
    EditField1().setVisible(true);
}

void tableviewereditor1::resetwindowheight()
{
    if (!parentwindow)
        return;
    const int textHeight = CellEditorText::wrappedTextHeight(EditField1().Text(), EditField1().Width());
    setHeight(CellEditorText::sheetHeightFor(textHeight, parentwindow->Height(), Height()));
}

// ---- buttons --------------------------------------------------------------------------------

// "Okay": for a grid source the text goes back into the cell the sheet opened on (see
// CellEditSource); the grid shows it at once. Every other source only closes.
void tableviewereditor1::PushButton8_Action(platform::PushButton &)
{
    listboxcanvasClass *grid = parentwindow ? parentwindow->editlistbox : nullptr;
    if (source_.writeBack(grid, EditField1().Text()))
        grid->candraw();
    Close();
}

void tableviewereditor1::PushButton2_Action(platform::PushButton &) { Close(); }

void tableviewereditor1::PushButton3_Action(platform::PushButton &) { showeditfield(); }

// "View Base64 as Jpeg": the picture area replaces the text whatever the outcome; a text that
// holds no JPEG leaves the area as it was, with no message.
void tableviewereditor1::PushButton4_Action(platform::PushButton &)
{
    const QString text = EditField1().Text();
    showcanvas();
    const QImage image = CellEditorText::jpegFromBase64(text);
    if (image.isNull())
        return;
    Canvas2().setBackdrop(std::make_shared<platform::Picture>(image));
    Canvas2().Refresh();
}

// ---- typing, keys and the grip ---------------------------------------------------------------

bool tableviewereditor1::EditField1_KeyDown(platform::TextArea &sender, const QString &key)
{
    const bool command = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    if (!command || key.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
        return false;
    sender.setSelection(0, int(sender.Text().size()));
    return true;
}

// SQL shown from the Structure or Triggers page is coloured at every change.
void tableviewereditor1::EditField1_TextChange(platform::TextArea &sender)
{
    if (parentwindow && parentwindow->TabPanel1().Value() > 2)
        RichTextModule::stylizetext(sender);
}

void tableviewereditor1::EditField1_GotFocus(platform::Control &)
{
    EditField1().setSelection(0, int(EditField1().Text().size()));
}

bool tableviewereditor1::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    return false;
}

bool tableviewereditor1::Canvas1_MouseDown(platform::Canvas &, int, int)
{
    startx = QCursor::pos().x();
    starty = QCursor::pos().y();
    return true;
}

// One grip step: the sheet grows or shrinks by the pointer's movement on each side and
// downwards; a step below the minimum width is dropped whole.
void tableviewereditor1::Canvas1_MouseDrag(platform::Canvas &, int, int)
{
    const int dx = int(QCursor::pos().x() - startx);
    const int dy = int(QCursor::pos().y() - starty);
    if (Width() + 2 * dx < 600)
        return;
    setLeft(Left() - dx);
    setWidth(Width() + 2 * dx);
    if (Height() + dy > 136)
        setHeight(Height() + dy);
    startx = QCursor::pos().x();
    starty = QCursor::pos().y();
}

// ---- Edit menu ------------------------------------------------------------------------------

void tableviewereditor1::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

// Cut reports itself handled once it has cut, so the text is never cut a second time by the
// text area's own command.
bool tableviewereditor1::_EditCut_Action()
{
    platform::TextArea &area = EditField1();
    if (area.SelLength() <= 0)
        return false;
    const auto pieces = CellEditorText::splitAtSelection(area.Text(), area.SelStart(), area.SelLength());
    platform::ui().SetClipboardText(pieces.selected);
    area.setText(pieces.before + pieces.after);
    area.setSelection(int(pieces.before.size()), 0);
    return true;
}

bool tableviewereditor1::_EditCopy_Action()
{
    platform::TextArea &area = EditField1();
    if (area.SelLength() > 0)
        platform::ui().SetClipboardText(CellEditorText::splitAtSelection(area.Text(), area.SelStart(), area.SelLength()).selected);
    return true;
}

bool tableviewereditor1::_EditPaste_Action()
{
    platform::TextArea &area = EditField1();
    const QString pasted = platform::ui().ClipboardText();
    if (pasted.isEmpty())
        return true;
    const auto pieces = CellEditorText::splitAtSelection(area.Text(), area.SelStart(), area.SelLength());
    area.setText(pieces.before + pasted + pieces.after);
    area.setSelection(int(pieces.before.size() + pasted.size()), 0);
    return true;
}
