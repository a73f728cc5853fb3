#pragma once
// What SQLite says of one prepared statement: whether it leaves the file unchanged and how
// many columns its rows have (none for a statement that returns no rows). Transaction control,
// ATTACH and DETACH count as read-only: they change no file content by themselves.
#include <QtCore/QString>

namespace platform {

struct StatementTraits {
    bool readOnly = true;
    int columns = 0;
    // The statement's first parameter ("?1", ":name", "@x", "$x"; "?" for a nameless one), or
    // empty when it has none. A statement described here runs with no values bound.
    QString parameter{};

    bool returnsRows() const { return columns > 0; }
};

} // namespace platform
