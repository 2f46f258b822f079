#pragma once
// The people tests' fixture: the economy fixture's game with a "Living"
// quarters of four slots, a one-bed "Ward", a "Hospital", a soldiers'
// "Training-m", and characters written by the tests (AddCharacter) before
// Link, and relationship statuses whose row index is their type (none, war,
// peace, alliance). The story roles' names come from the roster's own table.
#include <string>

#include "StratGameLib/people/PeopleSteps.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/tests/EconomyFixture.h"

namespace strat_test {

class PeopleTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (const auto& [name, slots] : {std::pair{"Living", 4}, {"Ward", 1}, {"Hospital", 0}, {"Training-m", 2}})
            AddBuilding(name, 1, false, slots);
        for (const char* type : {"", "war", "peace", "alliance"})
            data->relationshipstatus.list.emplace_back().type = type;
    }
    // The fraction of `side` takes the status row of relationship type `type`.
    void SetRelationshipType(int side, int type)
    {
        game->GetFractions()->GetFraction(side).relationshipStatusIndex = type;
    }
    // A character of `subRace` whose show trigger is `trigger`; its index.
    int AddCharacter(const std::string& name, const char* trigger = "", int subRace = unittest::kMan)
    {
        SubCharacter& character = unittest::AddRecord(data->character.list, name);
        character.showtriggerid = trigger;
        character.subraceIndex = subRace;
        return character.index;
    }
    const char* Role(EStoryRole role, int record = 0) { return GetStoryRole(role).records[record]; }
    CStratBarracks& People() { return game->GetStratBarracks(); }
    // The strategic tick `tick` of the barracks that runs the daily roster.
    void NextDay() { People().DoOneTick(CStratGame::kTicksPerDay - 3); }
    SBasePlatBuildingId living;
};

}  // namespace strat_test
