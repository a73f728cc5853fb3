#pragma once
// The completion of a field definition change; the work is TableRebuildCompletionTimer's.
#include "schema/TableRebuildCompletionTimer.h"

class CHANGEFIELDDEFCOMPLETIONTIMER final : public TableRebuildCompletionTimer {};
