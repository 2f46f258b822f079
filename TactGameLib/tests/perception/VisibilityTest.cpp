// Seen tables and the detection rule through real units of a 40 x 2 test
// battle: a player unit watching an enemy of the beasts along row 1.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace battletest {
namespace {

// A player unit looks along row 1 at a hostile unit, and the tests evaluate that pair at chosen
// ticks and read the answer from the tables the watched unit keeps. Fields are 50 units apart, so
// the column gives the distance, and with a day range of 10 and all modifiers at 1 the detection
// value is 1000 / distance: 2 at column 10, 0.667 at column 30. Units are placed first, then Start
// sizes and fills the tables, then SeesAt sets the tick and evaluates.
constexpr int32_t kVisibilitySeeing = 1;
constexpr int32_t kFacingEast = 2;
constexpr int32_t kFacingWest = 6;

// A player unit on row 1 of a 40 x 3 grid, watching along the row.
class Visibility : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        for (Race& race : data->race.list) {
            SubDetection seeing;
            seeing.visibilitytypeIndex = 1;
            seeing.shiningmod = seeing.deadbodyshiningmod = 1.0f;
            seeing.activeDetection = std::make_shared<Activedetection>();
            seeing.activeDetection->rangemod = seeing.activeDetection->anglemod = 1.0f;
            // The copy shares the active detection with seeing. The reset below drops only the
            // copy's pointer, so the first entry keeps its own.
            SubDetection hearing = seeing;
            hearing.visibilitytypeIndex = 2;
            hearing.activeDetection.reset();
            race.ListOfDetection = {seeing, hearing};
        }
        data->visibilitytype.list[1].rangeday = 10.0f;
        LooseDetectionTreshold = 0.5f;
        SizeDowngraderInDetection = 0.0f;
        detectionInertia = 10.0f;
        pauseBetweenTwoEnemySpottingMessages = 10.0f;
        minLengthForRapidDetection = 4.0f;
        NewLongBattle();
    }

    // The units shine 0.1 by their race, and a grenade's shot makes its
    // thrower shine by the sight's detection group 0.
    void LetTheGrenadesShotShine()
    {
        // Call this before Start, which builds the units' entries from their race. At 1,500 units
        // the value falls to 0.667 x 0.1 = 0.067, far too low to be seen; with the shot's 5 it
        // exceeds 3. The 10 is in tenths of a second, which makes 20 ticks at 20 ticks a second.
        for (Race& race : data->race.list) race.ListOfDetection[0].shiningmod = 0.1f;
        data->visibilitytype.list[1].ListOfDetectionGroup = {SubDetectionGroup{0, 5.0f, 10}};
        SubWAM& mode = data->itemTemplate.list[itemtest::kGrenade].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
        mode.detectionGroupIndex = 0;
    }

    // A new battle on a longer battlefield than the shared test battle's.
    void NewLongBattle()
    {
        // The squad dies with the old battle, and Enemy creates a new one only while this pointer
        // is null. Without the reset it would add units to a squad that is gone.
        beasts = nullptr;
        game.reset();
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->UnSuspend();
        maptest::BuildFlat(*game->GetFieldMng(), 40, 3);
        game->GetShapeMng()->ComputePassWords();
        game->GetUnitMng()->SetClock(&clock);
        game->baseTickRate = 20.0f;
        game->gameTick = 100;
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        CTactGameSideMng::SetRelation(sides.GetSide(kSidePlayer), sides.GetSide(kSideBeasts), 2);
        CTactGameSideMng::SetRelation(sides.GetSide(kSideBeasts), sides.GetSide(kSidePlayer), 2);
    }

    // A player unit on column `x` facing east.
    TactUnit& Observer(int x)
    {
        TactUnit& unit = AddPlayerUnit(x, 1);
        Face(unit, kFacingEast);
        return unit;
    }

    // A placed unit of a beasts' squad on column `x`.
    TactUnit& Enemy(int x, int subRace = 0)
    {
        if (!beasts)
            beasts =
                &game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideBeasts), false, "beasts");
        TactUnit& unit = AddUnit(subRace);
        beasts->AddUnit(unit.id, -1);
        unit.Place(SFieldId{x, 1, 0}, 0, false, false);
        WaitEndlessly(unit);
        Face(unit, kFacingWest);
        return unit;
    }

    // The tables sized and every unit's data rebuilt, as a battle starts.
    void Start()
    {
        // Call it after the last unit is in its squad, because the seen tables have one entry per
        // squad.
        game->GetVisibilityMng()->ResetAll();
        game->GetVisibilityMng()->RebuildAll();
    }

    // One evaluation of `observer` for `target`, with inertia, at `tick`.
    bool SeesAt(TactUnit& target, const TactUnit& observer, int32_t tick)
    {
        // The tick is set first because inertia, flashes and last-seen ticks are measured against
        // it, and it stays set for the calls that follow. The target holds the tables, so the
        // question is put to it with the observer's id.
        game->gameTick = tick;
        target.GetVisMng()->UpdateObserver(&observer, true);
        return target.GetVisMng()->IsSeenByUnitInType(observer.id, kVisibilitySeeing);
    }

    TactSquad* beasts = nullptr;
};

