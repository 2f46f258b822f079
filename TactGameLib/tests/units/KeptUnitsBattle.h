#pragma once
// A test battle whose units stand on records kept in barracks of the test's
// own, so that a battle loaded from the saved units finds each record again
// by the unit's vyxUnitId.
#include <string>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/RecordText.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {

class KeptUnitsBattle : public Battle {
protected:
    // How much of the battle's rebuild after a load the units go through.
    enum class ERebuild {
        kPlans,          // the units finished and their plans made again
        kViewsAndPlans,  // also everything the load refreshes before the plans
    };

    TactUnit& AddKeptUnit(const std::string& name)
    {
        barracks.AddUnit(unittest::MakeBareUnit().release());
        return *game->GetUnitMng()->CreateUnit(barracks.Get(barracks.Size() - 1), name, -1);
    }
    // The unit manager's text, loaded into a new battle and finished as the
    // battle's rebuild finishes it.
    std::string SaveAndLoadUnits(ERebuild rebuild = ERebuild::kPlans)
    {
        const std::string text = recordtest::Saved(*game->GetUnitMng(), "UnitMng");
        NewBattle();
        EXPECT_EQ(recordtest::Loaded(*game->GetUnitMng(), text, "UnitMng"), 0);
        game->GetUnitMng()->PostLoad(&barracks);
        if (rebuild == ERebuild::kViewsAndPlans) game->GetUnitMng()->RefreshAllAfterLoad();
        game->GetUnitMng()->ReplanUnits();
        return text;
    }

    // Barracks that do not become the game's.
    struct SKeptBarracks : CBarracks {
        SKeptBarracks() : CBarracks(SDetached{}) {}
    };
    SKeptBarracks barracks;
};

}  // namespace battletest
