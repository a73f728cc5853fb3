#pragma once
// The editor of one field row of the single-record view: a text area that remembers its home
// top (its top with the form unscrolled), whether the user changed it since the record was
// loaded, and whether the value it was loaded with is NULL. A NULL shows as an empty editor
// with a grey "NULL" in it, never as a text, so the text 'nul' (or 'NULL') stays a text.
#include "platform/TextArea.h"

#include <cstdint>

class FormDataTextArea : public platform::TextArea {
    Q_OBJECT
public:
    explicit FormDataTextArea(QWidget *parent = nullptr);

    int64_t InitialTop = 0;
    int64_t InitialLeft = 0; // kept for the form's layout tables; the form scrolls vertically only
    // The loaded value was NULL: only a change writes a text there.
    bool loadedNull = false;
    // Shows a loaded value: NULL as the grey NULL sign, anything else as its text.
    void showValue(const QString &text, bool isNull);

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
