// The display modes the options window offers: the filter over what the
// display reports and the choice of the current mode.
#include "app/windows/DisplayModeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Enumerates a fake display that reports `reported` in order and refuses every other index, -1
// included, so a list made from no modes stays empty instead of taking the desktop's mode.
CDisplayModeList ListOf(std::vector<plat::DisplayMode> reported)
{
    // Captured by value, since the parameter dies when ListOf returns the list.
    CDisplayModeList list([reported](int index, plat::DisplayMode& mode) {
        if (index < 0 || index >= int(reported.size())) return false;
        mode = reported[size_t(index)];
        return true;
    });
    list.Enumerate();
    return list;
}

TEST(DisplayModeListTest, KeepsLargeEnough16And32BitModesWithOrWithoutARate)
{
    const CDisplayModeList list = ListOf({
        {1024, 768, 32, 60},  // kept
        {799, 600, 32, 60},   // too narrow
        {800, 599, 32, 60},   // too low
        {800, 600, 24, 60},   // neither 16 nor 32 bits
        {800, 600, 8, 60},
        {1280, 960, 32, 0},  // kept: a virtual display reports no rate
        {800, 600, 16, 75},  // kept
    });
    ASSERT_EQ(list.Modes().size(), 3u);
    // `number` is the display's index, not the place in the filtered list: entries 1 to 4 are
    // dropped, so place 1 holds number 5.
    EXPECT_EQ(list.Modes()[0].number, 0);
    EXPECT_TRUE(list.Modes()[0].trueColor);
    EXPECT_EQ(list.Modes()[1].number, 5);
    EXPECT_EQ(list.Modes()[1].refreshRate, 0) << "an unknown rate";
    EXPECT_EQ(list.Modes()[2].number, 6) << "the display's index stays";
    EXPECT_FALSE(list.Modes()[2].trueColor);
    EXPECT_EQ(list.Modes()[2].refreshRate, 75);
}

TEST(DisplayModeListTest, ADisplayListingNoModeOffersTheDesktopsMode)
{
    const struct {
        const char* name;
        std::vector<plat::DisplayMode> listed;
        size_t kept;
    } cases[] = {
        {"none listed", {}, 1},
        {"none qualifies", {{640, 480, 32, 60}}, 1},
        {"one qualifies", {{800, 600, 16, 60}}, 1},
    };
    const plat::DisplayMode desktop = {1280, 1024, 32, 0};
    for (const auto& c : cases) {
        CDisplayModeList list([&](int index, plat::DisplayMode& mode) {
            // Index -1 asks for the desktop's mode; the comma expression fills `mode`, then
            // returns true.
            if (index == -1) return mode = desktop, true;
            if (index < 0 || index >= int(c.listed.size())) return false;
            return mode = c.listed[size_t(index)], true;
        });
        list.Enumerate();
        ASSERT_EQ(list.Modes().size(), c.kept) << c.name;
        // The empty check comes first, as listed[0] needs an element. The 640 wide mode gives
        // number -1 and width 1280, the 800 wide one 0 and 800.
        const bool fromDesktop = c.listed.empty() || c.listed[0].width < 800;
        EXPECT_EQ(list.Modes()[0].number, fromDesktop ? -1 : 0) << c.name;
        EXPECT_EQ(list.Modes()[0].width, fromDesktop ? 1280 : 800) << c.name;
    }
}

TEST(DisplayModeListTest, ChoosesRateThenSizeThenTheFirstMode)
{
    const CDisplayModeList list = ListOf({
        {800, 600, 16, 60},    // 0
        {1024, 768, 32, 60},   // 1
        {1024, 768, 32, 85},   // 2
        {1280, 1024, 32, 75},  // 3
    });
    // All four modes pass the filter, so `chosen` equals the index noted beside each. A rate of
    // 100 matches neither 60 nor 85 and yields 1, the first of that size, not the closer 85.
    struct SCase {
        int width, height, rate;
        bool trueColor;
        int chosen;
    } cases[] = {
        {1024, 768, 85, true, 2},   // exact
        {1024, 768, 100, true, 1},  // the size's first rate
        {1024, 768, 60, false, 0},  // no 16-bit mode of the size: the first mode whatever its depth
        {0, 0, 0, true, 0},         // nothing selected
    };
    for (const SCase& c : cases)
        EXPECT_EQ(list.Choose(c.width, c.height, c.rate, c.trueColor), c.chosen) << c.width << " " << c.rate;
    EXPECT_EQ(ListOf({}).Choose(1024, 768, 60, true), -1) << "no mode: none chosen";
    // Four modes take places 0 to 3, so 4 is the first past the end.
    EXPECT_EQ(list.Mode(4), nullptr);
    EXPECT_EQ(list.Mode(-1), nullptr);
}

}  // namespace
