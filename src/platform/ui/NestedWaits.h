#pragma once
// What the waits nested on the user-interface thread waited for (runOffUiThread called there),
// kept so that tests can tell which doors of a server window still wait so. Such a wait spins an
// event loop for a round trip to a server; noting its name beside that costs nothing worth naming.
// The list keeps only the latest kKeptNestedWaits, so a long session never grows it much.
#include <QtCore/QStringList>

namespace platform {

inline constexpr qsizetype kKeptNestedWaits = 256;

// One wait nested on the user-interface thread, named by its caller (a statement's text, say).
void noteNestedWait(const QString &what);
// The waits noted since the last clear, oldest first; any thread.
QStringList nestedWaits();
void clearNestedWaits();

} // namespace platform
