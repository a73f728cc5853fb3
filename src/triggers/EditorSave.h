#pragma once
// The Save of a trigger or foreign-key editor: its server work (the checks, the statements, the
// trigger list's reload) through the facade of the editor's main window. On a server the work
// runs on a task (facadework/FacadeRead): waiting for the reply on the interface thread would nest
// with the waits of other windows, so that one window's reply is handled only once another's has
// come. Meanwhile the editor's commands that would send the write again (its Save, its Cancel,
// their keys) are off and the editor stays open, so the write goes out once and its outcome is
// shown in the editor that asked for it. A local file answers at once: work and outcome run in
// place, before run() returns, as they always did.
//
//   run --`work` (on a task on a server)--> commands on again --> `done` (the editor still open)
#include <QtCore/QString>

#include <functional>
#include <vector>

class MainWindowBase;
class SuperDatabaseClass;
namespace platform {
class PushButton;
class Window;
} // namespace platform

namespace EditorSave {

// Runs `work` with `window`'s facade, then `done` with what a read that threw left to say (empty
// when none did), unless the editor or the window is gone by then. `work` touches only the facade
// and what it captured. `commands` are off while a server's work runs.
void run(MainWindowBase &window, platform::Window &editor, const std::vector<platform::PushButton *> &commands,
         std::function<void(SuperDatabaseClass &)> work, std::function<void(const QString &fault)> done);

// Whether a Save of `editor` is waiting for its server: the editor then keeps itself open.
bool running(const platform::Window &editor);

} // namespace EditorSave
