#pragma once
// The fields of the table chosen in a trigger or foreign-key editor's table popup. On a server
// the reply is awaited on a task (facadework/FacadeRead), so that the editor and every window go on
// meanwhile and no wait nests on the interface thread; the fields are shown only if the popup
// still shows that table when they come, so a table chosen later is never shown with the fields
// of one chosen before it. A local file answers at once: read and shown in place.
#include "platform/sqlite/RecordSet.h"

#include <functional>

class MainWindowBase;
namespace platform {
class PopupMenu;
} // namespace platform

namespace ChosenTableFields {

// Reads the fields of the table `tables` shows through `window`'s facade, then `show`s them.
void read(MainWindowBase &window, platform::PopupMenu &tables,
          std::function<void(const platform::RecordSetRef &fields)> show);

} // namespace ChosenTableFields
