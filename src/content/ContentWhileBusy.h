#pragma once
// The Content page while a user's query holds the connection: a table chosen or a load asked
// for then waits for the query (the progress wheel turning) and happens once it has ended,
// instead of being turned away half way (a grid of rows without their columns).
#include <QtCore/QString>

class MainWindowBase;

namespace ContentWhileBusy {
// True when the choice of `table` waits for the query; it is then made again once the
// query has ended, if the chooser still shows that table.
bool chooseLater(MainWindowBase &window, const QString &table);
// True when the load waits for the query; it then runs as asked now (its one-shot requests
// kept with it).
bool loadLater(MainWindowBase &window, const QString &condition, const QString &order);
} // namespace ContentWhileBusy
