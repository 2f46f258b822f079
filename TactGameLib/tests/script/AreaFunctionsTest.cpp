// The area functions through Lua on the test battle: areas with and without
// fields, their markers, the camera on an area and the special area.
#include <gtest/gtest.h>

#include "TactGameLib/map/Area.h"
#include "TactGameLib/tests/script/ScriptBattle.h"

namespace scripttest {
namespace {

using AreaFunctions = ScriptBattle;

TEST_F(AreaFunctions, AnAreaWithoutFieldsDoesNotCount)
{
    CArea& yard = AddArea("yard", {{0, 0, 0}, {1, 0, 0}});
    AddArea("empty", {});
    ExpectAll({{"area_exists('yard')", "true"},
               {"area_exists('empty')", "false"},
               {"area_exists('nowhere')", "false"},
               {"center_area('yard')", "true"},
               {"center_area('empty')", "false"},
               {"center_area('nowhere')", "false"},
               {"show_area('yard')", "true"}});
    EXPECT_TRUE(yard.IsMarked());
    ExpectAll({{"hide_area('yard')", "true"}, {"hide_area('nowhere')", "false"}});
    EXPECT_FALSE(yard.IsMarked());
}

TEST_F(AreaFunctions, OnlyAnExistingAreaBecomesTheSpecialArea)
{
    AddArea("landing", {{2, 2, 0}});
    game->vyxAreaStringId = "before";
    EXPECT_EQ(Eval("set_vyx_area('nowhere')"), "false");
    EXPECT_EQ(game->vyxAreaStringId, "before");
    EXPECT_EQ(Eval("set_vyx_area('landing')"), "true");
    EXPECT_EQ(game->vyxAreaStringId, "landing");
}

}  // namespace
}  // namespace scripttest
