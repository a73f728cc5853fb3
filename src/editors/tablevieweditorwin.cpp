#include "editors/tablevieweditorwin.h"

#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "editors/CellEditorText.h"
#include "editors/viewercanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextArea.h"
#include "platform/UI.h"
#include "resources/Pictures.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <cstdlib>

namespace {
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
    if (!window || window->IsClosed()) {
        window = new tablevieweditorwin();
        window->setDeleteOnClose(true);
        window->Show();
    }
    return *window;
}

tablevieweditorwin *tablevieweditorwin::Current()
{
    tablevieweditorwin *window = openWindow().data();
    return window && !window->IsClosed() ? window : nullptr;
}

void tablevieweditorwin::Layout()
{
    setMenuBar(&TABLEBROWSER::TableBrowserMenu());
    setContentSize(693, 228);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setTitle(QStringLiteral("Quor Data Editor"));
    setResizeable(false);
}

void tablevieweditorwin::CreateControls() { _CreateControls0(); }

void tablevieweditorwin::_CreateControls0()
{
    auto &text = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    text.setBounds(25, 19, 647, 166);
    text.setLocks(true, true, true, true);
    text.setTextSize(12);
    text.setAcceptTabs(false);
    text.KeyDown = platform::Bind(this, &tablevieweditorwin::EditField1_KeyDown);
    text.TextChange = platform::Bind(this, &tablevieweditorwin::EditField1_TextChange);
    text.GotFocus = platform::Bind(this, &tablevieweditorwin::EditField1_GotFocus);

    auto &picture = NewControl<viewercanvas>(QStringLiteral("Canvas2"));
    picture.setBounds(25, 19, 647, 166);
    picture.setLocks(true, true, true, true);
    picture.setContainer(&text);
    picture.setVisible(false);
    picture.setTabStop(false);
    picture.Open = platform::Bind(this, &tablevieweditorwin::Canvas2_Open);

    struct ButtonSpec {
        const char *name;
        int left, width, tabIndex;
        bool lockLeft;
        const char *caption;
        void (tablevieweditorwin::*action)(platform::PushButton &);
    };
    static const ButtonSpec kButtons[] = {
        {"PushButton1", 580, 92, 1, false, "OK", &tablevieweditorwin::PushButton1_Action},
        {"PushButton2", 473, 86, 2, false, "Cancel", &tablevieweditorwin::PushButton2_Action},
        {"PushButton3", 25, 150, 4, true, "View Base64 as Jpeg", &tablevieweditorwin::PushButton3_Action},
        {"PushButton4", 187, 107, 5, true, "View as Text", &tablevieweditorwin::PushButton4_Action},
    };
    for (const ButtonSpec &spec : kButtons) {
        auto &button = NewControl<platform::PushButton>(QLatin1String(spec.name));
        button.setBounds(spec.left, 195, spec.width, 20);
        button.setLocks(spec.lockLeft, false, !spec.lockLeft, true);
        button.TabIndex = spec.tabIndex;
        button.setCaption(QLatin1String(spec.caption));
        button.setTextSize(12);
        button.Action = platform::Bind(this, spec.action);
    }
    PushButton1().setDefault(true);

    auto &grip = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    grip.setBackdrop(WINRESIZER());
    grip.setBounds(677, 212, 16, 16);
    grip.setLocks(true, true, false, false);
    grip.TabIndex = 3;
    grip.setTabStop(false);
    grip.MouseDrag = platform::Bind(this, &tablevieweditorwin::Canvas1_MouseDrag);
    grip.MouseDown = platform::Bind(this, &tablevieweditorwin::Canvas1_MouseDown);

    auto &label = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    label.setBounds(25, 4, 100, 12);
    label.setLocks(true, true, false, false);
    label.TabIndex = 6;
    label.setText(QStringLiteral("Read-Only"));
    label.setTextSize(10);
    label.setVisible(false);
    applyTabOrder();
}

platform::TextArea &tablevieweditorwin::EditField1() const { return ControlAs<platform::TextArea>(QStringLiteral("EditField1")); }
viewercanvas &tablevieweditorwin::Canvas2() const { return ControlAs<viewercanvas>(QStringLiteral("Canvas2")); }
platform::PushButton &tablevieweditorwin::PushButton1() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton1")); }
platform::PushButton &tablevieweditorwin::PushButton2() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton2")); }
platform::Canvas &tablevieweditorwin::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }
platform::PushButton &tablevieweditorwin::PushButton3() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton3")); }
platform::PushButton &tablevieweditorwin::PushButton4() const { return ControlAs<platform::PushButton>(QStringLiteral("PushButton4")); }
platform::Label &tablevieweditorwin::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }

// ---- opening --------------------------------------------------------------------------------

