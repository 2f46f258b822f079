// Doors: schedules and their reservations, the doorway, what the player
// sees, the halves' hit points and the save hook.
#include <gtest/gtest.h>

#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace nodestest {
namespace {

// Fixture for the door tests: MapWorld supplies the battle and the two halves of one door, and the
// tests then drive that door through its schedule.
class Doors : public MapWorld {
protected:
    void SetUp() override
    {
        // The base goes first, since the doors are created from the map it sets up.
        MapWorld::SetUp();
        Manager().CreateDoors();
        Manager().UpdateAllVisuals();
    }
    DoorMng& Manager() { return *game->GetDoorMng(); }
    Door& TheDoor() { return *Manager().GetDoor(0); }
    // One door update at the battle's tick `tick`.
    void UpdateAt(int32_t tick)
    {
        // An update looks one tick ahead: run at tick 4 it carries out an entry scheduled for 5.
        // The tests therefore update at one less than the tick they mean.
        game->gameTick = tick;
        Manager().Update();
    }
    // A player unit far from the door, unseen by the squads, that sees it
    // when it faces it (south-east) and not when it faces away.
    TactUnit& Watcher(bool sees)
    {
        // The unit has to belong to the player's squad, or its sight would not count as the
        // player's.
        game->GetSquadMng()->playerSquadIndex = 0;
        TactUnit& unit = AddPlayerUnit(0, 7);
        unit.actSquadId = 0;
        Face(unit, sees ? kTowardsDoor : kAwayFromDoor);
        return unit;
    }
    static constexpr int32_t kTowardsDoor = 3;
    static constexpr int32_t kAwayFromDoor = 7;
    // Both halves are asked. False alone does not prove that the closed half shows, only that the
    // pair is not in the open arrangement.
    bool ShowsOpen() { return !openHalf->sceneNode->IsDisabled() && closedHalf->sceneNode->IsDisabled(); }
};

TEST_F(Doors, TheDoorLiesOnTheFieldsUnderItsClosedHalf)
{
    ASSERT_EQ(Manager().GetDoorCount(), 1);
    EXPECT_EQ(TheDoor().fields, (std::vector<Field*>{&At(3, 3), &At(3, 4)})) << "sorted along y";
    // With two fields the middle is the second one, index 2 / 2 = 1.
    EXPECT_EQ(TheDoor().GetMiddleField(), &At(3, 4));
    EXPECT_EQ(Manager().FindByName("/entrance"), 0);
    EXPECT_EQ(Manager().FindByName("/exit"), -1);
    EXPECT_EQ(Manager().FindDoorByField(&At(3, 4)), 0);
    EXPECT_EQ(Manager().FindDoorByModel(closedHalf->sceneNode), 0) << "closed: the closed half";
    // Only the half that fits the door's state leads back to the door.
    EXPECT_EQ(Manager().FindDoorByModel(openHalf->sceneNode), -1);
    EXPECT_FALSE(ShowsOpen());
    Manager().MarkDoorFields();
    EXPECT_EQ(At(3, 3).logicType, Field::kLogicDoor);
}

TEST_F(Doors, ClosedIntervalsReserveTheFieldsUntilTheDoorOpens)
{
    Door& door = TheDoor();
    // The three entries give a closed stretch from 100, a locked one from 150 and an opening at
    // 300. An entry holds until the next one starts.
    door.ScheduleState(Door::kClosed, 100, -1);
    door.ScheduleState(Door::kLocked, 150, 3);
    door.ScheduleState(Door::kOpen, 300, 3);
    const struct {
        TTick tick;
        int kind;
        bool reserved;
    } before[] = {{99, 2, false}, {100, 2, true}, {299, 2, true}, {149, 3, false}, {150, 3, true}, {299, 3, true}};
    // Kind 2 covers closed and locked alike, from 100 up to 299, while kind 3 marks the locked
    // part from 150. The tick of the opening is no longer part of either.
    for (const auto& c : before) EXPECT_EQ(At(3, 3).HasReservationOfKindAt(c.tick, c.kind), c.reserved) << c.tick;
    // Shape 0 anchored on (3, 4) covers both door fields, so it meets the door while the fields
    // are reserved.
    EXPECT_EQ(Manager().DoorAtShape(0, &At(3, 4), 200), 0);
    EXPECT_EQ(Manager().DoorAtShape(0, &At(3, 4), 50), -1);
    EXPECT_EQ(door.GetStateAt(99), Door::kOpen) << "before the first entry";
    EXPECT_EQ(door.GetStateAt(200), Door::kLocked);
    // At tick 200 the locked entry of 150 is in effect, so only the closing before it is dropped.
    // The entry in effect has to stay, or the door would read as open.
    door.PruneStates(200);
    ASSERT_EQ(door.stateList.size(), 2u);
    EXPECT_EQ(door.stateList.front().state, Door::kLocked);
    EXPECT_FALSE(At(3, 3).HasReservationOfKindAt(120, 2)) << "the closing's reservation is released";
    EXPECT_TRUE(At(3, 3).HasReservationOfKindAt(200, 3));
    door.RemoveReservations();
    EXPECT_FALSE(At(3, 3).HasReservationOfKindAt(200, 3));
}

TEST_F(Doors, AUnitInTheDoorwayKeepsTheDoorOpenForGood)
{
    Door& door = TheDoor();
    door.state = Door::kOpen;
    // SetStateNow writes the door's present state into the schedule at the given tick, so the
    // state must be set first.
    door.SetStateNow(0);
    door.ScheduleState(Door::kClosed, 1, -1);
    AddPlayerUnit(3, 3);
    // The closing of tick 1 falls due here and finds the doorway taken.
    UpdateAt(0);
    EXPECT_EQ(door.state, Door::kOpen);
    // The closing is struck from the schedule, not put off, so the door does not shut once the
    // unit has left.
    ASSERT_EQ(door.stateList.size(), 1u);
    EXPECT_EQ(door.stateList.front().state, Door::kOpen);
    EXPECT_FALSE(At(3, 3).HasReservationOfKindAt(5, 2)) << "the reservations follow the new schedule";
    UpdateAt(1);
    EXPECT_EQ(door.state, Door::kOpen);
}

TEST_F(Doors, APredictionStartsTheSchedulesAfreshFromTheDoorsPresentState)
{
    // The player's squad planned an opening at tick 5 and then took the
    // order back: predicting the squad again leaves no opening behind, and
    // the closed door keeps its fields reserved, closed since it closed.
    Door& door = TheDoor();
    game->gameTick = 2;
    door.SetStateNow(0);
    door.ApplyReservations();
    // The opening at 5 and the closing at 9 stand for the order that was taken back. Both lie
    // ahead of the present tick 2.
    door.ScheduleState(Door::kOpen, 5, 0);
    door.ScheduleState(Door::kClosed, 9, 0);
    // Predicting the squad cuts the schedule back to the entry in effect and makes the
    // reservations match it.
    game->GetUnitMng()->RepredictPlayerUnits();
    ASSERT_EQ(door.stateList.size(), 1u);
    EXPECT_EQ(door.stateList.front().state, Door::kClosed);
    EXPECT_EQ(door.stateList.front().tick, 0u) << "the closing in effect keeps its tick";
    // Tick 6 is the telling one: it lies between the planned opening and closing, where the fields
    // would be free had the old entries stayed.
    for (const TTick tick : {TTick{2}, TTick{6}, TTick{50}})
        EXPECT_EQ(Manager().DoorAtShape(0, &At(3, 4), tick), 0) << "reserved once at tick " << tick;
    // One removal must free the fields. Had the prediction reserved them a second time, one
    // reservation would be left over here.
    door.RemoveReservations();
    EXPECT_EQ(Manager().DoorAtShape(0, &At(3, 4), 6), -1) << "no reservation left twice";
    door.ApplyReservations();
    // The run goes past both cancelled ticks, 5 and 9, so a leftover entry would have moved the
    // door.
    for (int32_t tick = 2; tick <= 12; ++tick) UpdateAt(tick);
    EXPECT_EQ(door.state, Door::kClosed) << "the cancelled order moved the door";
}

// The rebuild after a load predicts the squad again at the load's tick:
// the entry in effect still reads from the tick it took effect at, as in
// the battle saved; a change of state starts a new entry at the present.
TEST_F(Doors, TheEntryInEffectKeepsItsTickWhenTheSchedulesStartOver)
{
    Door& door = TheDoor();
    door.state = Door::kClosed;
    door.SetStateNow(20);
    door.ApplyReservations();
    // The present is far from the entry's tick, so a schedule restarted at the current tick would
    // show as 100 instead of 20.
    game->gameTick = 100;
    game->GetUnitMng()->RepredictPlayerUnits();
    ASSERT_EQ(door.stateList.size(), 1u);
    EXPECT_EQ(door.stateList.front().state, Door::kClosed);
    EXPECT_EQ(door.stateList.front().tick, 20u) << "closed since tick 20, not since the prediction";
    EXPECT_EQ(Manager().DoorAtShape(0, &At(3, 4), 100), 0) << "reserved once, as before";
    // SetState replaces the schedule with one entry at the present tick, in contrast to the
    // prediction above, which keeps the tick of an unchanged state.
    door.SetState(Door::kOpen);
    ASSERT_EQ(door.stateList.size(), 1u);
    EXPECT_EQ(door.stateList.front().tick, 100u) << "opened now";
}

TEST_F(Doors, AnUnseenChangeShowsAtTheDoorsPhaseOnceSeen)
{
    TactUnit& watcher = Watcher(false);
    Door& door = TheDoor();
    door.ScheduleState(Door::kOpen, 5, -1);
    // The door opens for the battle, but what the player sees is kept apart in
    // stateLastSeenByPlayer, and the halves follow that one.
    UpdateAt(4);
    EXPECT_EQ(door.state, Door::kOpen);
    EXPECT_EQ(door.stateLastSeenByPlayer, Door::kClosed) << "nobody saw it";
    EXPECT_FALSE(ShowsOpen());
    Face(watcher, kTowardsDoor);
    // The watcher now faces the door, but a door that is not changing is checked for sight only at
    // its own phase, once in 60 ticks.
    UpdateAt(10);
    EXPECT_EQ(door.stateLastSeenByPlayer, Door::kClosed) << "not the door's phase";
    UpdateAt(59);  // the next tick, 60, is phase 0
    EXPECT_EQ(door.stateLastSeenByPlayer, Door::kOpen);
    EXPECT_TRUE(ShowsOpen());
    door.ScheduleState(Door::kClosed, 70, -1);
    // Tick 70 is not the door's phase either. The change shows because the watcher has the door in
    // sight while it happens.
    UpdateAt(69);
    EXPECT_EQ(door.stateLastSeenByPlayer, Door::kClosed) << "a change while seen shows at once";
}

TEST_F(Doors, AChangeByAUnitThePlayerKnowsIsSeenAtOnce)
{
    // The watcher faces away, so the door itself is out of sight and only the opener can give the
    // change away.
    Watcher(false);
    TactUnit& opener = AddPlayerUnit(7, 7);
    SetSeenBySquad(opener, -1, true);
    TheDoor().SetStateNow(0);
    // The entry names the unit that opens the door; with -1, as in the test before, the same
    // change would go unnoticed.
    TheDoor().ScheduleState(Door::kOpen, 5, opener.id);
    UpdateAt(4);
    EXPECT_EQ(TheDoor().stateLastSeenByPlayer, Door::kOpen);
    EXPECT_TRUE(ShowsOpen());
    // The tick noted is that of the battle, 4, not the 5 of the entry carried out.
    EXPECT_EQ(TheDoor().lastSeenByPlayer, 4);
}

TEST_F(Doors, PhasesSpreadOverSixtyTicks)
{
    EXPECT_EQ(TheDoor().updateVisibilityTick, 0);
    // Sixty ticks shared by three doors puts them 20 apart, at 0, 20 and 40, so their sight checks
    // do not fall on the same tick.
    Manager().doors.resize(3);
    Manager().SpreadUpdatePhases();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Manager().GetDoor(i)->updateVisibilityTick, 20 * i);
}

