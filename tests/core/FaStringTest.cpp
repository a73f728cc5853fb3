// The growable buffer that gathers the lines of an SQL dump.
#include "core/FaString.h"

#include "platform/system/RuntimeExceptions.h"

#include <gtest/gtest.h>

namespace {

// Both the capacity of a new buffer and the amount it grows by.
constexpr int64_t step = 100000;

// An x takes one byte in UTF-8, so n characters are exactly n bytes.
QString bytesOf(int64_t n) { return QString(qsizetype(n), QLatin1Char('x')); }

TEST(FaString, AppendsKeepTheirOrderAndReadingLeavesTheBuffer)
{
    FaString buffer;
    EXPECT_EQ(buffer.getString(), QString());
    EXPECT_EQ(buffer.totalLength(), step);

    buffer.appendString(QStringLiteral("abc"));
    buffer.appendString(QStringLiteral("de"));
    EXPECT_EQ(buffer.getString(), QStringLiteral("abcde"));
    EXPECT_EQ(buffer.getString(), QStringLiteral("abcde"));
    buffer.appendString(QStringLiteral("f"));
    EXPECT_EQ(buffer.getString(), QStringLiteral("abcdef"));
    EXPECT_EQ(buffer.length(), 6);
}

TEST(FaString, CountsBytesNotCharacters)
{
    FaString buffer;
    // This letter takes two bytes in UTF-8, so two appends make a length of 4 for two characters.
    buffer.appendString(QStringLiteral("\u00e9"));
    buffer.appendString(QStringLiteral("\u00e9"));
    EXPECT_EQ(buffer.length(), 4);
    EXPECT_EQ(buffer.getString(), QStringLiteral("\u00e9\u00e9"));
}

struct GrowthCase {
    const char *what;
    std::vector<int64_t> appends; // sizes in bytes, in order
    int64_t length;
    int64_t capacity;
};

TEST(FaString, GrowsOneStepPerAppendThatDoesNotFit)
{
    // The last case fills the buffer to the brim: after 10 bytes 99990 are free, and one step more
    // makes room for 199990, which ends at 200000 of 200000.
    const GrowthCase cases[] = {
        {"empty append", {0}, 0, step},
        {"exactly one step", {step}, step, step},
        {"one byte past a full step", {step, 1}, step + 1, 2 * step},
        {"one and a half steps at once", {step + step / 2}, step + step / 2, 2 * step},
        {"room left plus one step", {10, step + (step - 10)}, 2 * step, 2 * step},
    };
    for (const GrowthCase &c : cases) {
        FaString buffer;
        for (int64_t n : c.appends)
            buffer.appendString(bytesOf(n));
        EXPECT_EQ(buffer.length(), c.length) << c.what;
        EXPECT_EQ(buffer.totalLength(), c.capacity) << c.what;
        EXPECT_EQ(buffer.getString(), bytesOf(c.length)) << c.what;
    }
}

TEST(FaString, RefusesATextLongerThanTheRoomLeftPlusOneStep)
{
    FaString buffer;
    buffer.appendString(QStringLiteral("kept"));
    // After the 4 bytes kept, 99996 are free, and one step raises that to 199996, still short of
    // the 250000 asked for.
    EXPECT_THROW(buffer.appendString(bytesOf(2 * step + step / 2)), platform::OutOfBoundsException);
    EXPECT_EQ(buffer.getString(), QStringLiteral("kept"));
    // The step was added before the append was refused, so the capacity has grown although the
    // text has not. The buffer stays usable, as the next append shows.
    EXPECT_EQ(buffer.totalLength(), 2 * step);
    buffer.appendString(QStringLiteral("!"));
    EXPECT_EQ(buffer.getString(), QStringLiteral("kept!"));
}

} // namespace
