/*
 * Checks that indexing or removing outside 0 to Ubound throws.
 */
#include "platform/system/Array.h"

#include <gtest/gtest.h>

using platform::Array;

TEST(Array, IndexOutsideBoundsRaisesOutOfBounds)
{
    Array<int> a{10, 20, 30};
    EXPECT_EQ(a.Ubound(), 2);
    EXPECT_EQ(a[2], 30);
    EXPECT_THROW(a[3], platform::OutOfBoundsException);
    EXPECT_THROW(a[-1], platform::OutOfBoundsException);
    // Redim takes the last index, not a count, so -1 leaves no element 0 to remove.
    a.Redim(-1);
    EXPECT_EQ(a.Ubound(), -1);
    EXPECT_THROW(a.Remove(0), platform::OutOfBoundsException);
}