TEST_F(Doors, TheHalvesKeepEqualHitPoints)
{
    // Both halves take the lower of their two values, so the door is equally strong whichever half
    // is showing.
    EXPECT_EQ(openHalf->hp, 25) << "40 and 25";
    EXPECT_EQ(closedHalf->hp, 25);
    EXPECT_EQ(TheDoor().state, Door::kClosed);
}

TEST_F(Doors, DestroyDestroysBothHalves)
{
    // The hit points are made unequal again, so Destroy has to bring down both halves whatever
    // each has left.
    openHalf->hp = 40;
    closedHalf->hp = 25;  // the closed half weaker than the open one
    TheDoor().Destroy();
    EXPECT_TRUE(openHalf->isDestroyedNow);
    EXPECT_TRUE(closedHalf->isDestroyedNow);
    EXPECT_EQ(TheDoor().state, Door::kDestroyed);
    // A destroyed door blocks nobody, so its fields are given back.
    EXPECT_FALSE(At(3, 3).HasReservationOfKindAt(10, 2));
    EXPECT_FALSE(openHalf->sceneNode->IsDisabled());
}

TEST_F(Doors, LoadedFieldIdsOutsideTheGridLeaveNoField)
{
    // Before saving, the field pointers are turned into ids, since pointers mean nothing in a
    // saved battle.
    TheDoor().OnBeforeSave(2);
    EXPECT_EQ(TheDoor().doorFieldsIds, (std::vector<SFieldId>{{3, 3, 0}, {3, 4, 0}}));
    TheDoor().doorFieldsIds.push_back({99, 3, 0});
    // With the name emptied, finding the door by name below shows that the manager bound it to its
    // door object again.
    TheDoor().name.clear();
    TheDoor().SetStateNow(0);
    // The door's own hook turns the ids back into fields and runs before the manager's.
    TheDoor().OnAfterLoad(2);
    Manager().OnAfterLoad(2);
    // The id outside the grid keeps its place as a null entry, so code that walks the fields has
    // to expect null.
    EXPECT_EQ(TheDoor().fields, (std::vector<Field*>{&At(3, 3), &At(3, 4), nullptr}));
    EXPECT_TRUE(TheDoor().doorFieldsIds.empty());
    EXPECT_TRUE(At(3, 4).HasReservationOfKindAt(10, 2));
    EXPECT_EQ(Manager().FindByName("/entrance"), 0);
    // Releasing the reservations and asking for units in the doorway both have to step over the
    // null entry.
    TheDoor().RemoveReservations();
    EXPECT_FALSE(TheDoor().IsOccupied(-1));
}

