#include "editors/FormDataTextArea.h"

#include "editors/CellEditorText.h"
#include "editors/LongTextView.h"
#include "editors/SingleRecordForm.h"
#include "grid/CellTextCheck.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include <cmath>

// The editor that has the keyboard shows it with a frame in the highlight colour (every text
// area's own).
FormDataTextArea::FormDataTextArea(QWidget *parent) : platform::TextArea(parent)
{
    textEdit()->document()->setDocumentMargin(SingleRecordForm::fieldTextMargin);
}

void FormDataTextArea::setSingleLine(bool singleLine)
{
    QTextEdit *edit = textEdit();
    // The lines stay as wide as the editor, so that a right-aligned value stands at its right
    // edge; a single line just never wraps.
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    edit->setWordWrapMode(singleLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setVerticalScrollBarPolicy(singleLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FormDataTextArea::setRightAligned(bool right)
{
    // The document's default option holds for every paragraph, also after the text is replaced.
    QTextOption option = textEdit()->document()->defaultTextOption();
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    textEdit()->document()->setDefaultTextOption(option);
}

QColor FormDataTextArea::TextColor() const { return textEdit()->palette().color(QPalette::Text); }

void FormDataTextArea::showValue(const platform::DatabaseValue &value, const CellCodec &codec)
{
    loadedNull = value.IsNull();
    loadedBlob = value.type == platform::ValueType::Blob;
    GridCell cell{value.NativeBytes(), loadedNull};
    cell.blob = loadedBlob; // shown as its bytes, whatever they are, as the grid shows it
    if (value.type == platform::ValueType::Integer)
        cell.integer = value.integer;
    else if (value.type == platform::ValueType::Real)
        cell.real = value.real;
    loadedNumber = cell.isNumber();
    bytesOnly = !CellTextCheck::editableAsText(codec, cell);
    textEdit()->setPlaceholderText(loadedNull ? QStringLiteral("NULL") : QString());
    setReadOnly(bytesOnly);
    // A value that can only be looked at is set apart from the fields that take typing.
    setBackColor(bytesOnly ? QColor(238, 238, 238) : QColor(Qt::white));
    if (bytesOnly) {
        showText(QString::fromLatin1(cell.bytes.toHex(' ').toUpper()));
        return;
    }
    const QString text = loadedNull ? QString() : codec.text(cell);
    lineEnd = CellTextCheck::uniformLineEnd(text).value_or(QStringLiteral("\n"));
    showText(text);
}

void FormDataTextArea::showText(const QString &text)
{
    const bool isLong = CellEditorText::isLongText(text);
    setText(isLong ? QString() : text);
    if (isLong) {
        bytesOnly = true; // only shown: never written back
        setReadOnly(true);
        if (!longText_)
            longText_ = new LongTextView(this);
        fitLongText();
        longText_->setText(text);
    }
    if (longText_)
        longText_->setVisible(isLong);
    // From its first line and the margin above it: made while it had no room, the field keeps
    // the scroll that then brought its cursor into view, which cut its line at the top.
    textEdit()->verticalScrollBar()->setValue(0);
}

LongTextView *FormDataTextArea::longText() const { return longText_ && longText_->Visible() ? longText_ : nullptr; }

// The long view stands inside the field's frame, in the field's colours and font, its text as
// far from the frame as the field's own: it shows the same whole line in the same look as every
// other field (over the frame, in the desktop's colours and a font of its own, it hid the frame,
// stood dark in a light form and cut a second line into view).
void FormDataTextArea::fitLongText()
{
    const QTextEdit *edit = textEdit();
    const int frame = edit->frameWidth();
    longText_->setGeometry(rect().adjusted(frame, frame, -frame, -frame));
    longText_->setPalette(edit->palette());
    longText_->setFont(edit->font());
    longText_->setTextMargin(SingleRecordForm::fieldTextMargin);
}

void FormDataTextArea::resizeEvent(QResizeEvent *event)
{
    platform::TextArea::resizeEvent(event);
    if (longText_)
        fitLongText();
}

void FormDataTextArea::changeEvent(QEvent *event)
{
    platform::TextArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyGeometry();
    if (longText_ && (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange))
        fitLongText();
}

QRect FormDataTextArea::shownRect(const QRect &bounds) const
{
    const QTextEdit *edit = textEdit();
    const int chrome = 2 * edit->frameWidth() + int(std::ceil(edit->document()->documentMargin()));
    // Its frame's top, left and right edges on whole device pixels, so that each is drawn whole
    // (the height is the lines').
    const QPoint offset = parentWidget() ? parentWidget()->mapTo(window(), QPoint()) : QPoint();
    const double ratio = devicePixelRatioF();
    const int left = SingleRecordForm::onDevicePixel(bounds.x(), offset.x(), ratio);
    // The right edge's own column (its last pixel), as Qt clips a widget to whole device pixels.
    const int right = SingleRecordForm::onDevicePixel(bounds.x() + bounds.width() - 1, offset.x(), ratio) + 1;
    return {QPoint(left, SingleRecordForm::onDevicePixel(bounds.y(), offset.y(), ratio)),
            QSize(right - left,
                  SingleRecordForm::shownFieldHeight(Height(), chrome, QFontMetricsF(edit->font()).height()))};
}

platform::DatabaseValue FormDataTextArea::writtenValue(const CellCodec &codec) const
{
    platform::DatabaseValue value;
    value.type = loadedBlob ? platform::ValueType::Blob : platform::ValueType::Text;
    const QString text = CellTextCheck::withLineEnd(Text(), lineEnd);
    // A number typed over a number has no bytes in the display encoding: its digits go as they are.
    bool readsAsNumber = false;
    text.trimmed().toDouble(&readsAsNumber);
    value.bytes = loadedNumber && readsAsNumber ? text.toUtf8() : codec.cellOf(text).bytes;
    return value;
}
