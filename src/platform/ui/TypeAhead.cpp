/*
 * Keeps the text typed so far between calls and ranks the rows that begin with it, so each key can
 * refine or restart the search.
 */
#include "platform/ui/TypeAhead.h"

#include <QtWidgets/QApplication>

namespace platform {

int TypeAhead::rowFor(const QString &typed, const std::vector<Row> &rows, int current)
{
    // Text goes on only if the current row is still the one chosen last, so a selection moved by
    // other means restarts it.
    const bool goesOn = since_.isValid() && since_.elapsed() <= QApplication::keyboardInputInterval() &&
                        chosen_ == current && current >= 0;
    since_.start();
    text_ = goesOn ? text_ + typed : typed;
    // One key pressed again and again steps through the rows that begin with it.
    QString sought = text_;
    bool fromNext = !goesOn;
    if (sought.size() > 1 && sought.count(sought.back()) == sought.size()) {
        sought = sought.left(1);
        fromNext = true;
    }
    const int count = int(rows.size());
    if (count == 0)
        return -1;
    // The modulo wraps: with 5 rows and current 4, a new text starts at row 0 and tries row 4
    // last.
    const int start = current < 0 ? 0 : (fromNext ? current + 1 : current) % count;
    int best = -1;
    int bestRank = 4;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const Row &candidate = rows[size_t(row)];
        if (!candidate.choosable || !candidate.text.startsWith(sought, Qt::CaseInsensitive))
            continue;
        const bool whole = candidate.text.compare(sought, Qt::CaseInsensitive) == 0;
        // Ranks run from 0 (whole text) to 3 (marked last, prefix only); the strict comparison
        // below keeps the first row found among equals.
        const int rank = (candidate.last ? 2 : 0) + (whole ? 0 : 1);
        if (rank < bestRank) {
            best = row;
            bestRank = rank;
        }
    }
    // Without a match the current row is remembered, so the next key still extends the text.
    chosen_ = best >= 0 ? best : current;
    return best;
}

} // namespace platform
