// Squads, sides and relations: the functions with which a mission builds
// the opposing forces, moves squads between sides, sets how sides regard
// each other and watches whether a squad is dead, where it stands and whom
// it sees.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/script/ScriptLookups.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"

namespace tactscript {

namespace {

// The squad manager is used untested, so both callers check it, and the side, beforehand.
TactSquad& CreateSquad(CTactGameSide* side, const char* name)
{
    return TactGame::GetSquadMng()->CreateSquad(side, false, name);
}

int CreateEmptySquad(const CArgs& args)
{
    // The side is resolved first and made if absent; the squad is created only once there is a
    // side to put it on.
    CTactGameSide* side = FindOrCreateSide(args.Text(2));
    if (!side || !TactGame::GetSquadMng()) return args.Fail();
    return args.Answer(CreateSquad(side, args.Text(1)).id);
}

// The templates of the faction and squad type nearest in strength to the
// power; a power that is not a number is near to none.
std::vector<const SubSquad*> NearestTemplates(const CSharedData& data, int faction, int type, float power)
{
    std::vector<const SubSquad*> kept;
    // Starting from infinity lets the first candidate with a finite distance become the best.
    float best = std::numeric_limits<float>::infinity();
    for (const SubSquad& squad : data.squad.list) {
        if (squad.factionIndex != faction || squad.typeIndex != type) continue;
        const float distance = std::fabs(power - squad.strength);
        // A strictly nearer template empties the list and a tie joins it. For power 10 and
        // strengths 7, 12 and 8 the distances are 3, 2 and 2: the first is kept, dropped for the
        // second, and the third joins it, so two remain. Not a number fails both comparisons and
        // leaves the list empty.
        if (distance < best) kept.clear(), best = distance;
        if (distance == best) kept.push_back(&squad);
    }
    return kept;
}

// Fills a squad from its template. A squad never outgrows the battle's unit
// limit, which also bounds the draws a huge template size would make.
class CTemplateFiller {
public:
    CTemplateFiller(TactSquad& squad, const char* baseName) : squad(squad), baseName(baseName) {}

    // Adds the fixed members of the template first, then tops the squad up with weighted random
    // draws until the drawn size is reached. The size limits only the random part: fixed members
    // are all tried even when they exceed it.
    void Fill(const SubSquad& chosen, tvk::CRandomLcg& random)
    {
        // Computed in 64 bits, since the difference of two extreme int values would overflow.
        const int64_t spread = int64_t{chosen.maxmembers} - chosen.minmembers;
        // The extra one makes the maximum reachable. With a minimum of 3 and a maximum of 6 the
        // spread is 3, so four choices give sizes 3 to 6. When the maximum is not above the
        // minimum, nothing is drawn and the minimum is used.
        const int64_t choices = std::min<int64_t>(spread + 1, std::numeric_limits<int>::max());
        const int64_t drawn = chosen.minmembers + (spread > 0 ? NRand(random, static_cast<int>(choices)) : 0);
        const int64_t size = std::min<int64_t>(drawn, TactGame::kMaxUnits);
        for (const SubEnemyUnit& entry : chosen.ListOfEnemyUnit)
            for (int i = 0; i < std::min(entry.defaultcount, TactGame::kMaxUnits); ++i) Add(entry);
        // Counts turns, not units, starting from the fixed members that were really created. A
        // draw that picks no entry or whose unit cannot be created still uses its turn, so the
        // loop is sure to end, and the squad may stay below the drawn size.
        for (int64_t draws = created; draws < size; ++draws) {
            const float r = FRand(random);
            float sum = 0.0f;
            for (const SubEnemyUnit& entry : chosen.ListOfEnemyUnit) {
                if (entry.probability == 0.0f) continue;
                sum += entry.probability;
                // The first entry whose running sum passes the draw wins. With probabilities 0.5
                // and 0.3, a draw of 0.6 passes over the first (0.5) and takes the second (0.8),
                // while 0.9 takes none.
                if (sum > r) {
                    Add(entry);
                    break;
                }
            }
        }
    }

private:
    void Add(const SubEnemyUnit& entry)
    {
        // The number advances only when a unit is created, so the names run without gaps: base
        // name "guard" gives guard_unit0, guard_unit1 and so on.
        const std::string name = baseName + "_unit" + std::to_string(counter);
        if (Game()->CreateUnit(-1, -1, entry.enemyunitIndex, squad.id, name)) ++counter, ++created;
    }

