#include "platform/ui/TextField.h"

#include "platform/ui/Window.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLineEdit>

namespace platform {

TextField::TextField(QWidget *parent) : Control(parent), edit_(new QLineEdit)
{
    setInner(edit_);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (TextChange)
            TextChange(*this);
    });
}

QString TextField::Text() const { return edit_->text(); }

void TextField::setText(const QString &text) { edit_->setText(text); }

// Setting a text also empties the line's undo history.
QString TextField::TakeText()
{
    QString text = edit_->text();
    edit_->setText(QString());
    return text;
}

bool TextField::ReadOnly() const { return edit_->isReadOnly(); }

void TextField::setReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void TextField::setPassword(bool password) { edit_->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal); }

// Only the digit mask the program uses is understood; any other mask accepts anything.
void TextField::setMask(const QString &mask)
{
    mask_ = mask;
    if (!mask.isEmpty() && mask.count(QLatin1Char('#')) == mask.size()) {
        const QRegularExpression digits(QStringLiteral("[0-9]{0,%1}").arg(mask.size()));
        edit_->setValidator(new QRegularExpressionValidator(digits, edit_));
    } else {
        edit_->setValidator(nullptr);
    }
}

void TextField::setLimitText(int limit) { edit_->setMaxLength(limit > 0 ? limit : 32767); }

void TextField::setTextAlign(int align)
{
    edit_->setAlignment(align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft);
}

void TextField::setTextColor(const QColor &color) { setPaletteColor(edit_, QPalette::Text, color); }

void TextField::setBackColor(const QColor &color) { setFixedSurface(edit_, QPalette::Base, QPalette::Text, color); }

void TextField::setCueText(const QString &cue) { edit_->setPlaceholderText(cue); }

void TextField::setHasBorder(bool border) { edit_->setFrame(border); }

int TextField::SelStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }

int TextField::SelLength() const { return edit_->selectedText().size(); }

QString TextField::SelText() const { return edit_->selectedText(); }

void TextField::setSelection(int start, int length) { edit_->setSelection(start, length); }

void TextField::setSelText(const QString &text) { edit_->insert(text); }

void TextField::SelectAll() { edit_->selectAll(); }

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog that opens hands its focus field a made-up Tab focus (the field has no focus
    // yet), on which the field would select all its text: the text keeps the selection code
    // gave it. A real Tab into the field still selects it.
    if (watched == edit_ && event->type() == QEvent::FocusIn && !edit_->hasFocus() &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason)
        return true;
    if (watched == edit_ && event->type() == QEvent::KeyPress && KeyDown &&
        !Window::isCommandChord(static_cast<QKeyEvent *>(event)))
        if (KeyDown(*this, Window::keyText(static_cast<QKeyEvent *>(event))))
            return true;
    return Control::eventFilter(watched, event);
}

} // namespace platform
