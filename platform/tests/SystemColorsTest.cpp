/*
 * Checks GetSysColor against a fixed table of colour indexes and their red, green and blue bytes.
 */
#include "platform/SystemColors.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(SystemColors, ClassicValuesAndUnknownIndexes)
{
    struct Case {
        int index;
        int r, g, b;
    };
    // The last four rows are indexes with no colour of their own, among them a negative one and
    // one far too large; they must answer black. COLOR_WINDOWTEXT is black as well, so black alone
    // does not tell a caller that an index was unknown.
    const Case cases[] = {
        {COLOR_WINDOW, 255, 255, 255},
        {COLOR_HIGHLIGHT, 10, 36, 106},
        {COLOR_BTNFACE, 212, 208, 200},
        {COLOR_BTNSHADOW, 128, 128, 128},
        {COLOR_BTNHIGHLIGHT, 255, 255, 255},
        {COLOR_3DLIGHT, 212, 208, 200},
        {COLOR_3DDKSHADOW, 64, 64, 64},
        {COLOR_ACTIVECAPTION, 10, 36, 106},
        {COLOR_GRADIENTACTIVECAPTION, 166, 202, 240},
        {COLOR_INACTIVECAPTION, 128, 128, 128},
        {COLOR_GRADIENTINACTIVECAPTION, 192, 192, 192},
        {COLOR_ACTIVEBORDER, 212, 208, 200},
        {COLOR_INACTIVEBORDER, 212, 208, 200},
        {COLOR_WINDOWTEXT, 0, 0, 0},
        {COLOR_GRAYTEXT, 128, 128, 128},
        {COLOR_HIGHLIGHTTEXT, 255, 255, 255},
        {25, 0, 0, 0},
        {-1, 0, 0, 0},
        {29, 0, 0, 0},
        {1000, 0, 0, 0},
    };
    // The streamed index names the row that failed.
    for (const Case& c : cases) {
        const SColorBytes color = GetSysColor(c.index);
        EXPECT_EQ(color.r, c.r) << c.index;
        EXPECT_EQ(color.g, c.g) << c.index;
        EXPECT_EQ(color.b, c.b) << c.index;
    }
}
