#pragma once
// The shown lines of a long text, found in one pass: a line ends at a line end (LF, CR LF or
// CR) or after a fixed number of characters, never between the two halves of a surrogate pair.
// Positions count characters (QChar units) from 0.
#include <QtCore/QStringView>

#include <vector>

class LongTextLines {
public:
    void layout(QStringView text, qsizetype charactersPerLine);
    // Lines of `charactersPerLine` characters each (the last may be shorter) over a text of
    // `size` characters that has no line ends.
    void cutEvery(qsizetype size, qsizetype charactersPerLine);

    qsizetype count() const { return qsizetype(starts_.size()); }
    qsizetype start(qsizetype line) const { return starts_[size_t(line)]; }
    // One past the line's last shown character (its line end is not shown).
    qsizetype end(qsizetype line) const { return ends_[size_t(line)]; }
    // The line that shows `position`; a position on a line end belongs to the line it ends.
    qsizetype lineOf(qsizetype position) const;

private:
    std::vector<qsizetype> starts_{0};
    std::vector<qsizetype> ends_{0};
};
