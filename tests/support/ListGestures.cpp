/*
 * Turns row numbers into places in the viewport and sends mouse events there.
 */
#include "support/ListGestures.h"

#include "platform/ui/Listbox.h"

#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>

QRect listRowRect(platform::Listbox &list, int row)
{
    return list.tree()->visualItemRect(list.tree()->topLevelItem(row));
}

void dragListRow(platform::Listbox &list, int fromRow, int toRow)
{
    QWidget *viewport = list.tree()->viewport();
    const QPoint from = listRowRect(list, fromRow).center();
    const QPoint to = listRowRect(list, toRow).topLeft() + QPoint(10, 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The last step lands exactly on the target: from y 10 to y 50 the moves go to 20, 30, 40 and
    // 50.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}