void tablevieweditorwin::Event_Open()
{
    if (Module1::pwindow) {
        parentwindow = Module1::pwindow;
        if (listboxcanvasClass *grid = parentwindow->editlistbox) {
            try {
                EditField1().setText(source_.open(*grid));
            } catch (const platform::OutOfBoundsException &) {
                // A cell outside the grid: nothing to load, and OK will write nowhere.
            }
        } else if (ViewEditorListbox *list = parentwindow->editlistboxRB; list && list->HasEditCell()) {
            EditField1().setText(list->Cell(int(list->editrow), int(list->editcolumn)));
            EditField1().setReadOnly(true);
            StaticText1().setVisible(true);
        }
    }
    EditField1().SetFocus();
    EditField1().SelectAll();
    update();
    if (parentwindow) {
        const int parentHeight = parentwindow->Height();
        const int textHeight = CellEditorText::wrappedTextHeight(EditField1().Text(), EditField1().Width());
        if (textHeight > parentHeight - 62)
            setHeight(parentHeight);
        else if (textHeight >= 166)
            setHeight(textHeight + 68);
    }
    windowopen = true;
    if (parentwindow)
        setLeft(parentwindow->Left() + parentwindow->Width() / 2 - Width() / 2);
    placeGrip();
}

void tablevieweditorwin::Canvas2_Open(platform::Control &sender) { sender.setContainer(nullptr); }

void tablevieweditorwin::showeditfield()
{
    Canvas2().setVisible(false);
    EditField1().setVisible(true);
}

void tablevieweditorwin::showcanvas()
{
    Canvas2().setVisible(true);
    EditField1().setVisible(false);
}

// A text far too long for the main window takes its whole height without being measured.
void tablevieweditorwin::resetwindowheight()
{
    if (!parentwindow)
        return;
    const int parentHeight = parentwindow->Height();
    if (EditField1().Text().size() > (parentHeight - 62) * 94.0 / 12.0) {
        setHeight(parentHeight);
        return;
    }
    const int textHeight = CellEditorText::wrappedTextHeight(EditField1().Text(), EditField1().Width());
    if (textHeight >= 166)
        setHeight(textHeight + 68);
}

// ---- buttons --------------------------------------------------------------------------------

void tablevieweditorwin::PushButton1_Action(platform::PushButton &)
{
    source_.writeBack(parentwindow ? parentwindow->editlistbox : nullptr, EditField1().Text());
    Close();
}

void tablevieweditorwin::PushButton2_Action(platform::PushButton &) { Close(); }

// "View Base64 as Jpeg": the picture area replaces the text whatever the outcome; a text that
// holds no JPEG leaves the area as it was, with no message.
void tablevieweditorwin::PushButton3_Action(platform::PushButton &)
{
    const QString text = EditField1().Text();
    showcanvas();
    const QImage image = CellEditorText::jpegFromBase64(text);
    if (image.isNull())
        return;
    Canvas2().setBackdrop(std::make_shared<platform::Picture>(image));
    Canvas2().Refresh();
}

void tablevieweditorwin::PushButton4_Action(platform::PushButton &) { showeditfield(); }

// ---- keys, text and the grip ----------------------------------------------------------------

bool tablevieweditorwin::EditField1_KeyDown(platform::TextArea &sender, const QString &key)
{
    const bool command = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    if (!command || key.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
        return false;
    sender.setSelection(0, int(sender.Text().size()));
    return true;
}

void tablevieweditorwin::EditField1_TextChange(platform::TextArea &)
{
    if (windowopen)
        recordedited = true;
}

void tablevieweditorwin::EditField1_GotFocus(platform::Control &)
{
    EditField1().setSelection(0, int(EditField1().Text().size()));
}

bool tablevieweditorwin::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    return false;
}

void tablevieweditorwin::Event_Resizing() { placeGrip(); }

void tablevieweditorwin::Event_Resized() { placeGrip(); }

void tablevieweditorwin::placeGrip()
{
    Canvas1().setLeft(Width() - 17);
    Canvas1().setTop(Height() - 17);
}

bool tablevieweditorwin::Canvas1_MouseDown(platform::Canvas &, int x, int y)
{
    winstartleft = Left();
    wincenter = Left() + Width() / 2;
    startx = QCursor::pos().x();
    starty = QCursor::pos().y();
    dragdeltax = 16 - x;
    dragdeltay = 16 - y;
    return true;
}

void tablevieweditorwin::Canvas1_MouseDrag(platform::Canvas &, int, int) { dragTo(QCursor::pos().x(), QCursor::pos().y()); }

void tablevieweditorwin::dragTo(int x, int y)
{
    if (2 * (x - wincenter) >= 525) {
        const int left = wincenter - std::abs(x - wincenter) - dragdeltax;
        setLeft(left);
        setWidth(x + dragdeltax - left);
    } else {
        setLeft(wincenter - 262);
        setWidth(525);
    }
    setHeight(y - Top() >= 128 ? y + dragdeltay - Top() : 128);
    placeGrip();
}

// ---- Edit menu ------------------------------------------------------------------------------

void tablevieweditorwin::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    AddMenuHandler(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

bool tablevieweditorwin::_EditCopy_Action()
{
    platform::TextArea &area = EditField1();
    if (area.SelLength() > 0)
        platform::ui().SetClipboardText(CellEditorText::splitAtSelection(area.Text(), area.SelStart(), area.SelLength()).selected);
    return true;
}

bool tablevieweditorwin::_EditCut_Action()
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

bool tablevieweditorwin::_EditPaste_Action()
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