TEST_F(Visibility, DetectionValueAgainstTheThresholds)
{
    struct Case {
        const char* what;
        int enemyColumn;
        int32_t facing;
        bool night;
        bool alreadySeen;
        float looseThreshold;
        bool seen;
    };
    // A first sighting needs more than 0.667, and 1 is enough. An observer that already sees the
    // unit keeps it down to the loose threshold, so 0.667 holds at 0.666 and fails at 0.7. By
    // night the range of 5 halves the values: 500 / 500 = 1 and 500 / 1,500 = 0.333, which is
    // below even the loose 0.5.
    const Case cases[] = {
        {"2 at 500 units", 10, kFacingEast, false, false, 0.5f, true},
        {"0.667 at 1,500 units, not yet seen", 30, kFacingEast, false, false, 0.5f, false},
        {"0.667 kept by an observer that saw it", 30, kFacingEast, false, true, 0.666f, true},
        {"0.667 lost below a threshold of 0.7", 30, kFacingEast, false, true, 0.7f, false},
        {"range by night (5): 1 at 500", 10, kFacingEast, true, false, 0.5f, true},
        {"range by night (5): 0.333 at 1,500", 30, kFacingEast, true, true, 0.5f, false},
        {"outside the field of view, even close", 2, kFacingWest, false, false, 0.5f, false},
    };
    data->visibilitytype.list[1].rangenight = 5.0f;
    detectionInertia = 0.0f;  // the thresholds alone
    for (const Case& c : cases) {
        NewLongBattle();
        TactUnit& observer = Observer(0);
        TactUnit& enemy = Enemy(c.enemyColumn);
        Start();
        Face(observer, c.facing);
        mission.dayTime = c.night ? 0 : 1;
        LooseDetectionTreshold = c.looseThreshold;
        // Entered by hand, so that the evaluation below starts from a unit already seen and
        // applies the loose threshold.
        if (c.alreadySeen) enemy.GetVisMng()->SetSeen(1.0f, &observer, kVisibilitySeeing, false);
        EXPECT_EQ(SeesAt(enemy, observer, 100), c.seen) << c.what;
        EXPECT_EQ(enemy.GetVisMng()->IsSeenBySquad(observer.actSquadId), c.seen) << c.what;
        EXPECT_EQ(enemy.GetVisMng()->IsSeenByPlayer(), c.seen) << c.what;
    }
    // The mission is not part of the battle and NewLongBattle leaves its time of day alone, so day
    // is put back by hand.
    mission.dayTime = 1;
}

