#pragma once
// The editor of one field row of the single-record view: a text area that remembers its home
// top (its top with the form unscrolled), whether the user changed it since the record was
// loaded, and whether the value it was loaded with is NULL (shown as the marker "nul").
#include "platform/TextArea.h"

#include <cstdint>

class FormDataTextArea : public platform::TextArea {
    Q_OBJECT
public:
    explicit FormDataTextArea(QWidget *parent = nullptr);

    int64_t InitialTop = 0;
    int64_t InitialLeft = 0;   // kept for the form's layout tables; the form scrolls vertically only
    // The loaded value was NULL: the editor shows "nul", and only a change writes a text there.
    bool loadedNull = false;

    bool dirty() const { return mdirty; }
    void dirty(bool value) { mdirty = value; }

    // One line, no scroll bars, text at the right edge (the numeric and date columns); or
    // several lines with a vertical scroll bar, left-aligned.
    void setSingleLine(bool singleLine);
    void setRightAligned(bool right);
    QColor TextColor() const;

private:
    bool mdirty = false;
};