    TactSquad& squad;
    std::string baseName;
    int counter = 0;
    int64_t created = 0;
};

int CreateSquadByTemplate(const CArgs& args)
{
    const CSharedData* data = GSharedData();
    // The side is made before the faction and squad type are looked up, so a call that fails on
    // those can still leave a new side behind.
    CTactGameSide* side = FindOrCreateSide(args.Text(2));
    if (!data || !side || !TactGame::GetSquadMng()) return args.Fail();
    const int faction = data->faction.FindIndex(args.Text(3));
    const int type = data->squadtype.FindIndex(args.Text(4));
    if (faction < 0 || type < 0) return args.Fail();
    const std::vector<const SubSquad*> kept = NearestTemplates(*data, faction, type, args.Number(5));
    if (kept.empty()) return args.Fail();
    // One generator serves the choice of template, the size and the members, in that order;
    // changing the order changes the squad that a given random state produces.
    tvk::CRandomLcg& random = TactGame::GetRandom();
    const SubSquad& chosen = *kept[static_cast<size_t>(NRand(random, static_cast<int>(kept.size())))];
    // Created only after a template has been chosen, so a failed search leaves no empty squad. The
    // id is answered however many members could be made.
    TactSquad& squad = CreateSquad(side, args.Text(1));
    CTemplateFiller(squad, args.Text(1)).Fill(chosen, random);
    return args.Answer(squad.id);
}

// The members in the squad's own list that exist as units.
template <typename Visit>
void ForEachMember(const TactSquad& squad, Visit visit)
{
    const UnitMng* units = TactGame::GetUnitMng();
    const std::vector<int32_t> members = squad.unitIds;  // a visit may change the list
    // Each id is resolved just before its visit, so a member that an earlier visit removed from
    // the manager is skipped.
    for (const int32_t id : members)
        if (TactUnit* unit = units ? units->GetUnit(id) : nullptr) visit(*unit);
}

// A walk over the squad's list that fails without the squad.
template <typename Visit>
int WithSquad(const CArgs& args, Visit visit)
{
    TactSquad* squad = FindSquad(args.Text(1));
    return squad ? visit(*squad) : args.Fail();
}

int PlaceSquad(const CArgs& args)
{
    return WithSquad(args, [&](TactSquad& squad) {
        // An unknown area is no failure: the null pointer makes the area attempt fail for each
        // member, which is then placed at random.
        const CArea* area = FindArea(args.Text(2));
        bool all = true;
        // The placing call stands before `&& all` so that it runs for each member; the other way
        // round, the first failure would stop the rest from being tried. A squad without members
        // answers true.
        ForEachMember(squad, [&](TactUnit& unit) { all = PlaceUnitInAreaOrRandomly(unit, area) && all; });
        return args.Answer(all);
    });
}

int PlaceSquadRandom(const CArgs& args)
{
    return WithSquad(args, [&](TactSquad& squad) {
        bool all = true;
        ForEachMember(squad, [&](TactUnit& unit) { all = PlaceUnitRandomly(unit) && all; });
        return args.Answer(all);
    });
}

// The units of the whole battle whose effective squad is the squad (a
// mind-controlled unit counts for the squad it came from) and that pass
// the test.
template <typename Test>
int32_t CountInSquad(const TactSquad& squad, Test passes)
{
    int32_t count = 0;
    // Walks the manager's units rather than the squad's own list, so these counts can differ from
    // what ForEachMember visits. Slots may be empty, hence the null test.
    for (const auto& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit && unit->GetOriginalSquadId() == squad.id && passes(*unit)) ++count;
    return count;
}

template <typename Test>
int AnswerCount(const CArgs& args, Test passes)
{
    return WithSquad(args, [&](TactSquad& squad) { return args.Answer(CountInSquad(squad, passes)); });
}

// True when no unit of the squad is both placed and alive. That includes a squad with no units,
// and one whose living members have not been placed yet, so the answer tells of deaths only after
// placement.
int IsSquadDead(const CArgs& args)
{
    return WithSquad(args, [&](TactSquad& squad) {
        return args.Answer(CountInSquad(squad, [](const TactUnit& u) { return u.placed && u.IsAlive(); }) == 0);
    });
}

// Counts dead and unplaced units too; the other counts are subsets of this one.
int UnitsInSquad(const CArgs& args)
{
    return AnswerCount(args, [](const TactUnit&) { return true; });
}

// Placement is not asked for here, unlike in the count of the dead: a dead unit off the field is
// counted as inactive but not as dead.
int InactiveUnitsInSquad(const CArgs& args)
{
    return AnswerCount(args, [](const TactUnit& u) { return !u.IsAlive() || u.IsDownOrDead(); });
}

int DeadUnitsInSquad(const CArgs& args)
{
    return AnswerCount(args, [](const TactUnit& u) { return u.placed && !u.IsAlive(); });
}

int SquadSeesUnit(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(1));
    const TactUnit* unit = FindUnit(args.Text(2));
    if (!squad || !unit) return args.Fail();
    // Sight is recorded with the unit that is seen, so the question goes to its visibility manager
    // with the observer's id.
    return args.Answer(unit->GetVisMng()->IsSeenBySquad(squad->id));
}

int SquadSeesSquad(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(1));
    const TactSquad* other = FindSquad(args.Text(2));
    if (!squad || !other) return args.Fail();
    bool seen = false;
    // One seen member is enough. The walk cannot be cut short, but once `seen` is true the
    // remaining members are no longer queried.
    ForEachMember(*other, [&](TactUnit& unit) { seen = seen || unit.GetVisMng()->IsSeenBySquad(squad->id); });
    return args.Answer(seen);
}

