#include "editors/FormDataTextArea.h"

#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>

FormDataTextArea::FormDataTextArea(QWidget *parent) : platform::TextArea(parent) {}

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

void FormDataTextArea::showValue(const QString &text, bool isNull)
{
    loadedNull = isNull;
    textEdit()->setPlaceholderText(isNull ? QStringLiteral("NULL") : QString());
    setText(isNull ? QString() : text);
}
