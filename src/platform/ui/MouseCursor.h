#pragma once
// A mouse pointer shape: one of the standard shapes or made from a picture with its hot spot.
// Controls and windows take one through their setMouseCursor; the application-wide pointer
// (the runtime's App.MouseCursor) is set with setApplicationCursor (null restores it).
#include "platform/ui/Picture.h"

#include <QtGui/QCursor>

namespace platform {

class MouseCursor {
public:
    explicit MouseCursor(Qt::CursorShape shape) : cursor_(shape) {}
    // A pointer drawn from `picture` (its mask and transparency applied), the hot spot at
    // (hotX, hotY) in the picture.
    MouseCursor(const PicturePtr &picture, int hotX, int hotY);

    const QCursor &cursor() const { return cursor_; }

    static const MouseCursor &Arrow();
    static const MouseCursor &IBeam();
    static const MouseCursor &Wait();
    static const MouseCursor &Cross();
    static const MouseCursor &FingerPointer();
    static const MouseCursor &HandOpen();
    static const MouseCursor &HandClosed();
    static const MouseCursor &SplitterEastWest();
    static const MouseCursor &SplitterNorthSouth();
    static const MouseCursor &ArrowAllDirections();

    static void setApplicationCursor(const MouseCursor *cursor);

private:
    QCursor cursor_;
};

} // namespace platform
