#pragma once
// How the grid turns its cells' bytes into the text it shows and edits, and typed text back
// into bytes: the grid's display encoding (UTF-8 unless the user picked another). Changing
// the encoding relabels the bytes; nothing is converted. The encoding applies to texts only: a
// number's text is its ASCII digits whatever the encoding.
//
// The interface text of a NULL cell is the marker "nul", the form the grid's owners test and
// show; the cell itself stays NULL, so a typed text "nul" is a different value.
#include "grid/GridCell.h"
#include "platform/text/TextEncoding.h"

#include <QtCore/QString>

#include <cstdint>

class GridRow;

class CellCodec {
public:
    CellCodec();
    explicit CellCodec(const platform::TextEncoding &encoding);

    const platform::TextEncoding &encoding() const { return encoding_; }
    bool isUtf8() const { return utf8_; }
    // Whether a number's ASCII text reads as itself in the encoding (UTF-8, Latin-1 and the other
    // ASCII supersets), so that a number's text and a text's bytes read alike.
    bool keepsAsciiNumbers() const { return asciiNumbers_; }

    // The text of a cell; "nul" for NULL.
    QString text(const GridCell &cell) const;
    // The same for a cell of a packed row, without making the cell.
    QString text(const GridRow &row, int64_t column) const;
    // The text of a text value's bytes.
    QString text(QByteArrayView bytes) const;
    // A text value (never NULL) holding `text` in the display encoding.
    GridCell cellOf(const QString &text) const;

    static QString nullMarker() { return QStringLiteral("nul"); }

private:
    platform::TextEncoding encoding_;
    bool utf8_ = true;
    bool asciiNumbers_ = true;
};
