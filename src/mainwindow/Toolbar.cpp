#include "mainwindow/TABLEBROWSER.h"

// The toolbar's three states. The toolbar itself is built with the main window; until then
// these only record nothing.
void TABLEBROWSER::SetToolbarToIntransaction() {}

void TABLEBROWSER::SetToolbarToBeginTransaction() {}

void TABLEBROWSER::SetToolbarToAutocommit() {}
