// ConnectionClass is a plain record; this unit keeps the one-class-per-pair layout and gives
// the header a translation unit of its own so it is compiled on its own at least once.
#include "core/ConnectionClass.h"
