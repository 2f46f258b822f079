// The debug state's panels and defaults; the drawing is in
// DrawCylinderGLTest.cpp.
#include "TactGameLib/tests/game/BattleFixture.h"

namespace battletest {
namespace {

// Checks the debug state's values without drawing: which panels are shown, what texts they carry
// and what a new object starts with. The DebugState tests use the state inside a running battle,
// since the texts come from its cursor and selection, while the last test builds a bare object.
class DebugState : public Battle {};

// Gathers the flags of the whole list, so one comparison also shows that no other panel changed.
std::vector<bool> Shown(const TactDebugInfo& info)
{
    std::vector<bool> shown;
    for (const TactDebugInfo::SPanel& panel : info.GetPanels()) shown.push_back(panel.shown);
    return shown;
}

TEST_F(DebugState, PanelsToggleWithinTheList)
{
    TactDebugInfo& info = game->debugInfo;
    ASSERT_EQ(info.GetPanels().size(), 6u);
    EXPECT_EQ(info.GetPanels()[1].left, -200);
    EXPECT_STREQ(info.GetPanels()[4].text.CStr(), "X");
    // 6 is the first index past the six panels; an index outside the list leaves the flags as they
    // are.
    for (const int index : {6, -1, 100}) {
        info.TogglePanel(index);
        EXPECT_EQ(Shown(info), std::vector<bool>(6, false)) << index;
    }
    info.TogglePanel(4);
    EXPECT_EQ(Shown(info), (std::vector<bool>{false, false, false, false, true, false}));
    info.TogglePanel(4);
    EXPECT_EQ(Shown(info), std::vector<bool>(6, false));
}

TEST_F(DebugState, ShownPanelsTakeTheirTexts)
{
    TactDebugInfo& info = game->debugInfo;
    // Panel 0 is left hidden on purpose: the last check needs one whose text is never refreshed.
    for (const int index : {1, 2, 4}) info.TogglePanel(index);
    info.UpdatePanelTexts();
    EXPECT_STREQ(info.GetPanels()[4].text.CStr(), "[-1, -1, -1]") << "the cursor off the map";
    EXPECT_STREQ(info.GetPanels()[2].text.CStr(), "");
    EXPECT_STREQ(info.GetPanels()[1].text.CStr(), "X") << "no unit selected";
    TactUnit& unit = AddPlayerUnit();
    TactGame::GetSelection()->AddUnit(unit.id);
    // Stands in for the cursor being over a field; before this the three values are -1.
    info.cursorField[0] = 3, info.cursorField[1] = 4, info.cursorField[2] = 0;
    RunAt(2);  // the frame refreshes the panels, also while paused
    game->Pause();
    game->FrameUpdate(50);
    EXPECT_STREQ(info.GetPanels()[4].text.CStr(), "[3, 4, 0]");
    EXPECT_STREQ(info.GetPanels()[1].text.CStr(), "step 0 of 1");
    EXPECT_STREQ(info.GetPanels()[0].text.CStr(), "X") << "hidden panels keep their text";
}

TEST(TactDebugInfo, TheDefaultsOfThePart)
{
    const TactDebugInfo info;
    EXPECT_EQ(info.debugPathHeight, 180);
    EXPECT_TRUE(info.aiEnabled);
    EXPECT_FALSE(info.timeFrozen);
    EXPECT_TRUE(info.onSwitch);
    EXPECT_EQ(info.value, -1);
    EXPECT_EQ(info.cursorField[2], -1);
    EXPECT_TRUE(info.GetTimedLines().empty());
}

}  // namespace
}  // namespace battletest
