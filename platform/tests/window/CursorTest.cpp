/*
 * Checks that ShowCursor returns the new display count, which starts at 0, falls with each hide
 * and rises with each show.
 */
#include <gtest/gtest.h>

#include "platform/window/Cursor.h"

namespace plat {
namespace {

TEST(Cursor, DisplayCountPairsHidesWithShows)
{
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(ShowCursor(false), 0);
}

}  // namespace
}  // namespace plat
