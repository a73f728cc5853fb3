#pragma once
// What the long text view shows: a text, or a value's bytes as spaced upper-case hex pairs
// ("FF D8 FF E0"), the form every viewer shows a BLOB in. The hex characters are made only
// for what is shown, selected or copied, so a 5 MB BLOB opens as fast as a short one and is
// never held as a 15-million-character text. Positions count characters (QChar units) from 0.
#include "editors/LongTextLines.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class LongTextSource {
public:
    LongTextSource() = default;
    static LongTextSource ofText(const QString &text);
    static LongTextSource ofBytes(const QByteArray &bytes);

    bool isBytes() const { return hex_; }
    qsizetype size() const;
    QChar at(qsizetype position) const;
    QString mid(qsizetype start, qsizetype length) const;
    QString whole() const { return hex_ ? mid(0, size()) : text_; }

    // Cuts the shown lines: a text at its line ends and every `charactersPerLine` characters;
    // hex every whole number of pairs that fits, so that each line starts with a pair.
    void layout(LongTextLines &lines, qsizetype charactersPerLine) const;

private:
    QString text_;
    QByteArray bytes_;
    bool hex_ = false;
};
