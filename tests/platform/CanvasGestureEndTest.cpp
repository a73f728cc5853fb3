// A claimed canvas gesture always ends once, also when a modal menu or dialog opened by the
// press took the release: the next move without a button, or the next press, ends it.
#include "platform/ui/Canvas.h"
#include "platform/ui/Window.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using platform::Canvas;

namespace {

// The fixture shows a real window with one canvas whose handlers write each event as text into one
// list, so a test compares the whole sequence, order included.
class CanvasGestureEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setContentSize(200, 200);
        canvas = &window.NewControl<Canvas>(QStringLiteral("Canvas1"));
        canvas->setBounds(0, 0, 100, 100);
        // Returning true claims the gesture. The modifiers come from the canvas, not the handler's
        // arguments, and print as 1 or 0.
        canvas->MouseDown = [this](Canvas &c, int x, int y) {
            events << QStringLiteral("down %1,%2 shift %3")
                          .arg(x)
                          .arg(y)
                          .arg(bool(c.pressModifiers() & Qt::ShiftModifier));
            return true;
        };
        canvas->MouseDrag = [this](Canvas &, int x, int y) { events << QStringLiteral("drag %1,%2").arg(x).arg(y); };
        canvas->MouseUp = [this](Canvas &, int x, int y) { events << QStringLiteral("up %1,%2").arg(x).arg(y); };
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { window.Close(); }

    platform::Window window;
    Canvas *canvas = nullptr;
    QStringList events;
};

TEST_F(CanvasGestureEnd, AMoveWithoutAButtonEndsAGestureWhoseReleaseWentElsewhere)
{
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    // The move is built by hand so that it reports no held button, the sign that the release was
    // missed.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), canvas->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    // The move counts as the release and gives it its position, so no "drag 30,40" comes first.
    EXPECT_EQ(events, QStringList({"down 10,20 shift 1", "up 30,40"}));
    EXPECT_FALSE(canvas->isDragging());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 40));
}

TEST_F(CanvasGestureEnd, ANewPressEndsTheGestureBeforeIt)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(50, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(50, 60));
    // The second press first closes the open gesture at 10,20, the last position that gesture
    // knew, and only then starts its own at 50,60.
    EXPECT_EQ(events, QStringList({"down 10,20 shift 0", "up 10,20", "down 50,60 shift 0", "up 50,60"}));
}

} // namespace
