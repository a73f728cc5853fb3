#pragma once
// A line (or lines, Multiline) of text the user reads. TextAlign: 0 default, 1 left,
// 2 centre, 3 right.
//
// The places of labels were measured for another platform's fonts. A one-line label whose
// text is wider here gets the room its text needs, on the side its alignment leaves free
// (left-aligned text grows to the right, right-aligned to the left, centred both ways), and a
// label lower than one line of its font grows downwards (unless it scrolls its text);
// Left/Top/Width/Height keep the place as set. Wrapped text never breaks inside an arrow ("->"): it reads as one sign.
#include "platform/ui/Control.h"

class QLabel;
class QScrollArea;

namespace platform {

class Label : public Control {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    int TextAlign() const { return align_; }
    void setTextAlign(int align);
    void setTextColor(const QColor &color);
    QColor TextColor() const;
    void setMultiline(bool multiline);
    void setSelectable(bool selectable);
    QLabel *label() const { return label_; }
    // From now on the text keeps to the label's place and scrolls there when it is longer
    // (a long question in a dialog of fixed size), rather than growing downwards over what is
    // below. The text stays the label's own (label() is inside the scrolling area).
    void setScrollsText();
    bool ScrollsText() const { return scroll_ != nullptr; }
    // Where the text ends, in window content coordinates (its longest line's end) and design units,
    // for placing a control beside it.
    int TextRight() const;

protected:
    QRect shownRect(const QRect &bounds) const override;
    void applyFont() override;

private:
    QLabel *label_;
    QScrollArea *scroll_ = nullptr;
    QString text_;
    int align_ = 0;
};

} // namespace platform
