#pragma once
// Keeps a window within the free area of its screen (the screen less the desktop's panels) as
// it opens: a small screen never hides a dialog's buttons or a window's title bar below or
// above its edge, whatever window it opens over and wherever the program placed it.
//
// The frame a window manager puts around a window (title bar and borders) is known only once
// the window is on the screen. Until then a window counts with the frame an earlier window got,
// or with a generous guess; once its own frame is known, the window is fitted again.
#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QWidget;

namespace ScreenFit {

// The frame a window gets in `area`: its own size, or the area's where it is larger (never
// below `minimum`), moved the least distance that brings it in. A frame that cannot fit even
// at its minimum keeps its top left corner, and so its title bar, on the screen.
QRect fitted(const QRect &frame, const QSize &minimum, const QRect &area);

// The frame `window` has or will have: its own once the window manager has told it, else the
// one the last framed window of the program got, else a guess on a desktop (none offscreen).
QMargins expectedFrame(const QWidget &window);

// Whether the window manager has told the frame of `window` (a shown window, not offscreen).
bool isFramed(const QWidget &window);
// The frame `window` has or will have around its inside (the widget's geometry), counted with
// expectedFrame; where its top left corner stands; and the move that puts it at `topLeft`,
// framed or not yet.
QRect frameOf(const QWidget &window);
QPoint frameTopLeft(const QWidget &window);
void moveFrameTo(QWidget &window, const QPoint &topLeft);
// Puts the inside of `window` at `inside`, also where only its native window stands elsewhere.
void placeInside(QWidget &window, const QPoint &inside);

// Moves and shrinks the top-level `window` (shown or being shown) as `fitted` says, on the
// screen it opens on; its frame counts as part of it.
void fitOnScreen(QWidget &window);

// Fits the shown `window` once more as soon as the window manager has framed it, however late
// that is, and again should the window system report it elsewhere before it stood there (see
// PlacementWatch; nothing where no window manager frames windows, as offscreen).
void fitOnceFramed(QWidget &window);

// How a window stands to the window it belongs to (its owner).
enum class Role {
    Sheet,  // a sheet or question: hangs from its owner's title bar, centred across the owner
    Window, // any other window but a main window: centred on its owner
};

// Where the frame of `frame` size goes beside the owner's frame (`ownerInsideTop`: where the
// owner's title bar ends), or in the middle of `area` without an owner; then fitted into the area.
QRect placed(Role role, const QSize &frame, const QSize &minimum, const QRect *ownerFrame, int ownerInsideTop,
             const QRect &area);

// Names the window `window` opens on (null: none) and how it stands to it; kept with `window`.
// A sheet's main window is named as it attaches; a dialog shown on its own names its caller.
// A sheet is also the owner's dialog to the window manager (WM_TRANSIENT_FOR) from its next show.
void setOwner(QWidget &window, const QWidget *owner, Role role);
// The window named for `window` while it lives (null: none), and how it stands to it.
const QWidget *ownerOf(const QWidget &window);
Role roleOf(const QWidget &window);

// The one placement of every window the program opens but its main windows (which cascade): as
// `placed` says, on the free area of the owner's screen, the frame counted (guessed until the
// window manager has told it), and once more when the frame arrives, however late (see
// PlacementWatch). `owner` may be null. Call it as the window shows; the placement follows the
// window's size until the user moves it.
void place(QWidget &window, const QWidget *owner, Role role);
// The same for a window the program does not make itself (a message box): placed as it shows.
void placeWhenShown(QWidget &window, const QWidget *owner, Role role);

} // namespace ScreenFit