TEST_F(Doors, TheDoorManagerSavedLoadedAndSavedAgainGivesTheSameText)
{
    TheDoor().SetStateNow(0);
    // The schedule holds three stretches, closed from 0, open from 40 and locked from 90, which
    // the checks after the load look at one by one.
    TheDoor().ScheduleState(Door::kOpen, 40, 3);
    TheDoor().ScheduleState(Door::kLocked, 90, 4);
    TheDoor().lastSeenByPlayer = 12;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(Manager(), text, 2), 0);
    EXPECT_TRUE(TheDoor().doorFieldsIds.empty()) << "the ids are emptied after saving";
    EXPECT_NE(text.find("    Door RECORD\r\n      id INT 0\r\n      state INT 2\r\n"), std::string::npos);
    // Eight columns of indent are written as spaces, but ten as a tab and two spaces, so the
    // expected text mixes both.
    EXPECT_NE(text.find("      doorFieldsIds ARRAY 2\r\n        SFieldId RECORD\r\n\t  x INT 3\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("      stateList ARRAY 3\r\n        State RECORD\r\n\t  state INT 2\r\n"), std::string::npos);

    // The old reservations go first, so that those found after the load can only come from the
    // loaded schedule.
    TheDoor().RemoveReservations();
    // The grid itself is not loaded again, so the same field pointers must come back.
    const std::vector<Field*> fields = TheDoor().fields;
    ASSERT_EQ(db::LoadRecordText(Manager(), text, 2), 0);
    EXPECT_EQ(TheDoor().fields, fields) << "the field links come back from the ids";
    EXPECT_TRUE(TheDoor().doorFieldsIds.empty());
    EXPECT_EQ(Manager().FindByName("/entrance"), 0) << "bound to its door object again";
    EXPECT_EQ(TheDoor().node, Manager().GetDoor(0)->node);
    EXPECT_TRUE(At(3, 4).HasReservationOfKindAt(10, 2)) << "closed until tick 40";
    EXPECT_FALSE(At(3, 4).HasReservationOfKindAt(50, 2));
    // No entry follows the lock, so its reservation has no end.
    EXPECT_TRUE(At(3, 4).HasReservationOfKindAt(200, 3)) << "locked from 90 on";
    std::string again;
    ASSERT_EQ(db::SaveRecordText(Manager(), again, 2), 0);
    // Equal texts show that the load lost or changed nothing that a save writes.
    EXPECT_EQ(again, text);
    TheDoor().RemoveReservations();
}

TEST_F(Doors, LoadedDoorsBeyondTheDoorObjectsStayUnbound)
{
    // The entry gives a state only, leaving out unit and tick, to show which values fill the gaps.
    const std::string state = "State RECORD\nstate INT 3\nEND_OF_State\n";
    const std::string door = "Door RECORD\nstateList ARRAY 1\n" + state + "END_OF_stateList\nEND_OF_Door\n";
    // The text holds three doors, while the map has one door object to bind them to.
    const std::string text = "DoorMng RECORD\nDoors ARRAY 3\n" + door + door + door + "END_OF_Doors\nEND_OF_DoorMng\n";
    TheDoor().RemoveReservations();
    ASSERT_EQ(db::LoadRecordText(Manager(), text, 2), 0);
    ASSERT_EQ(Manager().GetDoorCount(), 3);
    EXPECT_NE(Manager().GetDoor(0)->node, nullptr);
    EXPECT_EQ(Manager().GetDoor(1)->node, nullptr) << "one door object: the surplus doors keep none";
    EXPECT_EQ(Manager().GetDoor(2)->name, "");
    const Door::State& entry = Manager().GetDoor(0)->stateList.front();
    EXPECT_EQ(entry.state, Door::kLocked);
    EXPECT_EQ(entry.tactUnitId, -1) << "an entry without unit and tick";
    // The cast makes the missing tick readable as -1.
    EXPECT_EQ(static_cast<int32_t>(entry.tick), -1);
    EXPECT_EQ(Manager().GetDoor(0)->id, -1) << "a door without fields keeps its constructor's values";
    EXPECT_TRUE(Manager().GetDoor(0)->fields.empty());

    // The second door gives its id as FLT, where a save writes INT, so reading stops there with an
    // error.
    const std::string broken = "DoorMng RECORD\nDoors ARRAY 2\n" + door + "Door RECORD\nid FLT 1\nEND_OF_Door\n";
    EXPECT_EQ(db::LoadRecordText(Manager(), broken, 2), -6);
    // The load does not roll back: the three doors of the previous load are gone, and the one read
    // before the error remains.
    EXPECT_EQ(Manager().GetDoorCount(), 1) << "the doors before the failing one stay";
}

}  // namespace
}  // namespace nodestest
