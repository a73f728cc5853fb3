/*
 * Keeps no text itself: both calls go straight to the UI service.
 */
#include "platform/ui/Clipboard.h"

#include "platform/ui/UI.h"

namespace platform {

QString Clipboard::Text() const { return ui().ClipboardText(); }

void Clipboard::setText(const QString &text) { ui().SetClipboardText(text); }

} // namespace platform
