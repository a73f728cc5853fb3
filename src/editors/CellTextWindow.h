#pragma once
// What the two forms of the cell text editor share (the sheet tableviewereditor1 and the
// floating window tablevieweditorwin): a text area over a picture area of the same place, a
// "Read-Only" label, a grip, a Cancel button (PushButton2), the switch between text and
// picture views, Command-A, Esc as Cancel and the Edit menu's Cut, Copy and Paste on the text.
// Each form builds its controls from the pieces here in its own places and order, and keeps
// its own opening, OK, sizing and grip behaviour.
#include "editors/CellEditSource.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

class QRect;
class LongTextView;
class MainWindowBase;
class viewercanvas;
namespace platform {
class Canvas;
class Label;
class PushButton;
class TextArea;
} // namespace platform

class CellTextWindow : public platform::Window {
    Q_OBJECT
public:
    // The main window whose cell (or text) the editor shows.
    QPointer<MainWindowBase> parentwindow;

    platform::TextArea &EditField1() const;    // the cell's text
    LongTextView &TextView1() const;           // a long value's text, in place of EditField1
    viewercanvas &Canvas2() const;             // the cell's picture
    platform::Label &StaticText1() const;      // size and kind of the value
    platform::Canvas &Canvas1() const;         // resize grip
    platform::PushButton &PushButton2() const; // Cancel: close

    // The text and picture views. A value too long for the text area to lay out at once goes
    // to the long text view, read-only; showeditfield shows whichever of the two holds it.
    void Canvas2_Open(platform::Control &sender);
    void showcanvas();
    void showeditfield();
    void showText(const QString &text, bool editable = false);
    // A value's bytes as spaced hex pairs, read-only; many bytes go to the long text view,
    // which makes the hex only where it is shown or copied.
    void showBytes(const QByteArray &bytes);
    bool showsLongText() const;
    QString shownText() const;

    // Keys and Cancel: Command-A selects the whole text; Esc presses Cancel. Entering the text
    // selects nothing, so no keystroke replaces a text the user has not chosen.
    bool Event_KeyDown(const QString &key) override;
    bool EditField1_KeyDown(platform::TextArea &sender, const QString &key);
    void PushButton2_Action(platform::PushButton &sender);

    // The Edit menu's Cut, Copy and Paste on the text.
    void AddMenuHandlers();
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();

protected:
    CellTextWindow() = default;

    // The open editor held in `slot`; null once it closed or was destroyed.
    template <class Editor> static Editor *openIn(const QPointer<Editor> &slot)
    {
        Editor *editor = slot.data();
        return editor && !editor->IsClosed() ? editor : nullptr;
    }

    // A push button of the form's bottom row: locked to the left or to the right edge.
    struct ButtonPlace {
        const char *name;
        int left, width, tabIndex;
        bool lockLeft;
        const char *caption;
    };

    // EditField1 and, hidden in the same place, the picture area Canvas2, with the shared
    // handlers bound; the form binds its own TextChange.
    platform::TextArea &addTextAndPicture();
    // The hidden "Read-Only" label StaticText1.
    platform::Label &addReadOnlyLabel(const QRect &bounds, bool lockRight);
    // The grip Canvas1, locked to the bottom-right or to the top-left corner; the form binds
    // its own mouse handlers.
    platform::Canvas &addGrip(const platform::PicturePtr &picture, const QRect &bounds, bool lockBottomRight,
                              int tabIndex);
    platform::PushButton &addButton(const ButtonPlace &place, int top);

    // "View Base64 as Jpeg": the picture area replaces the text whatever the outcome; a text
    // that holds no JPEG leaves the area as it was, with no message.
    void showTextAsJpeg();

    // The grid cell the editor opened on; OK writes into this cell only.
    CellEditSource source_;
    bool longText_ = false;
};
