#pragma once
// A rename SQLite refused for a view that no longer works: its ALTER TABLE checks every view of
// the file, so one view left broken (by a drop of the table it reads) stops every rename of a
// table or field, whatever the view uses. Read from the refusal's text ("error in view
// sales_by_store: no such table: main.rental"), so that the user is told which view stops it
// and what it misses instead of SQLite's words alone.
#include <QtCore/QString>

#include <optional>

struct BrokenViewRefusal {
    QString view;         // as SQLite's message names it
    QString reason;       // "no such table: main.rental", SQLite's words
    QString missingTable; // "rental"; empty when the view misses something else

    // The refusal in `failure`; nothing when it names no view.
    static std::optional<BrokenViewRefusal> in(const QString &failure);
    // What the question says: the view, what it misses, why every rename is refused, the way out.
    QString question() const;
};
