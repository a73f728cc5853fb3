#pragma once
// What a list cell shows of a value too big to draw whole: a long text's first characters, a
// BLOB's first bytes in hex (as the single-record view shows BLOBs, spaced upper-case pairs)
// after a mark that says it is binary and how long it is. A cell never needs more than a few
// hundred characters, however long the value; the cell viewer shows the whole value.
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <optional>

namespace CellSummary {

// More characters than any cell is ever wide.
constexpr qsizetype kShownCharacters = 500;
// The BLOB bytes a cell shows in hex.
constexpr qsizetype kShownBytes = 48;

// "[BLOB 6 bytes] FF D8 FF E0 00 10", the hex cut after kShownBytes with "…".
QString blobText(QByteArrayView bytes);

// The text itself while it fits kShownCharacters, else its first characters and "…".
QString shownText(const QString &text);

// Bytes as spaced upper-case hex pairs, "FF D8 FF E0": how every viewer shows a BLOB whole.
QString spacedHex(QByteArrayView bytes);

// The first bytes of a long text, enough for its first kShownCharacters characters in any
// encoding (a character takes at most four bytes); in UTF-8 never cut inside a character.
QByteArrayView leadingBytes(QByteArrayView bytes, bool utf8);

// Whether a text of this many bytes may be longer than a cell shows (decoded, it has at most
// as many characters as bytes).
inline bool mayBeCut(qsizetype bytes) { return bytes > kShownCharacters; }

// `kept` when `shown` is its BLOB summary: the cell shows a BLOB.
std::optional<QByteArray> shownBlob(const QString &shown, const QByteArray &kept);

// The whole value for the cell viewer from the cell's shown text and its kept bytes (the
// value's own, where the cell shows something else): a BLOB's bytes in hex, a long text whole.
QString fullText(const QString &shown, const QByteArray &kept, bool hasKept);

} // namespace CellSummary
