#pragma once
// A person of the strategic barracks for a new bare unit of the unit tests'
// database (VyxLib/tests/units/UnitDatabase.h).
#include <memory>

#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace strat_test {

// A unit of sub-race `subRace` with the three career levels joins
// `barracks`, and a person at the base for it joins `people`; its strategic id.
inline int AddBarePerson(CBarracks& barracks, CStratBarracks& people, int soldier, int scientist, int technician,
                         int subRace = unittest::kMan)
{
    std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit(subRace);
    const int levels[] = {soldier, scientist, technician};
    for (int career = 0; career < CUnitExperience::kTypes; ++career)
        unit->GetExperienceMng().GetExperience(career)->SetLevel(levels[career]);
    CVYXUnit* added = unit.release();
    barracks.AddUnit(added);
    people.units.push_back(std::make_unique<CStratUnit>(people.Size(), added->GetId()));
    return people.Size() - 1;
}

}  // namespace strat_test
