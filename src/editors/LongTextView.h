#pragma once
// A read-only view of a text of any size that opens at once: it lays out only the lines it
// shows. The text is cut into lines at its line ends and at the view's width in the fixed
// font (no word wrap, which would have to measure the whole text first), so a 10 MB value
// without a single line end scrolls, selects and copies as well as a short one.
//
// It also shows a value's bytes as spaced hex pairs, made only where they are shown or copied.
//
// The mouse selects (a drag, Shift with a click extends); the keys move and extend the caret
// by line and by page, Ctrl+A selects all, Ctrl+C copies; the wheel and the scroll bar scroll.
// It draws only the lines its height holds whole.
#include "editors/LongTextLines.h"
#include "editors/LongTextSource.h"
#include "platform/ui/Control.h"

class QScrollBar;

class LongTextView : public platform::Control {
    Q_OBJECT
public:
    explicit LongTextView(QWidget *parent = nullptr);

    // The whole text shown (for bytes, their whole hex, made on the call).
    QString Text() const { return source_.whole(); }
    void setText(const QString &text);
    // Shows `bytes` as spaced upper-case hex pairs, read-only as any text here.
    void setBytes(const QByteArray &bytes);
    bool showsBytes() const { return source_.isBytes(); }

    qsizetype SelStart() const { return std::min(anchor_, caret_); }
    qsizetype SelLength() const { return std::abs(caret_ - anchor_); }
    QString SelText() const { return source_.mid(SelStart(), SelLength()); }
    void setSelection(qsizetype start, qsizetype length);
    void SelectAll() { setSelection(0, source_.size()); }
    // Puts the selection on the clipboard; nothing when none is selected.
    void copy() const;

    // The first line shown, from 0, and the number of lines the text was cut into.
    qsizetype ScrollPosition() const;
    void setScrollPosition(qsizetype line);
    qsizetype LineCount() const;
    // The room between the view's edges and its text (4 pixels unless set).
    void setTextMargin(int pixels);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int lineHeight() const;
    int shownLines() const;
    // Cuts the text again when the width it was cut for changed, keeping the first shown
    // character on screen, and fits the scroll range to the lines and the height. Done when the
    // lines are needed (a paint, a key, a click), so that a window growing through several
    // sizes as it opens cuts a long text once.
    void relayout() const;
    qsizetype positionAt(const QPoint &point) const;
    void moveCaret(qsizetype position, bool extend);
    void scrollToCaret();
    // The caret's new place for a key that moves it; -1 for any other key.
    qsizetype caretAfterKey(const QKeyEvent &event) const;
    void paintLine(QPainter &painter, qsizetype line, int top) const;
    void showSource(LongTextSource source);

    LongTextSource source_;
    mutable LongTextLines lines_;
    QScrollBar *bar_;
    mutable qsizetype charactersPerLine_ = 0;
    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
    int margin_ = 4;
};
