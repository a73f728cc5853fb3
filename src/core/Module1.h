#pragma once
// The values the windows of the application hand to one another, and a few small routines
// several subsystems call. Every global lives for the whole run, starts at its zero value
// and is read and written on the user-interface thread only; background tasks never touch
// them. Other subsystems declare their own Module1 routines in their own headers.
#include "core/WindowPointer.h"
#include "platform/system/FolderItem.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class MainWindowBase;
namespace platform {
class MouseCursor;
class Window;
} // namespace platform

namespace Module1 {

// Import-error logging switch: 1 passes the CSV import's error lines to mysqlwritetoconsole.
// Nothing sets it, so it stays 0 (off).
extern int64_t errorhandling;

// Answers of the generic dialogs. A confirming button sets modalresponse True, a cancelling
// one False; the caller reads it after the dialog closed and sets it back to False.
// dialoguetext is written only by confirming buttons (the save-changes dialog writes "save",
// "dontsave" or "cancel" for each of its buttons), so Cancel leaves the earlier text in place.
extern bool modalresponse;
extern QString dialoguetext;
extern bool dialoguecheckbox;

// The main window that the next dialog, sheet or option window works on. Every main window
// sets it to itself when it opens, and commands set it again before they open a dialog.
// Nothing clears it; it reads as null once that window has been destroyed. The dialogs read
// it as a platform window (pwindow.window()).
extern WindowPointer<MainWindowBase> pwindow;

// Why the latest main window was made ("oapp", "odoc", "server" or empty). A window made for a
// request is handed its reason and file as it is made; the first window, made before the
// launch request arrives, reads the reason here as its start-up timer fires.
extern QString lastaevent;

// Puts what one window hands to the next back to its start value: lastaevent and the pending
// export job of ImportExportModule. An application's run starts and ends with it, so nothing
// an earlier run (or test) left behind reaches the next.
void resetHandOvers();

// Once-per-run latches: the grid's paint failure message, and the automatic connection of
// the first server connection window to the favourite server.
extern bool errorPaintListbox;
extern bool openedfavoritewindow;

// The developer switch: shows the main window's "10K" test-rows button. Off in every
// ordinary run and never stored; only a developer's own code (or a test) turns it on.
extern bool developermode;

// The folder the open-database dialog starts in; none means the user's Desktop folder.
extern std::shared_ptr<platform::FolderItem> dialogueinitialdirectory;

// The cursor shown while the pointer is over a column divider of a grid's header band;
// built by CreateResizerCursors at application start.
extern std::shared_ptr<platform::MouseCursor> ResizeHorCursor;

// True when `value` lies in the closed interval between the two bounds, given in either order.
bool isbetween(int64_t value, int64_t bound1, int64_t bound2);

// Gives a window a thick bottom border with rounded bottom corners. The window system here
// offers no such decoration, so the window is left as it is.
void roundbottomcorners(platform::Window *window, int64_t thickness);

// Builds ResizeHorCursor from the picture resizerhorpic with its hot spot at (8, 8),
// replacing any cursor held there; falls back to the standard left-right split cursor when
// the picture cannot be loaded.
void CreateResizerCursors();

// The logging hook: discards the text.
void mysqlwritetoconsole(const QString &text);

} // namespace Module1
