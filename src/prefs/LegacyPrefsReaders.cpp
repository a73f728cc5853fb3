// Readers of the preferences files of older layouts (version numbers 411 and below).
//
// NOT YET BUILT: each reader below is an empty placeholder so that the dispatcher can call the
// reader a file's version selects. A file of an older layout is therefore not read yet: every
// setting keeps its current value. Their layouts are to be filled in by the issue that builds
// the legacy readers.
#include "prefs/Prefsmodule.h"

namespace Prefsmodule {

void loadpreferences145() {} // placeholder: layout of 1.4.5 and earlier not read yet
void loadpreferences146() {} // placeholder: layouts 1.4.6 to 1.9.5 not read yet
void loadpreferences196() {} // placeholder: layouts 1.9.6 to 2.0.5 not read yet
void loadpreferences206() {} // placeholder: layouts 2.0.6 to 2.1.7 not read yet
void loadpreferences218() {} // placeholder: layout 2.1.8 not read yet
void loadpreferences304() {} // placeholder: layouts 2.1.9 to 3.1.3 not read yet
void loadpreferences314() {} // placeholder: layouts 3.1.4 to 4.1.0 not read yet
void loadpreferences411() {} // placeholder: layout 4.1.1 not read yet

} // namespace Prefsmodule
