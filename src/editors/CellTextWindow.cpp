/*
 * Shows a cell's value in one of three views laid over each other: a text area, a long text view
 * or a picture canvas. showText and showBytes choose between the first two by size and record the
 * choice in longText_, which showeditfield, shownText and the Edit menu commands then follow. The
 * accessors find controls by name, so the add functions must have created them before a view is
 * filled or switched. Switching to the picture does not change longText_, so showeditfield returns
 * to the right text view.
 */
#include "editors/CellTextWindow.h"

#include "editors/CellEditorText.h"
#include "editors/LongTextView.h"
#include "editors/TextAreaCommands.h"
#include "editors/viewercanvas.h"
#include "grid/CellSummary.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"

#include <QtCore/QRect>

platform::TextArea &CellTextWindow::EditField1() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField1"));
}
LongTextView &CellTextWindow::TextView1() const { return ControlAs<LongTextView>(QStringLiteral("TextView1")); }
viewercanvas &CellTextWindow::Canvas2() const { return ControlAs<viewercanvas>(QStringLiteral("Canvas2")); }
platform::Label &CellTextWindow::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}
platform::Canvas &CellTextWindow::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }
platform::PushButton &CellTextWindow::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

// ---- building -------------------------------------------------------------------------------

platform::TextArea &CellTextWindow::addTextAndPicture()
{
    // The three views share the same bounds and locks, so they resize together and a switch is
    // just a change of visibility. The text area is the one left visible at the start.
    auto &text = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    text.setBounds(25, 19, 647, 166);
    text.setLocks(true, true, true, true);
    text.TabIndex = 0;
    text.setTextSize(12);
    text.setAcceptTabs(false);
    text.KeyDown = platform::Bind(this, &CellTextWindow::EditField1_KeyDown);

    auto &longText = NewControl<LongTextView>(QStringLiteral("TextView1"));
    longText.setBounds(25, 19, 647, 166);
    longText.setLocks(true, true, true, true);
    longText.setVisible(false);
    longText.TabIndex = 0;

    auto &picture = NewControl<viewercanvas>(QStringLiteral("Canvas2"));
    picture.setBounds(25, 19, 647, 166);
    picture.setLocks(true, true, true, true);
    // The canvas starts inside the text area; Canvas2_Open takes it out again when the control
    // opens.
    picture.setContainer(&text);
    picture.setVisible(false);
    picture.setTabStop(false);
    picture.Open = platform::Bind(this, &CellTextWindow::Canvas2_Open);
    return text;
}

platform::Label &CellTextWindow::addReadOnlyLabel(const QRect &bounds, bool lockRight)
{
    auto &label = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    label.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label.setLocks(true, true, lockRight, false);
    label.TabIndex = 6;
    label.setText(QStringLiteral("Read-Only"));
    label.setTextSize(10);
    label.setVisible(false);
    return label;
}

platform::Canvas &CellTextWindow::addGrip(const platform::PicturePtr &picture, const QRect &bounds,
                                          bool lockBottomRight, int tabIndex)
{
    auto &grip = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    grip.setBackdrop(picture);
    grip.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    // With lockBottomRight the grip is tied to the right and bottom edges and follows that corner
    // as the window grows; otherwise it stays at the top left.
    grip.setLocks(!lockBottomRight, !lockBottomRight, lockBottomRight, lockBottomRight);
    grip.TabIndex = tabIndex;
    grip.setTabStop(false);
    return grip;
}

// Ties the button to the bottom edge and to one side, so it keeps its size and moves when the
// window is resized. No Action is bound here; that is left to the caller.
platform::PushButton &CellTextWindow::addButton(const ButtonPlace &place, int top)
{
    auto &button = NewControl<platform::PushButton>(QLatin1String(place.name));
    button.setBounds(place.left, top, place.width, 20);
    button.setLocks(place.lockLeft, false, !place.lockLeft, true);
    button.TabIndex = place.tabIndex;
    button.setCaption(QLatin1String(place.caption));
    return button;
}

// ---- views ----------------------------------------------------------------------------------

void CellTextWindow::Canvas2_Open(platform::Control &sender) { sender.setContainer(nullptr); }

void CellTextWindow::showcanvas()
{
    Canvas2().setVisible(true);
    EditField1().setVisible(false);
    TextView1().setVisible(false);
}

void CellTextWindow::showeditfield()
{
    Canvas2().setVisible(false);
    EditField1().setVisible(!longText_);
    TextView1().setVisible(longText_);
}

// The view not chosen is emptied, so no text from an earlier value stays behind in it. While the
// picture is showing, only the contents and longText_ change; the canvas stays in front until
// showeditfield is called.
void CellTextWindow::showText(const QString &text, bool editable)
{
    longText_ = CellEditorText::isLongText(text, editable);
    EditField1().setText(longText_ ? QString() : text);
    TextView1().setText(longText_ ? text : QString());
    if (EditField1().Visible() || TextView1().Visible())
        showeditfield();
}

// The size is worked out before any hex is built: 2730 bytes make 8190 characters and go to the
// text area, while 2731 make 8193, pass the read-only limit of 8192 and go to the long text view
// as raw bytes.
void CellTextWindow::showBytes(const QByteArray &bytes)
{
    // Three characters a byte: the size of the hex decides where it goes.
    longText_ = CellEditorText::isLongTextSize(3 * bytes.size());
    EditField1().setText(longText_ ? QString() : CellSummary::spacedHex(bytes));
    if (longText_)
        TextView1().setBytes(bytes);
    else
        TextView1().setText(QString());
    if (EditField1().Visible() || TextView1().Visible())
        showeditfield();
}

bool CellTextWindow::showsLongText() const { return longText_; }

QString CellTextWindow::shownText() const { return longText_ ? TextView1().Text() : EditField1().Text(); }

void CellTextWindow::showTextAsJpeg()
{
    // The text comes from whichever view holds it. The canvas is shown before decoding, so a text
    // that is no JPEG still switches the view and leaves the backdrop as it was.
    const QString text = shownText();
    showcanvas();
    const QImage image = CellEditorText::jpegFromBase64(text);
    if (image.isNull())
        return;
    Canvas2().setBackdrop(std::make_shared<platform::Picture>(image));
    Canvas2().Refresh();
}

// ---- keys and Cancel ------------------------------------------------------------------------

bool CellTextWindow::EditField1_KeyDown(platform::TextArea &sender, const QString &key)
{
    return TextAreaCommands::selectAllOnCommandA(sender, key);
}

bool CellTextWindow::Event_KeyDown(const QString &key)
{
    // Character 27 is Escape. It presses PushButton2, so the key takes the same path as a click on
    // that button.
    if (key == QString(QChar(27)))
        PushButton2().Push();
    return false;
}

void CellTextWindow::PushButton2_Action(platform::PushButton &) { Close(); }

// ---- Edit menu ------------------------------------------------------------------------------

void CellTextWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

// Cut reports itself handled once it has cut, so the text is never cut a second time by the
// text area's own command.
bool CellTextWindow::_EditCut_Action() { return !longText_ && TextAreaCommands::cut(EditField1()); }

// Copy works in both text views, since it changes nothing, and reports itself handled either way.
bool CellTextWindow::_EditCopy_Action()
{
    if (longText_)
        TextView1().copy();
    else
        TextAreaCommands::copy(EditField1());
    return true;
}

bool CellTextWindow::_EditPaste_Action()
{
    // The long text view is read-only, so paste does nothing there, yet the command still counts
    // as handled.
    if (!longText_)
        TextAreaCommands::paste(EditField1());
    return true;
}
