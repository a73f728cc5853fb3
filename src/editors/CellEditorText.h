#pragma once
// The window-free rules of the cell text editor: decoding a Base64 JPEG for the picture view,
// fitting the editor's height to its text, and splicing a text around a selection for the
// editor's own Cut and Paste. Positions and lengths count characters (QChar units of the text
// as the text area reports its selection).
#include <QtCore/QString>
#include <QtGui/QImage>

namespace CellEditorText {

// The picture a Base64 text holds when its bytes are a JPEG image; a null image for anything
// else (empty text, not Base64, another format, a damaged JPEG), so callers never guess.
QImage jpegFromBase64(const QString &text);

// The sheet's height for a text `textHeight` high, under a main window `parentHeight` high:
// unchanged below 166 (the text area's own height); otherwise the text plus 68, capped at the
// main window's height less 47.
int sheetHeightFor(int textHeight, int parentHeight, int currentHeight);

// A text longer than the text area can lay out and measure without a stall (some thousands of
// characters without a blank): it is shown in the long text view, read-only. A text the user
// may edit goes there only from a larger size on, so that the texts people type and paste stay
// editable; what lies between opens in the editor a little slower.
bool isLongText(const QString &text, bool editable = false);
// The same for a text of this many characters.
bool isLongTextSize(qsizetype characters, bool editable = false);

// The height a text takes in the editor's font when wrapped at `width` pixels, measured on a
// bounded part of it (more than any window's height).
int wrappedTextHeight(const QString &text, int width);

// A text cut in three at a selection (start, length): before, selected, after.
struct Pieces {
    QString before;
    QString selected;
    QString after;
};
Pieces splitAtSelection(const QString &text, int start, int length);

} // namespace CellEditorText
