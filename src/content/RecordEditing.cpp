// Writing an edited content row back to its table.
#include "mainwindow/TABLEBROWSER.h"

// NOT BUILT YET: writing an edited row back. Until it is, nothing is written and the caller
// is told so, which keeps the row's edits pending rather than dropping them as saved.
bool TABLEBROWSER::updaterecord(int64_t /*row*/)
{
    return false;
}
