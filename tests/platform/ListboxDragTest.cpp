// Row dragging in the list box, driven with real mouse events on its viewport: where a row
// lands, what the event reports, a refused move, a press that stays a click, and a list
// without row dragging keeping its own drag-selection.
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"

#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ListboxDrag : ::testing::Test {
    Window window;
    Listbox *list = nullptr;
    std::vector<std::pair<int, int>> reported; // (new position, parent row) per event
    bool refuse = false;

    void SetUp() override
    {
        window.setContentSize(200, 200);
        list = &window.NewControl<Listbox>(QStringLiteral("ListBox1"));
        list->setBounds(0, 0, 200, 200);
        list->setColumnCount(2);
        list->setColumnType(0, Listbox::TypeCheckbox);
        list->setRowHeight(20);
        list->setEnableDragReorder(true);
        list->DragReorderRows = [this](Listbox &, int position, int parent) {
            reported.emplace_back(position, parent);
            return refuse;
        };
        fill();
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { window.Close(); }

    // Rows r0..r4; r1 is checked and carries a tag, so that both can be seen to travel.
    void fill()
    {
        list->DeleteAllRows();
        for (int i = 0; i < 5; ++i)
            list->AddRow({QString(), QStringLiteral("r%1").arg(i)});
        list->setCellCheck(1, 0, true);
        list->setRowTag(1, QStringLiteral("tag1"));
        reported.clear();
    }

    QWidget *viewport() const { return list->tree()->viewport(); }

    // A point in the middle of a row, moved by dy.
    QPoint rowPoint(int row, int dy = 0) const
    {
        const QRect rect = list->tree()->visualItemRect(list->tree()->topLevelItem(row));
        return QPoint(100, rect.center().y() + dy);
    }

    void drag(const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport(), (from + to) / 2);
        QTest::mouseMove(viewport(), to);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
    }

    QString order() const
    {
        QStringList names;
        for (int row = 0; row < list->ListCount(); ++row)
            names << list->Cell(row, 1);
        return names.join(QLatin1Char(' '));
    }
};

} // namespace

TEST_F(ListboxDrag, ARowLandsInTheGapNearestToTheRelease)
{
    struct Case {
        const char *what;
        int row;
        int targetRow;
        int dy;               // from the target row's middle: below it the gap after, above it the gap before
        int reportedPosition; // -1: no event
        const char *order;
    };
    const Case cases[] = {
        {"down, lower half", 1, 3, 5, 3, "r0 r2 r3 r1 r4"},       {"up, upper half", 3, 1, -5, 1, "r0 r3 r1 r2 r4"},
        {"below the last row", 0, 4, 40, 4, "r1 r2 r3 r4 r0"},    {"above the list", 4, 0, -60, 0, "r4 r0 r1 r2 r3"},
        {"back into its own gap", 2, 2, 8, -1, "r0 r1 r2 r3 r4"},
    };
    for (const Case &c : cases) {
        fill();
        drag(rowPoint(c.row) + QPoint(0, c.row == c.targetRow ? -8 : 0), rowPoint(c.targetRow, c.dy));
        EXPECT_EQ(order(), QLatin1String(c.order)) << c.what;
        if (c.reportedPosition < 0) {
            EXPECT_TRUE(reported.empty()) << c.what;
        } else {
            ASSERT_EQ(reported.size(), 1u) << c.what;
            EXPECT_EQ(reported[0], std::make_pair(c.reportedPosition, -1)) << c.what;
        }
    }
}

TEST_F(ListboxDrag, TheMovedRowKeepsItsCellsAndSelectionAndTrueKeepsItInPlace)
{
    drag(rowPoint(1), rowPoint(3, 5));
    ASSERT_EQ(list->Cell(3, 1), QStringLiteral("r1"));
    EXPECT_TRUE(list->CellCheck(3, 0));
    EXPECT_FALSE(list->CellCheck(1, 0));
    EXPECT_EQ(list->RowTag(3).toString(), QStringLiteral("tag1"));
    EXPECT_EQ(list->ListIndex(), 3) << "the pressed row stays selected where it went";

    refuse = true;
    drag(rowPoint(0), rowPoint(4, 5));
    EXPECT_EQ(reported.back(), std::make_pair(4, -1));
    EXPECT_EQ(order(), QStringLiteral("r0 r2 r3 r1 r4"));
}

TEST_F(ListboxDrag, ASmallMoveStaysAClick)
{
    drag(rowPoint(2), rowPoint(2, 3));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(order(), QStringLiteral("r0 r1 r2 r3 r4"));
    EXPECT_EQ(list->ListIndex(), 2);
}

TEST_F(ListboxDrag, WithoutRowDraggingADragSelectsAsBefore)
{
    list->setEnableDragReorder(false);
    drag(rowPoint(1), rowPoint(3));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(order(), QStringLiteral("r0 r1 r2 r3 r4"));
    EXPECT_EQ(list->ListIndex(), 3);
}
