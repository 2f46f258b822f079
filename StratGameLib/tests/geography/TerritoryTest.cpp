/*
 * Exercises the territories of a small planet as a running game uses them: building them from
 * files, changing owner, flood and visibility, the daily step, station yields, and saving and
 * loading. The tests set fields directly to arrange a situation, call the step under test, and
 * then look at what it did to missions, resources and fractions. Assigning `owner` only sets the
 * field, while SetOwner() also runs the consequences. Tests that watch the recorded calls empty
 * them with Take() first, so the next Take() shows just what the step caused. The save tests edit
 * the saved text, call Rebuild() for a fresh game and load into it, and look their territories up
 * again afterwards.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"
#include "jrxkit/core/app/StderrLog.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"

namespace strat_test {
namespace {

using Calls = std::vector<std::string>;

TEST_F(PlanetTest, ThePlanetBuildsFromItsFiles)
{
    const CTerritoryList& list = game->GetTerritoryList();
    ASSERT_EQ(list.Size(), std::size(planet_test::kTerritories));
    // The position in kTerritories is the territory's offset. The tests below rely on it when they
    // write 0 for Landing, 2 for Kessel, 4 for Marsh or 7 for the isle.
    for (unsigned i = 0; i < list.Size(); ++i) {
        EXPECT_EQ(list.At(i).stringId, planet_test::kTerritories[i]);
        EXPECT_EQ(list.At(i).offs, static_cast<int>(i));
    }
    EXPECT_THROW(list.At(list.Size()), std::out_of_range);
    EXPECT_EQ(game->GetTerritorySetup().GetPlayerBeginTerritoryIndex(), 0);

    // Neighbours, including a border that names no territory and one whose
    // stored indices disagree with its ids.
    const std::vector<CTerritoryBorder>& borders = game->GetTerritoryBorderList().borders;
    ASSERT_EQ(borders.size(), 10u);
    EXPECT_EQ(borders[0].territoryIndex[0], 0);
    EXPECT_EQ(borders[0].territoryIndex[1], 1);
    // An unresolved border stays in the list, so code that walks the borders has to ask
    // IsResolved() before it uses the indices.
    EXPECT_FALSE(borders[6].IsResolved());
    EXPECT_EQ(Territory("Landing").borderList.size(), 4u);
    EXPECT_TRUE(Territory("Isle").borderList.empty());
    // The territories point into the one border list and do not hold copies, so both sides of a
    // border see the same object.
    EXPECT_EQ(Territory("Dunmoor").GetBorder("Landing"), &borders[0]);
    EXPECT_EQ(Territory("Dunmoor").GetBorder("Marsh"), nullptr);
    // Gives the side opposite to the one passed in: for the border between 0 and 1, passing 0
    // gives 1.
    EXPECT_EQ(borders[0].GetSecondTerritoryIndex(0), 1u);
    EXPECT_EQ(borders[0].GetSecondTerritoryIndex(7), 0u) << "neither index gives the first";
    EXPECT_EQ(list.FindIndex("Nowhere"), -1);
    // An unknown name gives 0, which is also Landing's offset. A caller that must tell the two
    // apart needs FindIndex, which gives -1.
    EXPECT_EQ(TerritoryIdToOffset("Nowhere"), 0);
    EXPECT_EQ(TerritoryOffsetToId(3), "Ashfield");
    EXPECT_THROW(TerritoryOffsetToId(static_cast<int>(list.Size())), std::out_of_range);

    // Slots: the main base only in the begin territory; the first of two
    // locations wins; mines only at the template's sources; never at 9.
    EXPECT_NE(Slot("Landing", tsMain)->AsMainBase(), nullptr);
    // The same slot position holds a different kind of slot by territory: the main base in
    // Landing, where the player begins, and a geo sonde in Dunmoor.
    EXPECT_NE(Slot("Dunmoor", tsMain)->AsGeoSonde(), nullptr);
    EXPECT_EQ(Slot("Landing", tsExcavations)->position, CGeoPoint(-6.0f, 6.0f));
    EXPECT_NE(Slot("Landing", tsFuel), nullptr);
    EXPECT_NE(Slot("Landing", tsMetal), nullptr);
    EXPECT_EQ(Slot("Landing", tsRare), nullptr) << "no source there";
    EXPECT_EQ(Slot("Dunmoor", tsMetal), nullptr);
    EXPECT_EQ(Slot("Landing", tsUnused), nullptr);
    EXPECT_EQ(Slot("Landing", tsMilitary)->GetStringId(), "SLOT_8");
    EXPECT_EQ(Slot("Landing", tsMilitary)->territory, &Territory("Landing"));
    EXPECT_TRUE(Slot("Dunmoor", tsAttack1)->placed) << "lattitude 180 is placed";
    EXPECT_FALSE(Slot("Dunmoor", tsAttack2)->placed) << "180.001 is not";
    EXPECT_THROW(Territory("Isle").At(16), std::out_of_range);
}

// The point test answers from each border's stored vectors and planes,
// skips borders whose ball lies off the ray's circle and arcs found apart;
// it must count exactly what the full computation of where the circles
// meet counts over every segment. Rays start at, near and far
// from border points, where crossings at a border point and borders just
// off a ray's circle decide.
TEST_F(PlanetTest, BorderCrossingsMatchTheFullArcTestOnEveryRay)
{
    // The fixed seed makes the generator give the same numbers on each run, so a failing ray comes
    // back. The distributions are left to the standard library, so another library may draw other
    // rays.
    std::mt19937 generator(85);
    std::uniform_real_distribution<float> offset(-3.0f, 3.0f);
    std::uniform_real_distribution<float> longitude(-180.0f, 180.0f);
    std::uniform_real_distribution<float> lattitude(-90.0f, 90.0f);
    const std::vector<CTerritoryBorder>& borders = game->GetTerritoryBorderList().borders;
    // Takes a random point of a random border and moves it by up to three degrees times `scale` in
    // each direction. With scale 0 the result is the border point itself, the hardest case for
    // counting a crossing once.
    const auto nearBorderPoint = [&](float scale) {
        const CTerritoryBorder& border = borders[generator() % borders.size()];
        CGeoPoint point = border.points[generator() % border.points.size()].position;
        point.Offset(offset(generator) * scale, offset(generator) * scale);
        return point;
    };
    for (const CTerritory& territory : game->GetTerritoryList().GetList()) {
        for (int i = 0; i < 300; ++i) {
            // The index mixes the kinds of rays. Ray 0 has scale 0 and runs from one border point
            // to another; ray 4 starts anywhere and ends within three degrees of a border point;
            // ray 9 has both ends anywhere.
            const float scale = static_cast<float>(i % 3);
            const CGeoPoint start =
                i % 5 == 4 ? CGeoPoint(longitude(generator), lattitude(generator)) : nearBorderPoint(scale);
            const CGeoPoint end =
                i % 2 == 0 ? nearBorderPoint(scale) : CGeoPoint(longitude(generator), lattitude(generator));
            const SGeoArc ray{start, end};
            int full = 0;
            for (const CTerritoryBorder* border : territory.borderList) {
                if (!border->IsResolved()) continue;
                // Written as j + 1 < size() so that a border without points gives no pass; size()
                // - 1 would wrap to a huge unsigned number.
                for (size_t j = 0; j + 1 < border->points.size(); ++j)
                    full += DoGreatCirclesMeetOnArcs(ray, {border->points[j].position, border->points[j + 1].position});
            }
            // CountBorderCrossings answers only odd or even, so the full count is reduced in the
            // same way: three crossings compare as 1, two as 0.
            ASSERT_EQ(territory.CountBorderCrossings(ray), full % 2)
                << territory.stringId << " ray " << i << " from " << start.longitude << "," << start.lattitude << " to "
                << end.longitude << "," << end.lattitude;
        }
    }
}

TEST_F(PlanetTest, NeighboursByOwnerAndVisibility)
{
    Territory("Dunmoor").owner = gsVeskaran;
    Territory("Marsh").visibility = tvVisible;
    // The three forms take a pointer, a name and an offset, and must agree on the same territory.
    EXPECT_TRUE(Neighbouring(&Territory("Landing"), gsVeskaran));
    EXPECT_TRUE(Neighbouring("Landing", gsVeskaran));
    EXPECT_TRUE(Neighbouring(0, gsVeskaran));
    EXPECT_FALSE(Neighbouring("Landing", gsFerals));
    // An unknown name has no neighbours at all; it must not fall back to territory 0, as the
    // offset lookup does.
    EXPECT_FALSE(Neighbouring("Nowhere", gsNobody));
    EXPECT_FALSE(Neighbouring(&Territory("Isle"), gsNobody));
    // Used as a yes or no here: whether some neighbour has the given visibility.
    EXPECT_TRUE(GetNeighbourCount(&Territory("Landing"), tvVisible));
    EXPECT_FALSE(GetNeighbourCount(&Territory("Ridge"), tvUnexplored));

    EXPECT_TRUE(AreTerritoriesConnected(4, 6)) << "Marsh, Ridge, Highland: any chain counts";
    // A territory is connected to itself even when, like the isle, it has no border to walk along.
    EXPECT_TRUE(AreTerritoriesConnected(7, 7));
    EXPECT_FALSE(AreTerritoriesConnected(0, 1)) << "different owners";
    EXPECT_FALSE(AreTerritoriesConnected(4, 7)) << "the isle has no borders";
}

TEST_F(PlanetTest, SetOwnerRunsItsStepsInOrder)
{
    CFractions& fractions = *game->GetFractions();
    Territory("Landing").owner = gsHuman;
    Territory("Marsh").owner = gsVeskaran;
    CFraction& veskarans = fractions.veskaran;
    veskarans.mainBaseConcept = true;
    veskarans.mainBaseTerritoryOffs = 4;
    // The list needs two entries before index 1 may be used as the side's status below.
    GetRelationshipStatusList()->list.resize(2);
    GetRelationshipStatusList()->list[1].name = "Neutral";
    veskarans.relationshipStatusIndex = 1;
    // Two trading partners, so that the end of one side's trade can be told from an emptied list.
    fractions.human.sources = {{gsVeskaran, 2, 1}, {gsFerals, 2, 1}};
    Station("Landing", tsFuel)->state = tsbsBuilt;
    Station("Marsh", tsExcavations)->state = tsbsBuilt;
    // Cleared so that a flag found set later comes from SetOwner and not from the setup.
    for (CTerritory& territory : game->GetTerritoryList().territories) territory.changed = false;
    // An attack on Landing, and one on Highland, which borders no territory of the player's.
    CMissionList& missions = game->GetMissionList();
    for (const char* id : {"Landing", "Highland"}) {
        CMission attack;
        attack.SetTerritoryOffs(TerritoryIdToOffset(id));
        missions.PushBackQuiet(attack);
    }
    // Drops what the setup recorded; the lists compared below start from here.
    Take();

    Territory("Marsh").SetOwner(gsVeskaran, true);
    EXPECT_EQ(Take(), Calls{}) << "the same owner changes nothing";
    EXPECT_FALSE(Territory("Marsh").changed);

    // Losing the begin territory: the player loses the war first; the
    // stations reset in their order (1, 5, 6, 2, 3, 8, 4, 7), and the fuel
    // they yielded is gone.
    game->GetResourceList().fuel.Update();
    // Landing's built fuel station yields 2, and it is the whole income. After the loss the value
    // is 0 although the test does not call Update() again, so SetOwner itself brings the resource
    // up to date.
    EXPECT_EQ(game->GetResourceList().fuel.value, 2);
    Territory("Landing").SetOwner(gsRetRebel, false);
    EXPECT_EQ(Take(), Calls{});
    EXPECT_FALSE(fractions.human.IsMainBaseOwner()) << "the player lost the war";
    // Ended missions stay in the list with the state msDisabled, so index 0 is still the attack on
    // Landing and 1 the one on Highland.
    EXPECT_EQ(missions.At(0).state, msDisabled) << "the missions on the territory end";
    EXPECT_EQ(missions.At(1).state, msActive) << "without refresh the unreachable stay";
    EXPECT_EQ(game->GetResourceList().fuel.value, 0);
    EXPECT_EQ(Station("Landing", tsFuel)->state, tsbsNone);
    EXPECT_TRUE(Territory("Landing").changed);

    // A main base lost, and its side left without territory; the player's
    // conquest keeps the stations; refresh ends the missions without a neighbour.
    Territory("Marsh").SetOwner(gsHuman, true);
    EXPECT_EQ(Take(), Calls{});
    EXPECT_FALSE(veskarans.IsMainBaseOwner()) << "the veskarans lost their war";
    ASSERT_EQ(fractions.human.sources.size(), 1u) << "their trade ended";
    EXPECT_EQ(fractions.human.sources[0].side, gsFerals);
    // Marsh borders Ridge and Ridge borders Highland, so with Marsh as the player's foothold
    // Highland is still two steps away and its mission cannot stand.
    EXPECT_EQ(missions.At(1).state, msDisabled) << "refresh ends the missions without a neighbour";
    EXPECT_EQ(Station("Marsh", tsExcavations)->state, tsbsBuilt);
}

TEST_F(PlanetTest, FloodingGivesTheTerritoryToNobodyForGood)
{
    CTerritory& marsh = Territory("Marsh");
    // The territory already belongs to nobody, so a change of owner to nobody would stop at once
    // as "the same owner". SetFlooded therefore has to end the missions on its own account.
    marsh.owner = gsNobody;
    CMission attack;
    attack.SetTerritoryOffs(4);
    game->GetMissionList().PushBackQuiet(attack);
    marsh.SetFlooded(true);
    EXPECT_EQ(marsh.owner, gsNobody);
    EXPECT_EQ(game->GetMissionList().At(0).state, msDisabled) << "also without a change of owner";
    // Drying out clears only the flag; the territory does not return to a former owner.
    marsh.SetFlooded(false);
    EXPECT_FALSE(marsh.flooded);
    EXPECT_EQ(marsh.owner, gsNobody);
}

TEST_F(PlanetTest, AFloodLevelThatIsNoNumberIsRefused)
{
    CTerritorySetup& setup = game->GetTerritorySetup();
    setup.SetFlood(1.0f);
    // Changes the level through the saved text, because the setter and the record reader treat
    // such a value differently: the reader makes it 0, the setter keeps the old level.
    std::string text = unittest::SaveRecord(setup);
    const size_t at = text.find("flood FLT ");
    ASSERT_NE(at, std::string::npos) << text;
    // Replaces the entry from its name up to the end of the line, whatever number was written
    // there.
    text.replace(at, text.find('\n', at) - at, "flood FLT nan");
    ASSERT_EQ(unittest::LoadRecord(setup, text), 0);
    // The record reader turns a value that is no number into 0, the lowest
    // level, so no terraforming trigger fires.
    EXPECT_EQ(setup.GetFlood(), 0.0f);
    // The load above left the level at 0, so it is raised again first. Otherwise a refused value
    // and one turned into 0 would look the same.
    setup.SetFlood(1.0f);
    setup.SetFlood(std::nanf(""));
    EXPECT_EQ(setup.GetFlood(), 1.0f);
    EXPECT_TRUE(Territory("Kessel").flooded);
    EXPECT_FALSE(Territory("Ridge").flooded);
}

TEST_F(PlanetTest, PlayerWinProtectionEndsAfter36000Ticks)
{
    // The game stands at tick 0; the comparison is unsigned, so stamps just
    // below 2^32 put the end of the protection at ticks 0 and 1.
    CTerritory& isle = Territory("Isle");
    EXPECT_FALSE(isle.IsProtectedByPlayerWin()) << "never won";
    // This is 4294931296. Adding 36000 gives 2^32, which wraps to 0, and tick 0 is no longer
    // before the end. One tick later, at 4294931297, the sum wraps to 1 and tick 0 still lies
    // before it.
    isle.playerTimeStamp = 0u - 36000u;
    EXPECT_FALSE(isle.IsProtectedByPlayerWin()) << "at stamp + 36000";
    isle.playerTimeStamp = 0u - 35999u;
    EXPECT_TRUE(isle.IsProtectedByPlayerWin()) << "one tick earlier";
}

TEST_F(PlanetTest, NearestSlotIsVisibleActiveAndStrictlyCloser)
{
    CTerritory& landing = Territory("Landing");
    landing.SetVisibility(tvVisible, false);
    float distance = 0.0f;
    // The main base (-5, 5) and fuel (-4, 4) are active; the idle military station is not.
    EXPECT_EQ(landing.Get({-8.0f, 8.0f}, &distance, 90.0f), landing.At(tsMain));
    Station("Landing", tsFuel)->state = tsbsBuilt;
    EXPECT_EQ(landing.Get({-4.0f, 4.0f}, &distance, 90.0f), landing.At(tsFuel));
    EXPECT_NEAR(distance, 0.0f, 1e-4f);
    // A slot that is not visible is passed over even when the point lies exactly on it, so the
    // answer moves on to the main base.
    landing.At(tsFuel)->visibility = tvUnexplored;
    EXPECT_EQ(landing.Get({-4.0f, 4.0f}, nullptr, 90.0f), landing.At(tsMain));
    // Computed with the sphere distance itself, so the limit equals the slot's distance to the
    // last bit and tests "closer than", not "at most".
    const float toMain = CGeoPoint(-4.0f, 4.0f).GetDistanceOnSphere({-5.0f, 5.0f});
    EXPECT_EQ(landing.Get({-4.0f, 4.0f}, &distance, toMain), nullptr) << "exactly at the limit";
    // When nothing is found the distance is still written, as the largest float, so a caller may
    // compare it without looking at the pointer first. The calls with nullptr show that the
    // distance is optional.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    // Two slots at one place: the earlier position wins.
    landing.At(tsFuel)->visibility = tvVisible;
    // Equal distances keep the slot found first, since a later one must be strictly closer to
    // replace it. The main base comes before the fuel station.
    landing.At(tsFuel)->position = landing.At(tsMain)->position;
    EXPECT_EQ(landing.Get({0.0f, 0.0f}, nullptr, 90.0f), landing.At(tsMain));
}

TEST_F(PlanetTest, GateDefenceCountsDownFiveDaysThenAsks)
{
    CTerritory& kessel = Territory("Kessel");
    kessel.owner = gsHuman;
    Take();
    // The countdown starts at 5, so five calls bring it to 0 without a mission. The sixth finds it
    // at 0, asks for the mission and sets it back to 5.
    for (int day = 0; day < 5; ++day) kessel.UpdateGateDefense();
    EXPECT_EQ(kessel.gateDefenseMissionCountDown, 0);
    EXPECT_EQ(Take(), Calls{});
    kessel.UpdateGateDefense();
    ASSERT_EQ(game->GetMissionList().Size(), 1u);
    EXPECT_EQ(game->GetMissionList().At(0).type, mtGateDefense);
    EXPECT_EQ(game->GetMissionList().At(0).territoryOffs, 2);
    EXPECT_TRUE(kessel.hasGateDefenseMission);
    EXPECT_EQ(kessel.gateDefenseMissionCountDown, 5);
    // hasGateDefenseMission holds the countdown still, so a second mission cannot be asked for
    // while the first one runs.
    kessel.UpdateGateDefense();
    EXPECT_EQ(kessel.gateDefenseMissionCountDown, 5) << "waits while the mission runs";
}

TEST_F(PlanetTest, TheDailyStepSkipsGateDefenceWhileTheGatesAreClosed)
{
    CFractions& fractions = *game->GetFractions();
    fractions.ferals.state = 1;
    Territory("Kessel").owner = gsHuman;
    CTSBuildable* excavation = Station("Marsh", tsExcavations);
    excavation->state = tsbsBuilt;
    // Places the building far enough before the present day that a single daily step raises the
    // request to retrieve. The field belongs to the excavations, hence the cast from the general
    // station type.
    static_cast<CTSExcavations*>(excavation)->dayBuilt = -10;
    fractions.human.gatesClosed = true;
    game->GetTerritoryList().UpdateDaily();
    // Closed gates pause the countdown and do not reset it or make up for the missed day: the
    // first step leaves 5, and the next one, with the gates open, gives 4.
    EXPECT_EQ(Territory("Kessel").gateDefenseMissionCountDown, 5);
    EXPECT_TRUE(excavation->AsExcavations()->retrieveMissionRequest) << "excavations still run";
    fractions.human.gatesClosed = false;
    game->GetTerritoryList().UpdateDaily();
    EXPECT_EQ(Territory("Kessel").gateDefenseMissionCountDown, 4);
}

TEST_F(PlanetTest, CopiesCloneTheSlotsAndShareTheirMarks)
{
    CTerritory& landing = Territory("Landing");
    jrx::SceneNode node;
    // The copy takes over the pointer itself, so both territories refer to one scene node; only
    // the slots are cloned.
    landing.At(tsFuel)->node = &node;
    landing.editor = true;
    const CTerritory copy(landing);
    EXPECT_NE(copy.At(tsFuel), landing.At(tsFuel));
    // A cloned slot must point back to the territory that holds it, or changes made through the
    // copy would reach the original.
    EXPECT_EQ(copy.At(tsFuel)->territory, &copy);
    EXPECT_EQ(copy.At(tsFuel)->node, &node);
    EXPECT_NE(copy.At(tsFuel)->AsFuel(), nullptr);
    EXPECT_FALSE(copy.editor);
    // The node lives on this function's stack and the territory outlives it, so the pointer is
    // taken out before the node goes away.
    landing.At(tsFuel)->node = nullptr;
}

TEST_F(PlanetTest, StationYields)
{
    Territory("Landing").owner = gsHuman;
    Territory("Dunmoor").owner = gsHuman;
    // The yield depends on state and place. Landing's fuel gives 2 when built and 4 when upgraded,
    // and nothing while under construction. A station being upgraded keeps yielding, as the metal
    // row shows. Dunmoor's upgraded fuel gives 2 where Landing's gives 4.
    const struct {
        const char* territory;
        ETSlot position;
        int state;
        int yield;
    } cases[] = {
        {"Landing", tsFuel, tsbsBuilt, 2},    {"Landing", tsFuel, tsbsUpgraded, 4},
        {"Landing", tsFuel, tsbsBuilding, 0}, {"Landing", tsMetal, tsbsUpgrading, 1},
        {"Dunmoor", tsFuel, tsbsUpgraded, 2}, {"Landing", tsMain, tsbsBuilt, 0},
    };
    for (const auto& c : cases) {
        // The state is set only where the slot is a station; the main base row goes through
        // unchanged and expects 0.
        if (CTSBuildable* station = Station(c.territory, c.position)) station->state = c.state;
        EXPECT_EQ(GetStationYield(TerritoryIdToOffset(c.territory), c.position), c.yield)
            << c.territory << " " << c.position << " " << c.state;
    }
    Territory("Landing").owner = gsVeskaran;
    EXPECT_EQ(GetStationYield(0, tsFuel), 0);
    // An offset beyond the list gives 0 and does not throw, unlike TerritoryOffsetToId.
    EXPECT_EQ(GetStationYield(99, tsFuel), 0);
}

TEST_F(PlanetTest, NewGameBuildsTheFirstStationAtDunmoor)
{
    game->NewGame();
    EXPECT_EQ(game->GetTick(), 0u);
    EXPECT_EQ(Station("Dunmoor", tsExcavations)->state, tsbsBuilt);
    EXPECT_TRUE(entities->IsActive("Excavations"));
}

TEST_F(PlanetTest, TheTickRunsTheDailyStepEveryGameDay)
{
    game->GetFractions()->ferals.state = 1;
    Territory("Kessel").owner = gsHuman;
    game->NewGame();
    while (game->GetTick() < CStratGame::kTicksPerDay - 1) game->Tick();
    // The two checks stand on either side of the day's end: at tick kTicksPerDay - 1 the countdown
    // is untouched, and the one tick that completes the day lowers it once.
    EXPECT_EQ(Territory("Kessel").gateDefenseMissionCountDown, 5);
    game->Tick();
    EXPECT_EQ(Territory("Kessel").gateDefenseMissionCountDown, 4);
}

TEST_F(PlanetTest, ASaveFillsThePlanetsTerritoriesAndSkipsTheRest)
{
    CTerritoryList& list = game->GetTerritoryList();
    Territory("Ridge").owner = gsFerals;
    Territory("Ridge").gateDefenseMissionCountDown = 2;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(list, text, jrx::kMDSGroup), 0);
    // One record more than the planet has, as a save of another planet would.
    const std::string last = "  CTerritory RECORD\n    stringId STR \"Extra\"\n  END_OF_CTerritory\n";
    // The array's count is raised together with the added record, so the text stays well formed
    // and only the number of territories is wrong for this planet.
    const std::string count = "territories ARRAY " + std::to_string(list.Size());
    text.replace(text.find(count), count.size(), "territories ARRAY " + std::to_string(list.Size() + 1));
    text.insert(text.find("END_OF_territories"), last);
    // Set back after saving, so that the owner found below can only come from the load.
    Territory("Ridge").owner = gsNobody;
    // Slots keep a pointer to their territory, so loading has to fill the existing objects in
    // place. A list that grew for the extra record could move them and leave those pointers
    // dangling.
    const CTerritory* first = &list.At(0);
    ASSERT_EQ(db::LoadRecordText(list, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(list.Size(), std::size(planet_test::kTerritories));
    EXPECT_EQ(&list.At(0), first) << "the territories did not move";
    EXPECT_EQ(Territory("Ridge").owner, gsFerals);
    EXPECT_EQ(Territory("Ridge").gateDefenseMissionCountDown, 2);
    EXPECT_NE(Slot("Ridge", tsMetal), nullptr) << "construction's slots stay";
}

TEST_F(PlanetTest, DamagedPlanetFilesKeepWhatWasRead)
{
    const struct {
        const char* file;
        size_t keep;  // bytes of the good file kept
    } cases[] = {
        {CTerritoryBorderList::kFile, 400},
        {TerritorySlotList::kFile, 300},
        {CTerritorySetup::kFile, 30},
        {CTerritoryBorderList::kFile, 0},
    };
    CStderrLog log;
    tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cut at " + std::to_string(c.keep));
        // Writes the good files again, because the case before left one of them damaged.
        planet_test::WriteSmallPlanet(planetFiles);
        std::vector<uint8_t>& bytes = planetFiles.files[c.file];
        // Cuts the file off, usually in the middle of a record, and the text added after it has a
        // negative count and words out of place. A cut at 0 leaves only that text.
        bytes.resize(c.keep);
        const std::string junk = " ARRAY -7 RECORD END_OF_";
        bytes.insert(bytes.end(), junk.begin(), junk.end());
        // Captures just the rebuild, which is when the files are read and the damage is reported.
        testing::internal::CaptureStderr();
        Rebuild();
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(std::string("\"") + c.file + "\" is damaged"), std::string::npos) << logged;
        EXPECT_EQ(game->GetTerritoryList().Size(), std::size(planet_test::kTerritories));
        // Reading without a crash is not enough: the game must also start and get through a day
        // with the slots or borders that are left.
        game->NewGame();
        game->GetTerritoryList().UpdateDaily();
    }
}

// Uses EXPECT_EQ because the ASSERT macros return without a value and cannot stand in a function
// that returns a string.
std::string SaveTerritories(CTerritoryList& list)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(list, text, jrx::kMDSGroup), 0);
    return text;
}

TEST_F(PlanetTest, TheTerritoriesComeBackTheSameInAFreshGame)
{
    Territory("Ridge").owner = gsFerals;
    Territory("Ridge").visibility = tvUnexplored;
    // Above the signed range, so the text shows it as 4000000000 - 4294967296 = -294967296, and
    // loading has to turn it back into the same unsigned stamp.
    Territory("Ridge").playerTimeStamp = 4000000000u;
    Territory("Kessel").gateClosed = true;
    Station("Landing", tsFuel)->state = tsbsBuilt;
    game->GetTerritoryList().editor = true;
    const std::string saved = SaveTerritories(game->GetTerritoryList());
    EXPECT_NE(saved.find("(int&)owner INT 5"), std::string::npos) << saved;
    EXPECT_NE(saved.find("playerTimeStamp INT -294967296"), std::string::npos) << saved;
    Rebuild();
    ASSERT_EQ(db::LoadRecordText(game->GetTerritoryList(), saved, jrx::kMDSGroup), 0);
    // Saving again and comparing the whole text covers the fields that the checks below do not
    // name.
    EXPECT_EQ(SaveTerritories(game->GetTerritoryList()), saved);
    EXPECT_TRUE(game->GetTerritoryList().editor);
    EXPECT_EQ(Territory("Ridge").GetOwner(), gsFerals);
    EXPECT_EQ(Station("Landing", tsFuel)->state, tsbsBuilt);
}

// An owner outside the game sides and a "stringId" naming no template keep
// the territory's own values, with one report for the load.
TEST_F(PlanetTest, ASavedOwnerOrNameTheGameCannotHoldIsKept)
{
    Territory("Ridge").owner = gsFerals;
    Territory("Landing").visibility = tvInvisible;  // the first record
    std::string text = SaveTerritories(game->GetTerritoryList());
    // Changes the first match only, so each pattern must first occur in the territory meant. The
    // ASSERT leaves just this lambda, not the test.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("(int&)owner INT 5", "(int&)owner INT 12");
    replace("stringId STR \"Kessel\"", "stringId STR \"Atlantis\"");
    replace("(int&)visibility INT 1", "(int&)visibility INT 3");
    Rebuild();
    // Values that differ from the saved ones, so that "kept" can be told from "loaded": the save
    // had gsFerals for Ridge before its owner was edited to 12.
    Territory("Ridge").owner = gsHuman;
    Territory("Landing").visibility = tvUnexplored;
    tvk::test::KeptLog log;
    const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    ASSERT_EQ(db::LoadRecordText(game->GetTerritoryList(), text, jrx::kMDSGroup), 0);
    EXPECT_EQ(Territory("Ridge").owner, gsHuman);
    EXPECT_EQ(Territory("Kessel").GetTemplate(), Territory("Kessel").territoryTemplate);
    ASSERT_NE(Territory("Kessel").territoryTemplate, nullptr);
    EXPECT_EQ(Territory("Landing").visibility, tvUnexplored);
    EXPECT_EQ(Territory("Kessel").stringId, "Kessel");
    // Each of the three edits hits a different territory, hence the 3. The second search starts
    // just behind the first match and must find nothing, which proves a single report.
    const size_t report = log.lines.find("planet: 3 saved territories");
    EXPECT_NE(report, std::string::npos) << log.lines;
    EXPECT_EQ(log.lines.find("planet:", report + 1), std::string::npos) << log.lines;
}

TEST_F(PlanetTest, ATerritoryWithoutItsSlotBlockKeepsItsSlots)
{
    Territory("Ridge").owner = gsFerals;
    std::string text = SaveTerritories(game->GetTerritoryList());
    const size_t begin = text.find("SLOTS_BEGIN");
    // Removes the first slot block, Landing's, with both its markers. The length is the end of
    // "SLOTS_END" minus the start of "SLOTS_BEGIN".
    text.erase(begin, text.find("SLOTS_END", begin) + std::strlen("SLOTS_END") - begin);
    Rebuild();
    // Set in the fresh game and not in the save, so finding it built afterwards shows that the
    // load left the slots alone.
    Station("Landing", tsFuel)->state = tsbsBuilt;  // the first territory
    ASSERT_EQ(db::LoadRecordText(game->GetTerritoryList(), text, jrx::kMDSGroup), 0);
    EXPECT_EQ(Station("Landing", tsFuel)->state, tsbsBuilt);
    // Ridge comes after Landing in the text, so its owner shows that the reader did not lose its
    // place at the gap.
    EXPECT_EQ(Territory("Ridge").owner, gsFerals) << "the territories after it load";
}

// A read with a data file's groups leaves every territory alone: all their
// fields are the save's.
TEST_F(PlanetTest, ADataFileReadSkipsTheSavedTerritoryFields)
{
    Territory("Ridge").owner = gsFerals;
    game->GetTerritoryList().editor = true;
    const std::string saved = SaveTerritories(game->GetTerritoryList());
    Rebuild();
    // Both loads succeed and change nothing, so the same game serves for both passes. The saved
    // text does hold an owner for Ridge and the editor flag; only the group passed to the read
    // keeps them out.
    for (const int objFlags : {1, 4}) {
        EXPECT_EQ(db::LoadRecordText(game->GetTerritoryList(), saved, objFlags), 0);
        EXPECT_EQ(Territory("Ridge").owner, gsNobody) << objFlags;
        EXPECT_FALSE(game->GetTerritoryList().editor) << objFlags;
    }
}

}  // namespace
}  // namespace strat_test
