/*
 * Turns the people in a building's slots into a work rate or an ordered crew list, and gives
 * experience and text by person id. The rate and the list share one walk over the slots, which
 * skips free slots and ids the barracks does not know; the visitor returns false to end it early.
 * Nothing is cached, so each call reads the slots and levels as they are then. Ids from the crew
 * list can be passed on to the experience function.
 */
#include "StratGameLib/base/WorkCrew.h"

#include <cmath>

#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/units/VYXUnit.h"

float IntPower(float base, int exponent)
{
    // Square and multiply, the products in extended precision.
    long double result = 1.0L;
    long double power = base;
    // Widened first, so that the smallest int has a magnitude.
    for (long long e = exponent < 0 ? -static_cast<long long>(exponent) : exponent; e != 0; e >>= 1) {
        // Exponent 5 is binary 101, so the result takes base^1 and base^4; exponent 0 leaves 1.
        if (e & 1) result *= power;
        power *= power;
    }
    return static_cast<float>(exponent < 0 ? 1.0L / result : result);
}

int CareerLevel(const CVYXUnit& unit, int career)
{
    const CUnitExperience* experience = unit.GetExperienceMng().GetExperience(career);
    // No record of the career counts as level 0, the same as an untrained person.
    return experience ? experience->GetCurrentLevel() : 0;
}

namespace {

// The people of the filled slots of `building`, in slot order, with their units.
template <typename Visit>
void ForEachSlotPerson(const CBasePlatBuilding* building, Visit visit)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!building || !barracks) return;
    for (unsigned id : building->people) {
        if (id == CBasePlatBuilding::kFreeSlot) continue;
        CStratUnit* person = barracks->Get(static_cast<int>(id));
        if (person && !visit(static_cast<int>(id), *person)) return;
    }
}

}  // namespace

float CrewRate(const CBasePlatBuilding* building, int career, const std::function<float(const CVYXUnit&)>& modifier,
               const SCrewRates& rates, CStratUnit** best)
{
    float sum = 0.0f;
    // Starting at 1 keeps the booster exponent from falling below 1 when all modifiers are small.
    float largest = 1.0f;
    int bestLevel = 0;
    ForEachSlotPerson(building, [&](int, CStratUnit& person) {
        const CVYXUnit* unit = person.GetUnit();
        if (!unit || !person.IsAtBase()) return true;
        const float m = modifier(*unit);
        const int level = CareerLevel(*unit, career);
        largest = std::max(largest, m);
        // Level 1 gives the factor 1. Level 0 gives 1 / expBase, so a person without the career
        // still adds work.
        sum += m * IntPower(rates.expBase, level - 1) * rates.timeMod;
        if (best && level > bestLevel) {
            bestLevel = level;
            *best = &person;
        }
        return true;
    });
    if (!building) return 0.0f;
    return sum * std::pow(rates.boosterBase, largest);
}

void ListCrew(const CBasePlatBuilding* building, int career, bool includeAway, std::vector<int>& out)
{
    out.clear();
    size_t bestPosition = 0;
    // Below every real level, so a crew of level 0 people still has its first person as best.
    int bestLevel = -1;
    bool complete = true;
    ForEachSlotPerson(building, [&](int id, CStratUnit& person) {
        if (!includeAway && !person.IsAtBase()) return true;
        const CVYXUnit* unit = person.GetUnit();
        if (!unit) {
            // Leaves the partial list in slot order, since the best of the whole crew is not
            // known.
            complete = false;
            return false;
        }
        const int level = CareerLevel(*unit, career);
        if (level > bestLevel) {
            bestLevel = level;
            // Taken before the push, so it is the index this person is about to get.
            bestPosition = out.size();
        }
        out.push_back(id);
        return true;
    });
    // Rotating just this range keeps the others in order: levels 1, 3, 2 become 3, 1, 2.
    if (complete && !out.empty())
        std::rotate(out.begin(), out.begin() + static_cast<long>(bestPosition),
                    out.begin() + static_cast<long>(bestPosition) + 1);
}

void GiveExperience(const std::vector<int>& ids, int career, float amount)
{
    const CStratBarracks* barracks = GStratBarracks();
    for (int id : ids) {
        if (CStratUnit* person = barracks ? barracks->Get(id) : nullptr)
            person->GetWatcher(career).AddExperience(amount);
    }
}

void CopyPersonText(tvk::CMLString& text, int id, int which)
{
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(id) : nullptr;
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    // A missing link in the chain copies an empty text, so no earlier person's text remains.
    text.Copy(character ? character->texts[static_cast<size_t>(which)] : tvk::CMLString());
}
