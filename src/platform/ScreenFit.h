#pragma once
// Keeps a window within the free area of its screen (the screen less the desktop's panels) as
// it opens: a small screen never hides a dialog's buttons below its edge, whatever window it
// opens over and wherever the program placed it.
#include <QtCore/QRect>
#include <QtCore/QSize>

class QWidget;

namespace ScreenFit {

// The frame a window gets in `area`: its own size, or the area's where it is larger (never
// below `minimum`), moved the least distance that brings it in. A frame that cannot fit even
// at its minimum keeps its top left corner, and so its title bar, on the screen.
QRect fitted(const QRect &frame, const QSize &minimum, const QRect &area);

// Moves and shrinks the top-level `window` (shown or being shown) as `fitted` says, on the
// screen it opens on; its frame margins count as part of it.
void fitOnScreen(QWidget &window);

} // namespace ScreenFit
