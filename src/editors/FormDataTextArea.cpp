#include "editors/FormDataTextArea.h"

#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>

FormDataTextArea::FormDataTextArea(QWidget *parent) : platform::TextArea(parent) {}

void FormDataTextArea::setSingleLine(bool singleLine)
{
    QTextEdit *edit = textEdit();
    edit->setLineWrapMode(singleLine ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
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
