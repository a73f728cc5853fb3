#pragma once
// The editor of one field row of the single-record view: a text area that remembers its home
// top (its top with the form unscrolled), whether the user changed it since the record was
// loaded, and whether the value it was loaded with is NULL. A NULL shows as an empty editor
// with a grey "NULL" in it, never as a text, so the text 'nul' (or 'NULL') stays a text.
//
// A value whose text would not give back its bytes (binary data, text invalid in the display
// encoding, mixed line ends) shows as its bytes in hex, read-only, and is never written back.
// A text keeps its line end (LF, CR LF or CR) and a blob that reads as text stays a blob when
// the user changes it. A number shows as its digits whatever the display encoding, and a number
// typed over it goes out as those digits, which the column's affinity makes a number again.
//
// A value too long for the text area to lay out at once shows in a long text view over it,
// read-only, and is never written back; the view reads, scrolls, selects and copies it whole.
//
// Its place is in the form's design units; on screen it shows the whole line its designed place
// shows at the design font, in the font it shows its text in (see SingleRecordForm).
#include "grid/CellCodec.h"
#include "platform/sqlite/DatabaseValue.h"
#include "platform/ui/TextArea.h"

#include <cstdint>

class LongTextView;

class FormDataTextArea : public platform::TextArea {
    Q_OBJECT
public:
    explicit FormDataTextArea(QWidget *parent = nullptr);

    int64_t InitialTop = 0;
    int64_t InitialLeft = 0; // kept for the form's layout tables; the form scrolls vertically only
    // The loaded value was NULL: only a change writes a text there.
    bool loadedNull = false;
    // The loaded value is shown as hex and can not be changed.
    bool bytesOnly = false;
    // Shows a loaded value: NULL as the grey NULL sign, text in the display encoding, any
    // other value as its bytes in hex (read-only).
    void showValue(const platform::DatabaseValue &value, const CellCodec &codec);
    // What the editor's text writes: its text in the display encoding with the loaded value's
    // line end, as a blob where a blob was loaded.
    platform::DatabaseValue writtenValue(const CellCodec &codec) const;

    bool dirty() const { return mdirty; }
    void dirty(bool value) { mdirty = value; }

    // One line, no scroll bars, text at the right edge (the numeric and date columns); or
    // several lines with a vertical scroll bar, left-aligned.
    void setSingleLine(bool singleLine);
    void setRightAligned(bool right);
    QColor TextColor() const;
    // The long value's view, or null while the editor shows its value itself.
    LongTextView *longText() const;
    // Shows `text` from its first line, in the editor itself or, when it is long, in the long
    // text view over it.
    void showText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The font changed: the field's lines are of another height.
    void changeEvent(QEvent *event) override;
    // As high as its text shows whole lines in its font (see SingleRecordForm::shownFieldHeight),
    // its corner on a whole device pixel.
    QRect shownRect(const QRect &bounds) const override;

private:
    void fitLongText();

    bool mdirty = false;
    LongTextView *longText_ = nullptr;
    bool loadedBlob = false;
    bool loadedNumber = false;
    QString lineEnd = QStringLiteral("\n");
};