TEST_F(Visibility, InertiaKeepsALostUnitSeenForTheInertiaTime)
{
    TactUnit& observer = Observer(0);
    TactUnit& enemy = Enemy(10);
    Start();
    ASSERT_TRUE(SeesAt(enemy, observer, 100));
    LooseDetectionTreshold = 5.0f;  // the value 2 now loses sight
    // Inertia runs from the first evaluation that fails, not from the last success: 110 + 20 = 130
    // is the first tick without sight. Counted from 100, the unit would already be lost at 129.
    EXPECT_TRUE(SeesAt(enemy, observer, 110)) << "lost at 110, kept by inertia";
    EXPECT_TRUE(SeesAt(enemy, observer, 129)) << "10 tenths at 20 ticks a second: 20 ticks";
    EXPECT_FALSE(SeesAt(enemy, observer, 130));
    enemy.GetVisMng()->UpdateObserver(&observer, true);
    enemy.GetVisMng()->SetSeen(0.0f, &observer, kVisibilitySeeing, false);
    EXPECT_FALSE(enemy.GetVisMng()->IsSeenBySquad(observer.actSquadId));
    EXPECT_EQ(enemy.GetVisMng()->GetLastSeenBySquad(observer.actSquadId), 130u) << "the squad lost it at 130";
}

TEST_F(Visibility, GunShiningLastsFromItsStartToItsEndTick)
{
    LetTheGrenadesShotShine();
    TactUnit& observer = Observer(0);
    TactUnit& enemy = Enemy(30);
    Start();
    EXPECT_FALSE(SeesAt(enemy, observer, 100)) << "shining 0.1 at 1,500";
    const CItem* grenade = items->CreateItem(&data->itemTemplate.list[itemtest::kGrenade]);
    enemy.GetVisMng()->StartGunShining(grenade);
    EXPECT_TRUE(SeesAt(enemy, observer, 100)) << "the start tick";
    // Clears what the evaluation before has noted. Otherwise inertia would keep the unit seen at
    // 121 and hide the end of the flash.
    enemy.GetVisMng()->ResetSeenTables();
    EXPECT_TRUE(SeesAt(enemy, observer, 120)) << "the end tick, 20 ticks later";
    enemy.GetVisMng()->ResetSeenTables();
    EXPECT_FALSE(SeesAt(enemy, observer, 121));
}

// A battle saved during a shot's flash and loaded: the loaded entries
// are rebuilt from the race after the load, and the flash lasts as it
// would have without the save.
TEST_F(Visibility, AShotsShiningOutlastsASaveAndTheRebuildAfterTheLoad)
{
    LetTheGrenadesShotShine();
    TactUnit& observer = Observer(0);
    TactUnit& enemy = Enemy(30);
    Start();
    game->gameTick = 100;
    const CItem* grenade = items->CreateItem(&data->itemTemplate.list[itemtest::kGrenade]);
    enemy.GetVisMng()->StartGunShining(grenade);
    std::string saved;
    ASSERT_EQ(db::SaveRecordText(*enemy.GetVisMng(), saved, jrx::kMDSGroup), 0);
    // Wipes the entries but keeps their number, so what is found after the load cannot be left
    // over from before the save.
    enemy.GetVisMng()->visibilityData.assign(enemy.GetVisMng()->visibilityData.size(), VisibilityData{});
    ASSERT_EQ(db::LoadRecordText(*enemy.GetVisMng(), saved, jrx::kMDSGroup), 0);
    game->GetVisibilityMng()->RebuildAll();
    EXPECT_FLOAT_EQ(enemy.GetVisMng()->visibilityData[1].shiningMod, 0.1f) << "the race's entry again";
    EXPECT_TRUE(SeesAt(enemy, observer, 110)) << "the flash after the load";
    enemy.GetVisMng()->ResetSeenTables();
    EXPECT_FALSE(SeesAt(enemy, observer, 121)) << "and its end";
}

