#pragma once
// Choosing a row of a list by typing the start of its text, as a closed or open popup takes
// keys: the keys typed within the desktop's key interval of each other make one text, and the
// row chosen is the one whose text begins with it (letter case ignored), searched from the row
// after the current one when a new text starts (from the current one while a text goes on), the
// end wrapping to the top. Rows can be ranked: a row whose text is the typed text comes before
// one that only begins with it, and a row marked to come last (a table SQLite keeps for a
// virtual table of its own, which nobody edits) only when no other row begins with the text.
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace platform {

class TypeAhead {
public:
    // The row `typed` (one key's text) chooses among `rows` (a row's text, whether it comes last,
    // whether it can be chosen), the current row being `current` (-1: none); -1 when no row
    // begins with the text so far. A key typed after the interval, or after the current row was
    // chosen otherwise than by typing, starts a new text.
    struct Row {
        QString text;
        bool last = false;
        bool choosable = true;
    };
    int rowFor(const QString &typed, const std::vector<Row> &rows, int current);

private:
    QString text_;
    QElapsedTimer since_;
    int chosen_ = -1; // the row the text chose last
};

} // namespace platform