int SideExists(const CArgs& args) { return args.Answer(FindSide(args.Text(1)) != nullptr); }

// Only the squad's side matters, so a squad without units counts as well.
int ExistsSquadWithSide(const CArgs& args)
{
    const CTactGameSide* side = FindSide(args.Text(1));
    if (!side) return args.Fail();
    const auto& squads = TactGame::GetSquadMng()->squads;
    return args.Answer(std::any_of(squads.begin(), squads.end(),
                                   [&](const auto& squad) { return squad && squad->GetSide() == side; }));
}

int CreateSide(const CArgs& args)
{
    // A side that already exists is a failure, so a script can tell a new side from an old one.
    if (!Game() || !TactGame::GetTactGameSideMng() || FindSide(args.Text(1))) return args.Fail();
    TactGame::GetTactGameSideMng()->CreateSide(args.Text(1));
    return args.Answer(true);
}

int SetSquadSide(const CArgs& args)
{
    TactSquad* squad = FindSquad(args.Text(1));
    // The side is resolved only once the squad is found, so a misspelt squad name creates no stray
    // side. The null test below then covers both cases.
    CTactGameSide* side = squad ? FindOrCreateSide(args.Text(2)) : nullptr;
    if (!side) return args.Fail();
    squad->SetSide(side, squad->IsPlayerSquad());
    return args.Answer(true);
}

int GetSquadSide(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(1));
    const CTactGameSide* side = squad ? squad->GetSide() : nullptr;
    return args.Answer(side ? side->stringId.c_str() : "");
}

// A missing second side is refused as well: answering true for a relation
// that was never set would tell the script a lie.
int SetRelationship(const CArgs& args)
{
    CTactGameSide* first = FindSide(args.Text(1));
    CTactGameSide* second = FindSide(args.Text(2));
    // kRelationEnemy is the highest value accepted; a word that reads as anything above it is
    // refused before the sides are touched.
    const int32_t relation = RelationFromName(args.Text(3));
    if (!first || !second || relation > kRelationEnemy) return args.Fail();
    CTactGameSideMng::SetRelation(first, second, relation);
    return args.Answer(true);
}

int GetRelationship(const CArgs& args)
{
    const CTactGameSide* first = FindSide(args.Text(1));
    const CTactGameSide* second = FindSide(args.Text(2));
    // A missing side gives the empty text, and so does a relation without a name; both end in the
    // row's failure value, "unknown".
    const char* name = first && second ? RelationName(CTactGameSideMng::GetRelation(first, second)) : "";
    return *name ? args.Answer(name) : args.Fail();
}

