#pragma once
// The completion of a field reorder; the work is TableRebuildCompletionTimer's.
#include "schema/TableRebuildCompletionTimer.h"

class REORDERFIELDSCOMPLETIONTIMER final : public TableRebuildCompletionTimer {
protected:
    // A reorder changes no column, so the Content page keeps its table.
    bool releasesContentTable() const override { return false; }
};
