#pragma once
// The text editor inside a TextArea: the same as Qt's, but a paste or a drop is offered to the
// area first, which keeps a text too long to lay out aside (TextArea::setLongTextLimit).
#include <QtWidgets/QTextEdit>

#include <functional>

namespace platform {

class TextAreaEdit : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

    // The text pasted or dropped; true when the area took it, so the editor inserts nothing.
    std::function<bool(const QString &text)> Pasting;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace platform
