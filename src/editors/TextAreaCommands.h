#pragma once
// The Edit commands a window runs on its own text area when the menu's Cut, Copy and Paste
// reach it, plus Command-A and select-on-focus: the selection is spliced by characters
// (CellEditorText::splitAtSelection), so a selection reported past the text's end is clipped.
#include <QtCore/QString>

namespace platform {
class TextArea;
} // namespace platform

namespace TextAreaCommands {

// Moves the selection to the clipboard and leaves the caret where it began; false when
// nothing is selected, so the command is left to whoever handles it next.
bool cut(platform::TextArea &area);

// Puts the selection on the clipboard; nothing when none is selected.
void copy(const platform::TextArea &area);

// Replaces the selection with the clipboard's text and puts the caret after it; an empty
// clipboard changes nothing.
void paste(platform::TextArea &area);

// Command-A selects the whole text; true when `key` was that (the key is used up).
bool selectAllOnCommandA(platform::TextArea &area, const QString &key);

// Selects the whole text, as entering a field that shows one value does.
void selectAll(platform::TextArea &area);

} // namespace TextAreaCommands
