/*
 * Resizes a sheet from pointer movement between calls; the caller keeps the start position, which
 * press must set before the first drag.
 */
#include "editors/SheetGrip.h"

#include "platform/ui/Window.h"

#include <QtGui/QCursor>

namespace SheetGrip {

void press(int64_t &startx, int64_t &starty)
{
    startx = QCursor::pos().x();
    starty = QCursor::pos().y();
}

void drag(platform::Window &sheet, int64_t &startx, int64_t &starty, int minimumWidth)
{
    const int dx = int(QCursor::pos().x() - startx);
    const int dy = int(QCursor::pos().y() - starty);
    // Returning here keeps the old start, so the next step measures the whole distance.
    if (sheet.Width() + 2 * dx < minimumWidth)
        return;
    sheet.setLeft(sheet.Left() - dx);
    // With dx 10, left moves by 10 and width grows by 20, keeping the centre.
    sheet.setWidth(sheet.Width() + 2 * dx);
    if (sheet.Height() + dy > 136)
        sheet.setHeight(sheet.Height() + dy);
    press(startx, starty);
}

} // namespace SheetGrip