// The placed, living members of the squad's list.
template <typename Visit>
void ForEachActiveMember(const TactSquad& squad, Visit visit)
{
    // Dead members and those off the field have no say in the area questions.
    ForEachMember(squad, [&](TactUnit& unit) {
        if (unit.placed && unit.IsAlive()) visit(unit);
    });
}

// Three living members inside and a dead one outside answer true. With no active member there is
// nothing to contradict the initial true, so a wiped-out squad also counts as inside; scripts that
// care must ask is_squad_dead too.
int IsSquadInArea(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(1));
    const CArea* area = FindArea(args.Text(2));
    if (!squad || !area) return args.Fail();
    bool inside = true;
    ForEachActiveMember(*squad, [&](TactUnit& unit) { inside = inside && StandsInArea(unit, *area); });
    return args.Answer(inside);
}

int SquadUnitInArea(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(1));
    const CArea* area = FindArea(args.Text(2));
    if (!squad || !area) return args.Fail();
    const TactUnit* found = nullptr;
    ForEachActiveMember(*squad, [&](TactUnit& unit) {
        // Keeps the first match in the order of the squad's list. An empty answer means that
        // nobody is inside or that the squad or area is unknown.
        if (!found && StandsInArea(unit, *area)) found = &unit;
    });
    return args.Answer(found ? found->stringId.c_str() : "");
}

template <bool Flag>
int MarkSquad(const CArgs& args)
{
    return WithSquad(args, [&](TactSquad& squad) {
        ForEachMember(squad, [](TactUnit& unit) { unit.SetMarked(Flag); });
        return args.Answer(true);
    });
}

int EnemySide(const CArgs& args)
{
    // Here a mission is required before the side is asked for; FriendlySide needs only the battle.
    if (!Game() || !Game()->mission) return args.Fail();
    const CTactGameSide* side = Game()->GetEnemySide();
    return args.Answer(side ? side->stringId.c_str() : "");
}

int FriendlySide(const CArgs& args)
{
    const CTactGameSide* side = Game() ? Game()->GetFriendlySide() : nullptr;
    return args.Answer(side ? side->stringId.c_str() : "");
}

// The letters must cover each index a handler reads: create_squad_by_template reads its power as
// Number(5), so the fifth letter is 'n'. The failure kind should match the type the handler
// answers, since scripts get either one.
constexpr SFunction kSquadFunctions[] = {
    {"create_squad", "ss", kN, CreateEmptySquad},
    {"create_squad_by_template", "ssssn", kN, CreateSquadByTemplate},
    {"place_squad", "ss", kF, PlaceSquad},
    {"place_squad_random", "s", kF, PlaceSquadRandom},
    {"is_squad_dead", "s", kF, IsSquadDead},
    {"get_units_in_squad", "s", kN, UnitsInSquad},
    {"get_inactive_units_in_squad", "s", kN, InactiveUnitsInSquad},
    {"get_dead_units_in_squad", "s", kN, DeadUnitsInSquad},
    {"see_squad_one", "ss", kF, SquadSeesUnit},
    {"see_squad_squad", "ss", kF, SquadSeesSquad},
    {"side_exists", "s", kF, SideExists},
    {"exists_squad_with_side", "s", kF, ExistsSquadWithSide},
    {"create_side", "s", kF, CreateSide},
    {"set_squad_side", "ss", kF, SetSquadSide},
    {"get_squad_side", "s", kT, GetSquadSide},
    {"set_relationship", "sss", kF, SetRelationship},
    {"get_relationship", "ss", EFailure::kUnknownRelation, GetRelationship},
    {"is_squad_in_area", "ss", kF, IsSquadInArea},
    {"is_squad_unit_in_area", "ss", kT, SquadUnitInArea},
    {"mark_squad", "s", kF, MarkSquad<true>},
    {"unmark_squad", "s", kF, MarkSquad<false>},
    {"get_enemy_side", "", kT, EnemySide},
    {"get_friendly_side", "", kT, FriendlySide},
};

}  // namespace

std::span<const SFunction> SquadFunctions() { return kSquadFunctions; }

}  // namespace tactscript
