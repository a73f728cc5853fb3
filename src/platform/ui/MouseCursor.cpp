/*
 * Wraps Qt cursors for use as pointer shapes, made from a picture or shared as standard ones, and
 * sets the pointer of the whole application through Qt's stack of override cursors, on which it
 * keeps at most one entry of its own.
 */
#include "platform/ui/MouseCursor.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

namespace platform {

// Without a picture the pointer is the standard arrow and the hot spot is ignored.
MouseCursor::MouseCursor(const PicturePtr &picture, int hotX, int hotY)
    : cursor_(picture ? QCursor(QPixmap::fromImage(picture->Image()), hotX, hotY) : QCursor(Qt::ArrowCursor))
{
}

// Each accessor builds its cursor on the first call and then returns that same object, so callers
// may keep the reference.
#define QS_STANDARD_CURSOR(name, shape)                                                                                \
    const MouseCursor &MouseCursor::name()                                                                             \
    {                                                                                                                  \
        static const MouseCursor cursor(shape);                                                                        \
        return cursor;                                                                                                 \
    }
QS_STANDARD_CURSOR(Arrow, Qt::ArrowCursor)
QS_STANDARD_CURSOR(IBeam, Qt::IBeamCursor)
QS_STANDARD_CURSOR(Wait, Qt::WaitCursor)
QS_STANDARD_CURSOR(Cross, Qt::CrossCursor)
QS_STANDARD_CURSOR(FingerPointer, Qt::PointingHandCursor)
QS_STANDARD_CURSOR(HandOpen, Qt::OpenHandCursor)
QS_STANDARD_CURSOR(HandClosed, Qt::ClosedHandCursor)
QS_STANDARD_CURSOR(SplitterEastWest, Qt::SplitHCursor)
QS_STANDARD_CURSOR(SplitterNorthSouth, Qt::SplitVCursor)
QS_STANDARD_CURSOR(ArrowAllDirections, Qt::SizeAllCursor)
#undef QS_STANDARD_CURSOR

// One override at a time: a new pointer replaces the one set before.
void MouseCursor::setApplicationCursor(const MouseCursor *cursor)
{
    // Remembers whether an entry was pushed here: setting Wait and then Cross pops Wait first, and
    // a second null in a row pops nothing.
    static bool overridden = false;
    if (overridden)
        QApplication::restoreOverrideCursor();
    overridden = cursor != nullptr;
    if (cursor)
        QApplication::setOverrideCursor(cursor->cursor());
}

} // namespace platform
