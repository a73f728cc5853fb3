#pragma once
// What a refused write is told as: SQLite's own words, followed by the cause in the user's
// words where SQLite's alone do not say it (a function only the file's own application has,
// another program's lock, a read-only file, a full disk), and that nothing was changed.
#include <QtCore/QString>

namespace WriteRefusal {

// SQLite's message `message` of a refused write, with the cause added where one is known.
QString explained(const QString &message);

} // namespace WriteRefusal
