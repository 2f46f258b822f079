// Sides with their relations, squads with their members and the player's
// seven slots, on the test battle (which starts with the homing missiles'
// squad 0 and the player's squad 1).
#include <algorithm>
#include <string>
#include <vector>

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/SelectionMarker.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/Relation.h"

namespace battletest {
namespace {

// The managers are fetched through TactGame's static getters on each call, so the helpers hold no
// state of their own between the steps of a test.
class SidesSquads : public Battle {
protected:
    CTactGameSideMng& Sides() { return *TactGame::GetTactGameSideMng(); }
    SquadMng& Squads() { return *TactGame::GetSquadMng(); }
    CTactGameSide* Side(EDefaultSide side) { return Sides().GetSide(CTactGameSideMng::GetDefaultSideId(side)); }
    // A unit outside every squad, without a slot.
    TactUnit& AddLooseUnit()
    {
        TactUnit& unit = AddPlayerUnit();
        // AddPlayerUnit makes the unit a member of the player's squad, which uses up one of its
        // slots. Leaving at once frees the slot, so a test can make more units than the squad has
        // room for.
        LeavePlayerSquad(unit);
        return unit;
    }
};

TEST_F(SidesSquads, RelationsOfDefaultAndScriptSides)
{
    CTactGameSide& script = Sides().CreateSide("script");
    CTactGameSide* missiles = Side(kSideHomingMissiles);
    struct Case {
        const char* what;
        const CTactGameSide* from;
        const CTactGameSide* to;
        int32_t relation;
    };
    // The missiles are friends with the default sides only: a side created later starts as an
    // enemy of every side but itself, the missiles included. A null side on either end gives
    // unknown, not enemy.
    const Case cases[] = {
        {"a new side towards an old one", &script, Side(kSideRebels), kRelationEnemy},
        {"an old side towards a new one", Side(kSidePlayer), &script, kRelationEnemy},
        {"a new side towards itself", &script, &script, kRelationFriend},
        {"two default sides", Side(kSidePlayer), Side(kSideBeasts), kRelationEnemy},
        {"missiles towards a default side", missiles, Side(kSideRobots), kRelationFriend},
        {"a default side towards the missiles", Side(kSideSpec4), missiles, kRelationFriend},
        {"missiles towards themselves", missiles, missiles, kRelationFriend},
        {"missiles towards a later side", missiles, &script, kRelationEnemy},
        {"a later side towards the missiles", &script, missiles, kRelationEnemy},
        {"no first side", nullptr, missiles, kRelationUnknown},
        {"no second side", missiles, nullptr, kRelationUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(CTactGameSideMng::GetRelation(c.from, c.to), c.relation) << c.what;
    // Ids go on from the default sides, so the first created side gets the id just past the last
    // of them.
    EXPECT_EQ(script.id, kDefaultSideCount);
    // 99 and -1 belong to no side, and a lookup by id answers unknown for them as the lookup by
    // pointer does for null.
    EXPECT_EQ(Sides().GetRelationById(script.id, 99), kRelationUnknown);
    EXPECT_EQ(Sides().GetRelationById(-1, 0), kRelationUnknown);
    // The static SetRelation writes both directions, so the two lookups by id below agree. Id 0 is
    // the player's side.
    CTactGameSideMng::SetRelation(&script, Side(kSidePlayer), kRelationNeutral);
    EXPECT_EQ(Sides().GetRelationById(script.id, 0), kRelationNeutral);
    EXPECT_EQ(Sides().GetRelationById(0, script.id), kRelationNeutral) << "both ways";
    // The member SetRelation changes only the caller's own view: nature still has the enemy
    // relation it got when the script side was created.
    script.SetRelation(Side(kSideNature), kRelationFriend);
    EXPECT_EQ(Side(kSideNature)->GetRelation(&script), kRelationEnemy) << "one way only";
}

TEST_F(SidesSquads, NamesOfRelationsSidesAndGameSides)
{
    // Case is ignored, but the whole word must match: "ENEMY" gives 2, while "enemy " with its
    // trailing space gives 3, the code for whatever is not recognised.
    const std::pair<const char*, int32_t> names[] = {
        {"friend", 0}, {"Neutral", 1}, {"ENEMY", 2}, {"unknown", 3}, {"", 3}, {"ally", 3}, {"enemy ", 3},
    };
    for (const auto& [name, code] : names) EXPECT_EQ(RelationFromName(name), code) << name;
    EXPECT_STREQ(RelationName(2), "enemy");
    EXPECT_STREQ(RelationName(4), "");
    EXPECT_STREQ(RelationName(-1), "");

    // Only the codes 2 to 7 have a side. The neighbours on both ends, 0, 1, 8 and 9, give -1 like
    // a negative code.
    const std::pair<int32_t, const char*> gameSides[] = {
        {2, "veskarans"}, {3, "rebels"}, {4, "expedition"}, {5, "beasts"}, {6, "nature"}, {7, "robots"},
    };
    for (const auto& [code, name] : gameSides)
        EXPECT_EQ(CTactGameSideMng::GetSideForGameSide(code), Sides().FindSide(name)->id) << code;
    for (const int32_t code : {0, 1, 8, 9, -1}) EXPECT_EQ(CTactGameSideMng::GetSideForGameSide(code), -1) << code;

    // A second side of the same name is created as an object of its own, but the name goes on
    // leading to the older one.
    const CTactGameSide& again = Sides().CreateSide("rebels");
    EXPECT_EQ(Sides().FindSide("rebels"), Side(kSideRebels)) << "the older side keeps the name";
    EXPECT_NE(&again, Side(kSideRebels));
    EXPECT_EQ(Sides().FindSide("Rebels"), nullptr) << "names are exact";
}

TEST_F(SidesSquads, TheBattleStartsWithTheMissilesAndThePlayersSquads)
{
    const TactSquad* missiles = Squads().GetSquad(Squads().homingMissilesSquadIndex);
    ASSERT_NE(missiles, nullptr);
    EXPECT_EQ(missiles->stringId, "homing_missiles");
    EXPECT_TRUE(missiles->aiControlled);
    EXPECT_NE(missiles->AI, nullptr);
    EXPECT_EQ(missiles->GetSide(), Side(kSideHomingMissiles));
    const TactSquad* player = Squads().GetPlayerSquad();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->stringId, "player");
    EXPECT_FALSE(player->aiControlled);
    EXPECT_NE(player->AI, nullptr) << "the player's squad has an AI too";
    EXPECT_EQ(player->GetSide(), Side(kSidePlayer));

    // Both squads own an AI, so having one does not decide who thinks. Step initializes the AI of
    // the squad whose aiControlled flag is set and leaves the other untouched.
    Squads().Step();
    EXPECT_TRUE(missiles->AI->initialized);
    EXPECT_FALSE(player->AI->initialized) << "only computer squads think";
}

TEST_F(SidesSquads, SquadNames)
{
    // The generated name is built from the squad's id. The manager keeps squads by unique_ptr, so
    // this reference and the next two stay valid while the list grows.
    const TactSquad& named = Squads().CreateSquad(Side(kSideRobots), false, "");
    EXPECT_EQ(named.id, 2);
    EXPECT_EQ(named.stringId, "squad 2");
    const TactSquad& first = Squads().CreateSquad(Side(kSideRobots), false, "guards");
    const TactSquad& second = Squads().CreateSquad(Side(kSideRebels), false, "guards");
    EXPECT_EQ(Squads().FindSquad("guards"), &first) << "the first of two squads of one name";
    EXPECT_EQ(Squads().FindSquadIndex("guards"), first.id);
    // The second squad of a shared name cannot be reached by that name, only by its id, which is
    // also its index in the list.
    EXPECT_EQ(Squads().GetSquad(second.id), &second);
    EXPECT_EQ(Squads().FindSquadIndex("nobody"), -1);
    EXPECT_EQ(Squads().GetSquad(-1), nullptr);
    EXPECT_EQ(Squads().GetSquad(Squads().GetSquadCount()), nullptr);
}

TEST_F(SidesSquads, PlayerSlotsAndMembers)
{
    TactSquad& player = *Squads().GetPlayerSquad();
    TactSquad& guards = Squads().CreateSquad(Side(kSideRobots), false, "guards");
    std::vector<TactUnit*> units;
    for (int i = 0; i < 8; ++i) units.push_back(&AddLooseUnit());
    // With -1 as the wanted slot the squad picks one itself. Seven units fill slots 0 to 6 and the
    // eighth is left over for the refused move.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(player.AddUnit(units[static_cast<size_t>(i)]->id, -1)) << i;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(units[static_cast<size_t>(i)]->slot, i) << "the lowest free slot";

    TactUnit& eighth = *units[7];
    ASSERT_TRUE(guards.AddUnit(eighth.id, -1));
    EXPECT_EQ(eighth.slot, -1) << "no slot outside the player's squad";
    // A refused move must leave nothing half done: the unit is still listed once in its old squad,
    // and the player's squad has not grown.
    EXPECT_FALSE(Squads().MoveUnitToSquad(&eighth, &player, -1)) << "the player's seven slots are taken";
    EXPECT_EQ(eighth.actSquadId, guards.id) << "back in its squad";
    EXPECT_EQ(guards.unitIds, std::vector<int32_t>{eighth.id});
    EXPECT_EQ(player.unitIds.size(), 7u);

    TactUnit& second = *units[1];
    const PlanDisplay* display = second.GetPlanDisplay();
    const SelectionMarker* marker = second.GetSelectionMarker();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(marker, nullptr);
    // Adding a member again succeeds without changing anything. The wanted slot 5 is ignored, the
    // id is not listed twice, and the same display and marker objects remain, which the pointers
    // taken above prove.
    EXPECT_TRUE(player.AddUnit(second.id, 5)) << "a member added again";
    EXPECT_EQ(second.slot, 1) << "keeps its slot";
    EXPECT_EQ(std::count(player.unitIds.begin(), player.unitIds.end(), second.id), 1);
    EXPECT_EQ(second.GetPlanDisplay(), display) << "its displays stay";
    EXPECT_EQ(second.GetSelectionMarker(), marker);

    // A task is set first so that the move has something to clear.
    second.GetAI()->squadTask.Set(kUnitFlee);
    EXPECT_TRUE(Squads().MoveUnitToSquad(&second, &guards, -1));
    EXPECT_EQ(second.GetAI()->squadTask.type, kUnitNone) << "a unit changing squads forgets its tasks";
    EXPECT_TRUE(second.GetAI()->squadTask.finished);
    EXPECT_EQ(second.slot, -1);
    EXPECT_EQ(second.actSquadId, guards.id);
    EXPECT_EQ(guards.unitIds, (std::vector<int32_t>{eighth.id, second.id}));
    // The leaving unit held slot 1, so the newcomer gets slot 1, yet its id goes to the end of
    // unitIds. The order of the list is therefore not the order of the slots.
    EXPECT_TRUE(Squads().MoveUnitToSquad(&eighth, &player, -1)) << "slot 1 is free again";
    EXPECT_EQ(eighth.slot, 1);
    EXPECT_EQ(player.unitIds.back(), eighth.id);
    EXPECT_NE(eighth.GetPlanDisplay(), nullptr) << "a new member of the player's squad gets its displays";
    EXPECT_NE(eighth.GetSelectionMarker(), nullptr);
    EXPECT_EQ(second.GetPlanDisplay(), nullptr) << "a unit leaving the player's squad loses them";
    EXPECT_EQ(second.GetSelectionMarker(), nullptr);

    EXPECT_FALSE(player.AddUnit(99, -1)) << "no such unit";
    EXPECT_FALSE(Squads().MoveUnitToSquad(nullptr, &player, -1));
    EXPECT_FALSE(Squads().MoveUnitToSquad(&second, nullptr, -1));
    EXPECT_TRUE(Squads().MoveUnitToSquad(&second, &guards, -1)) << "already there";
    // Removing a unit from a squad it is not in must not touch its actSquadId, or it would stay in
    // the guards' list while belonging to no squad.
    player.RemoveUnit(second.id);
    EXPECT_EQ(second.actSquadId, guards.id) << "not a member of the player's squad";
}

TEST_F(SidesSquads, AMemberMovesItsReservationsWithItsSquad)
{
    TactUnit& unit = AddPlayerUnit();
    // The kinds of the unit's claims on its field: 0 as a member of the
    // player's squad, 1 as any other unit.
    const auto claimKinds = [&] {
        std::vector<int> kinds;
        const Field* cell = game->GetFieldMng()->GetField(unit.GetFieldId());
        // A missing field or a field without reservations gives an empty list, so the comparisons
        // below fail cleanly. Claims of other owners on the same field are passed over.
        if (const FieldReservations* claims = cell ? cell->Reservations() : nullptr)
            for (const SReservation& claim : claims->Entries())
                if (claim.Owner() == unit.id) kinds.push_back(claim.Kind());
        return kinds;
    };
    ASSERT_EQ(claimKinds(), std::vector<int>{0});
    TactSquad& guards = Squads().CreateSquad(Side(kSideRobots), false, "guards");
    ASSERT_TRUE(Squads().MoveUnitToSquad(&unit, &guards, 3));
    // Exactly one claim may remain. Had the old one not been released, the list would hold both
    // kinds.
    EXPECT_EQ(claimKinds(), std::vector<int>{1}) << "released and made again as another unit's";
    EXPECT_EQ(unit.slot, -1) << "a computer squad gives no slot";
}

TEST_F(SidesSquads, ALoadedSquadListIsRepaired)
{
    TactUnit& unit = AddLooseUnit();
    TactSquad& guards = Squads().CreateSquad(Side(kSideRobots), false, "guards");
    ASSERT_TRUE(guards.AddUnit(unit.id, -1));
    // After PrepareSave a squad's sideId holds the id of its side, and PostLoad finds the side
    // again from that id.
    for (const std::unique_ptr<TactSquad>& squad : Squads().squads) squad->PrepareSave();
    EXPECT_EQ(guards.sideId, Side(kSideRobots)->id);

    // Each value is wrong in its own way: no side 77, no units 5000 and -3, an id that differs
    // from the squad's place 2, two indexes outside the list, an empty entry and a side whose id
    // differs from its place 3.
    guards.sideId = 77;
    guards.unitIds = {5000, unit.id, -3};
    guards.id = 12;
    Squads().playerSquadIndex = 40;
    Squads().homingMissilesSquadIndex = -7;
    Squads().squads.push_back(nullptr);
    Sides().sides[3]->id = 9;
    // The name indexes are rebuilt while the ids are wrong, so the lookups by name below also show
    // that they work once PostLoad has corrected the ids.
    Sides().RebuildNameIndex();
    Squads().RebuildNameIndex();
    // Ids are set back to the position in the list, 9 to 3 and 12 to 2. References that lead
    // nowhere become -1 or are dropped, and the one real member stays.
    Squads().PostLoad(Sides());
    EXPECT_EQ(Sides().sides[3]->id, 3);
    EXPECT_EQ(Sides().FindSide("veskarans"), Sides().sides[3].get());
    EXPECT_EQ(guards.id, 2);
    EXPECT_EQ(Squads().FindSquad("guards"), &guards);
    EXPECT_EQ(guards.sideId, -1);
    EXPECT_EQ(guards.GetSide(), nullptr);
    EXPECT_EQ(guards.unitIds, std::vector<int32_t>{unit.id});
    EXPECT_EQ(Squads().playerSquadIndex, -1);
    EXPECT_EQ(Squads().homingMissilesSquadIndex, -1);
    EXPECT_EQ(Squads().GetPlayerSquad(), nullptr);
    // A step has to get through a list with a squad that has no side and with no player's squad
    // set; reaching the end is the check.
    Squads().Step();
}

}  // namespace
}  // namespace battletest
