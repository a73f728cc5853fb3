#pragma once
// The completion of an added field; the work is TableRebuildCompletionTimer's, and the Add
// Field button, disabled while the field is added, is enabled again.
#include "schema/TableRebuildCompletionTimer.h"

class ADDFIELDCOMPLETIONTIMER final : public TableRebuildCompletionTimer {
protected:
    void afterRefresh(MainWindowBase &window) override;
};
