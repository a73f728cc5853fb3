#pragma once
// A double click as the window system delivers it: press, release, the second press as a
// double-click event, release. (QTest::mouseDClick alone sends only the double-click event
// and leaves the button held.)
#include <QtTest/QTest>

inline void doubleClick(QWidget *widget, QPoint pos)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos, 1);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos, 1);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos, 1);
}
