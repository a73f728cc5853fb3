#pragma once
// Whether a cell's shown text stands for its value exactly: the text of NULL, or of bytes that
// are valid text in the grid's display encoding, gives back the very same value. Any other
// value (binary data, and every BLOB, whatever its bytes) is never written back from its text,
// which would change its bytes or its type.
//
// Text editors hand back every line break as LF, whatever the value held. A text whose lines
// all end alike (LF, CR LF or CR) gets that line end back on every line; one that mixes them
// has no text an editor could give back unchanged, so it is never edited as text either.
#include "grid/CellCodec.h"
#include "grid/GridCell.h"

#include <optional>

namespace CellTextCheck {

bool holdsText(const CellCodec &codec, const GridCell &cell);

// The one line end `text` uses: LF (also when it has no line break), CR LF or CR; nothing
// when it mixes them.
std::optional<QString> uniformLineEnd(const QString &text);

// Whether the cell's text can be shown as it is: it holds text and no control character but
// TAB, LF and CR (NUL and the other control bytes of binary data have no glyph an editor
// shows, nor keeps).
bool showsAsText(const CellCodec &codec, const GridCell &cell);
// The same for a cell whose text in the codec (`codec.text(cell)`) is at hand already: a long
// value is decoded once.
bool showsAsText(const CellCodec &codec, const GridCell &cell, const QString &text);

// Whether a decoded text has no control character but TAB, LF and CR.
bool hasOnlyShowableCharacters(const QString &text);

// Whether an editor can show the cell as text and give it back unchanged: NULL, or text in
// the display encoding that shows as text and whose line ends are uniform.
bool editableAsText(const CellCodec &codec, const GridCell &cell);

// `typed` (as an editor hands it back, or with any line breaks) with every line break
// written as `lineEnd`.
QString withLineEnd(const QString &typed, const QString &lineEnd);

} // namespace CellTextCheck
