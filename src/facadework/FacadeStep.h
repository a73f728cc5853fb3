#pragma once
// One step of a command that needs the window's facade before it can go on (a row's write and
// the re-read of what the file made of it, a copy of a record, a column's collation, ...). On a
// server it runs as FacadeRead does, on a task, so that no window waits in an event loop of its
// own; and the window's input is held until `apply` has run (HeldInput): what the user types or
// clicks meanwhile reaches the window afterwards, in order, as if the step had ended at once, so
// no key lands in an edit that is being written and nothing typed is lost or written twice. A
// step that `apply` starts keeps the input held on.
//
// On a local file both halves run at once, in place: the order of what happens and of what
// the user is told is the file's as it always was.
//
//   run --server--> hold input, `reads` on the task --> `apply` on the UI thread --> input given back
//       --file----> `reads`, `apply`, at once
#include <QtCore/QString>

#include <functional>

class MainWindowBase;
class SuperDatabaseClass;

namespace FacadeStep {

// `reads` touches only the facade and what it captured; `apply` gets the message of a read
// that threw (empty when none did) and does not run when the window is gone.
void run(MainWindowBase &window, std::function<void(SuperDatabaseClass &)> reads,
         std::function<void(MainWindowBase &, const QString &fault)> apply);

// While one lives, the window's steps run in place on a server too, their waits on the
// interface thread as before: for a door that can go on only once its step is done (the
// window's close writing its pending row, a press that writes before it sorts or moves).
class InPlace {
public:
    explicit InPlace(MainWindowBase &window);
    ~InPlace();
    InPlace(const InPlace &) = delete;
    InPlace &operator=(const InPlace &) = delete;

private:
    const MainWindowBase *window_;
};

} // namespace FacadeStep
