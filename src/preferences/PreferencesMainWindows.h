#pragma once
// What the Preferences window pushes into the main windows that are open: the custom query
// text size and the row-limit texts. The open windows are the application's; with no
// application object (or no window) there is nothing to change.
#include <vector>

class MainWindowBase;

namespace PreferencesMainWindows {

// The open main windows, in the order they were made.
std::vector<MainWindowBase *> open();

// Gives the custom query editor of every open main window the text size `size`.
void setcustomquerytextsize(double size);

// With `note`, shows "Auto-loading (up to N records)"; with `caption`, the Last N caption;
// with `fields`, N in the row-limit field and 0 in the start-row field. N is querylimit.
void showquerylimit(bool note, bool caption, bool fields);

} // namespace PreferencesMainWindows
