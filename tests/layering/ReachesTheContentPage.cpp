// Compiled as code of the background tasks, the editors and another page, where it must not
// build: a page's headers are out of sight below the pages and beside them.
#include "content/ColumnSumRun.h"
