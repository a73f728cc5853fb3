#pragma once
// The completion of a field drop; the work is TableRebuildCompletionTimer's.
#include "schema/TableRebuildCompletionTimer.h"

class DROPFIELDCOMPLETIONTIMER final : public TableRebuildCompletionTimer {};
