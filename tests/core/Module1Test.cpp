// The small utilities of Module1 and DateModule, and the placeholder conventions of the
// shared records that other subsystems rely on.
#include "core/DateModule.h"
#include "core/ExportClass.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "platform/ui/MouseCursor.h"
#include "platform/system/RuntimeExceptions.h"
#include "resources/Pictures.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

namespace {

TEST(Module1, IsBetweenTakesAClosedIntervalWithBoundsInEitherOrder)
{
    struct Case {
        int64_t value, bound1, bound2;
        bool inside;
    };
    // The rows hold a value, the two bounds and the expected answer. With bounds 7 and 2, both 2
    // and 7 are inside while 1 and 8 are not; equal bounds make an interval of one value, so 5..5
    // takes 5 and refuses 4.
    const Case cases[] = {
        {5, 5, 5, true}, {3, 7, 2, true}, {8, 7, 2, false}, {1, 7, 2, false},  {2, 7, 2, true},
        {7, 7, 2, true}, {2, 2, 7, true}, {7, 2, 7, true},  {-1, -3, 0, true}, {4, 5, 5, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Module1::isbetween(c.value, c.bound1, c.bound2), c.inside)
            << c.value << " in " << c.bound1 << ".." << c.bound2;
}

TEST(DateModule, DateStampIsYearThenTwoDigitMonthAndDay)
{
    // Month and day are padded to two digits but the year is not: year 999 gives the seven
    // characters 9991020.
    const std::pair<QDate, const char *> cases[] = {
        {QDate(2017, 3, 5), "20170305"}, {QDate(2016, 12, 31), "20161231"}, {QDate(2017, 1, 1), "20170101"},
        {QDate(999, 10, 20), "9991020"}, {QDate(2024, 2, 29), "20240229"},
    };
    for (const auto &[date, stamp] : cases)
        EXPECT_EQ(DateModule::datetoworddate(date), QString::fromUtf8(stamp));
    // A null date throws instead of giving a stamp.
    EXPECT_THROW(DateModule::datetoworddate(QDate()), platform::NilObjectException);
}

TEST(Module1, ResizerCursorIsBuiltAndReplaced)
{
    Module1::CreateResizerCursors();
    ASSERT_TRUE(Module1::ResizeHorCursor);
    ASSERT_TRUE(resizerhorpic()) << "the picture is built into the Resources folder";
    EXPECT_EQ(Module1::ResizeHorCursor->cursor().hotSpot(), QPoint(8, 8));
    // Kept to compare by identity: the second call must make a new cursor, not leave the first in
    // place.
    const auto first = Module1::ResizeHorCursor;
    Module1::CreateResizerCursors();
    EXPECT_NE(Module1::ResizeHorCursor, first);
}

TEST(SharedRecords, NewRecordsHoldOnlyTheirPlaceholder)
{
    FieldSchemaClass schema;
    // An upper bound of 0 means one element, the empty slot at index 0, so real entries begin at
    // 1.
    EXPECT_EQ(schema.idxfield.Ubound(), 0);
    EXPECT_FALSE(schema.idxfield[0]);
    EXPECT_EQ(schema.fieldcount, 0);

    ExportClass options;
    EXPECT_EQ(options.tablenames.Ubound(), 0);
    EXPECT_EQ(options.tablenames[0], QString());
    EXPECT_EQ(options.FieldTerminator, QStringLiteral(","));
    EXPECT_EQ(options.FieldEnclosure, QStringLiteral("\""));
    // Unlike the two settings above, the line terminator has no default.
    EXPECT_TRUE(options.LineTerminator.isEmpty());
}

} // namespace
