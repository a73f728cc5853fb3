/*
 * Offers pasted or dropped text to Pasting first; whatever it declines, and data without text,
 * goes to Qt's own insertion.
 */
#include "platform/ui/TextAreaEdit.h"

#include <QtCore/QMimeData>

namespace platform {

void TextAreaEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && Pasting && Pasting(source->text()))
        return;
    QTextEdit::insertFromMimeData(source);
}

} // namespace platform
