// Compiled as code of the content page, where it must not build: pages do not see each other.
#include "structure/createindexmodal.h"