TEST_F(Visibility, EnemySpottedOncePerSquadAfterThePause)
{
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    for (const int32_t event : {teHostilesSpotted, teDangerDetected})
        options.game->tact->events[event] = {true, true, false, true};
    TactUnit& first = Observer(0);
    TactUnit& second = Observer(1);
    for (TactUnit* unit : {&first, &second}) GiveVoice(*unit);
    TactUnit& enemy = Enemy(10);
    Start();
    // Both observers belong to one squad. The first evaluation finds the squad without sight and
    // makes the report; by the second the squad's table already shows the enemy.
    ASSERT_TRUE(SeesAt(enemy, first, 100));
    ASSERT_TRUE(SeesAt(enemy, second, 100));
    EXPECT_EQ(first.pendingReaction, 1);
    EXPECT_EQ(second.pendingReaction, 0) << "not again while a squad mate sees the enemy";
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"ENEMY_SPOTTED"});
    EXPECT_NE(first.lastSpeechKind, 0) << "the spotter calls it out";
    EXPECT_EQ(second.lastSpeechKind, 0);

    enemy.GetVisMng()->ResetSeenTables();
    first.pendingReaction = 0;
    // The pause is 10 tenths, or 20 ticks, counted from the squad's last sight. With lastSeen at 0
    // only 10 ticks have passed here, so the report is withheld; at tick 100 above the pause was
    // long over.
    ASSERT_TRUE(SeesAt(enemy, first, 10));
    EXPECT_EQ(first.pendingReaction, 0) << "a squad that never lost sight has lastSeen 0: nothing before the pause";
}

TEST_F(Visibility, ElementsAreSeenAliveOnlyAndSpottingThemIsNoted)
{
    // Taken before the new sub-race is appended, so this is the index it gets.
    const int elements = static_cast<int>(data->subrace.list.size());
    unittest::AddSubRace(*data, "ElementsSub", 17, unittest::kHuman).size = 0.5f;
    TactUnit& observer = Observer(0);
    TactUnit& living = Enemy(10, elements);
    // Nearer than the living one, so distance cannot be why it goes unseen.
    TactUnit& dead = Enemy(5, elements);
    Start();
    EXPECT_TRUE(SeesAt(living, observer, 100));
    EXPECT_TRUE(mission.windVortexObserved);
    Kill(dead);
    dead.dead = true;
    EXPECT_FALSE(SeesAt(dead, observer, 100));
    mission.windVortexObserved = false;
}

TEST_F(Visibility, PhasesSpreadOverSixtyTicksAndAgainForANewSquad)
{
    for (int i = 0; i < 7; ++i) Observer(i);
    game->GetVisibilityMng()->SyncSizes();
    std::vector<int32_t> phases;
    for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
        phases.push_back(unit->GetVisMng()->updateTick);
    // Seven units share 60 ticks: unit i gets 60 x i / 7 rounded down, so unit 2 gets 17 from 17.1
    // and unit 6 gets 51 from 51.4.
    EXPECT_EQ(phases, (std::vector<int32_t>{0, 8, 17, 25, 34, 42, 51}));
    for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) unit->GetVisMng()->updateTick = 3;
    game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideBeasts), false, "late");
    game->GetVisibilityMng()->SyncSizes();
    EXPECT_EQ(game->GetUnitMng()->GetUnit(1)->GetVisMng()->updateTick, 8) << "a new squad re-spreads the phases";
    EXPECT_EQ(game->GetUnitMng()->GetUnit(0)->GetVisMng()->visibilityTables[kVisibilitySeeing].seenBySquads.size(),
              static_cast<size_t>(game->GetSquadMng()->GetSquadCount()));
}

TEST_F(Visibility, NearObserversAreEvaluatedEarlyUntilTheirSquadSeesTheUnit)
{
    TactUnit& observer = Observer(0);
    TactUnit& enemy = Enemy(3);  // 150 units: within half of 400, not a third
    Start();
    game->GetVisibilityMng()->SyncSizes();
    // Must follow SyncSizes, which sets the phases itself. With phase 0 the regular evaluation
    // falls on ticks 120 and 180, so the ticks below can only bring an early one. b is the time
    // since the phase, 125 modulo 60 giving 5, and the reach grows with it: a quarter of 400 is
    // 100 and too short for the 150 units, a half is 200 and takes them in.
    enemy.GetVisMng()->updateTick = 0;
    game->GetUnitMng()->ComputeDistances();
    game->gameTick = 125;  // b = 5: no early evaluation
    enemy.GetVisMng()->Step();
    EXPECT_FALSE(enemy.GetVisMng()->IsSeenBySquad(observer.actSquadId));
    game->gameTick = 130;  // b = 10: a quarter only
    enemy.GetVisMng()->Step();
    EXPECT_FALSE(enemy.GetVisMng()->IsSeenBySquad(observer.actSquadId));
    game->gameTick = 140;  // b = 20: half
    enemy.GetVisMng()->Step();
    EXPECT_TRUE(enemy.GetVisMng()->IsSeenBySquad(observer.actSquadId));
}

