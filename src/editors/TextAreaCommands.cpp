/*
 * Edits a text area by cutting its text into the pieces before, inside and after the selection,
 * and joining them again. Cut and paste replace the whole text and then set the caret, while copy
 * leaves the area alone.
 */
#include "editors/TextAreaCommands.h"

#include "editors/CellEditorText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"

#include <QtGui/QGuiApplication>

namespace TextAreaCommands {

namespace {
CellEditorText::Pieces splitAtSelection(const platform::TextArea &area)
{
    return CellEditorText::splitAtSelection(area.Text(), area.SelStart(), area.SelLength());
}
} // namespace

bool cut(platform::TextArea &area)
{
    if (area.SelLength() <= 0)
        return false;
    // Split before setText, which replaces the text that the selection refers to.
    const auto pieces = splitAtSelection(area);
    platform::ui().SetClipboardText(pieces.selected);
    area.setText(pieces.before + pieces.after);
    // Uses the length of the piece, not SelStart, so the caret is right even when the selection
    // was clipped.
    area.setSelection(int(pieces.before.size()), 0);
    return true;
}

void copy(const platform::TextArea &area)
{
    if (area.SelLength() > 0)
        platform::ui().SetClipboardText(splitAtSelection(area).selected);
}

void paste(platform::TextArea &area)
{
    const QString pasted = platform::ui().ClipboardText();
    if (pasted.isEmpty())
        return;
    const auto pieces = splitAtSelection(area);
    area.setText(pieces.before + pasted + pieces.after);
    // Pasting "xyz" over "cd" in "abcdef" puts the caret at 2 + 3 = 5.
    area.setSelection(int(pieces.before.size() + pasted.size()), 0);
}

bool selectAllOnCommandA(platform::TextArea &area, const QString &key)
{
    // Qt reports the Command key as ControlModifier on macOS, and the Ctrl key elsewhere.
    const bool command = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    if (!command || key.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
        return false;
    selectAll(area);
    return true;
}

void selectAll(platform::TextArea &area) { area.setSelection(0, int(area.Text().size())); }

} // namespace TextAreaCommands