TEST_F(Visibility, ThePlayerSeesModelsByShowModeLevelAndSeenTables)
{
    constexpr int32_t kHidden = UnitVisibilityMng::kModelHidden, kNormal = UnitVisibilityMng::kModelNormal;
    TactUnit& observer = Observer(0);
    TactUnit& enemy = Enemy(10);
    Start();
    UnitVisibilityMng& view = *enemy.GetVisMng();
    struct Case {
        const char* what;
        int32_t showMode;
        bool seenBySight;
        int32_t appearance;
    };
    // In the last case the shown kind is not sight, so the model is not normal. Its appearance is
    // then the number of the kind that detected the unit, here 1.
    const Case cases[] = {
        {"seen: normal", 0, true, kNormal},
        {"unseen: hidden", 0, false, kHidden},
        {"infra, seen only by sight: detected-only for kind 1", 3, true, kVisibilitySeeing},
    };
    for (const Case& c : cases) {
        game->currentShowMode = c.showMode;
        view.SetSeen(c.seenBySight ? 2.0f : 0.0f, &observer, kVisibilitySeeing, false);
        game->GetVisibilityMng()->UpdateModels();
        EXPECT_EQ(view.modelAppearance, c.appearance) << c.what;
        if (enemy.GetShadows()) {
            EXPECT_EQ(enemy.GetShadows()->IsHidden(), c.appearance != kNormal) << c.what;
        }
    }
    // The last case leaves the unit seen by sight, so with the mode back at 0 it must turn normal
    // again, this time through the animation update.
    game->currentShowMode = 0;
    game->GetUnitMng()->UpdateAnimations();
    EXPECT_EQ(view.modelAppearance, kNormal) << "every frame";
    EXPECT_EQ(observer.GetVisMng()->modelAppearance, kNormal) << "the player's own unit by sight";
    game->GetFieldMng()->GetField(enemy.GetFieldId())->level = 1;
    game->GetVisibilityMng()->UpdateModels();
    EXPECT_EQ(view.modelAppearance, kHidden) << "above the shown level, even when seen";
    enemy.Unplace();
    game->GetVisibilityMng()->UpdateModels();
    EXPECT_EQ(view.modelAppearance, kHidden);
}

TEST_F(Visibility, FieldOfViewAndLineOfSight)
{
    TactUnit& observer = Observer(5);
    const jrx::SVec3 here = observer.GetFieldPosition();
    const VisibilityMng& manager = *game->GetVisibilityMng();
    // The limit lies 45 degrees to the side of the facing: 99 across on 100 ahead is 44.7 degrees
    // and inside, 101 is 45.3 and outside.
    EXPECT_TRUE(manager.InFieldOfView(&observer, here + jrx::SVec3{100.0f, 99.0f, 0.0f})) << "within 45 degrees";
    EXPECT_FALSE(manager.InFieldOfView(&observer, here + jrx::SVec3{100.0f, 101.0f, 0.0f}));
    EXPECT_FALSE(manager.InFieldOfView(&observer, here - jrx::SVec3{100.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(LineOfSight(here, here + jrx::SVec3{300.0f, 0.0f, 0.0f})) << "no scene, nothing blocks";
    EXPECT_EQ(DirectionVector(8).x, 0.0f);
    EXPECT_EQ(VisibilityKindForShowMode(4), 5);
    EXPECT_EQ(VisibilityKindForShowMode(2), 1);
}

}  // namespace
}  // namespace battletest
