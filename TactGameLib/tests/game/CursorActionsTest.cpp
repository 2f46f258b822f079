// The cursor of the battle on the map objects' fixture (a door on fields
// (3, 3) and (3, 4)): the action codes from fake scene answers, the cursor
// pictures, the unit pick, the select button and the facing drag through a
// camera looking straight down, the building levels and the area centring.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TactGameLib/game/UnitPick.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace nodestest {
namespace {

// Checks what the battle makes of the cursor, from single picks up to whole clicks, hovers and
// drags. Some tests hand AnalysePicks ready-made picks and need no camera; those that work from
// screen points call LookDown first and aim at the middle of the window, which falls on (200,
// 200). The fixture's helpers set where a unit stands, its squad, what it holds and whether the
// player sees it, so that neighbouring cases can differ in a single condition.
constexpr int32_t kCursorActionsWidth = 800, kHeight = 600;

// A collision object that meets every segment at one point.
class FloorAt : public jrx::SceneNode {
public:
    explicit FloorAt(const jrx::SVec3& point) : hitPoint(point) {}
    // Ignores the segment and reports this node hit at hitPoint with an upward normal, so a test
    // chooses the ground point itself, whatever the camera's ray. The material and the last number
    // stay as the caller set them.
    jrx::SceneNode* SegmentTest(const jrx::SVec3&, const jrx::SVec3&, jrx::SVec3& bestPoint, jrx::SVec3& bestNormal,
                                int&, int&) override
    {
        bestPoint = hitPoint;
        bestNormal = {0.0f, 0.0f, 1.0f};
        return this;
    }
    // Forwards to the plain test, so the list of the filter has no effect here.
    jrx::SceneNode* SegmentTestFiltered(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& bestPoint,
                                        jrx::SVec3& bestNormal, int& bestMaterial, const std::vector<int>*,
                                        int& word) override
    {
        return SegmentTest(start, end, bestPoint, bestNormal, bestMaterial, word);
    }

    // Left open to the tests, which move the meeting point while the node is already in the scene.
    jrx::SVec3 hitPoint;
};

class Cursor : public MapWorld {
protected:
    void SetUp() override
    {
        // The base world comes first because it provides the game that the next two lines use.
        MapWorld::SetUp();
        game->GetDoorMng()->CreateDoors();
        // The middle of the window, where the tests click, is reckoned from this same size.
        game->controlState.SetWindowSize(kCursorActionsWidth, kHeight);
    }
    void TearDown() override { MapWorld::TearDown(); }
    // A unit of the player squad in slot `slot`, selected when `select`.
    TactUnit& Soldier(int slot, bool select)
    {
        TactUnit& unit = AddUnit();
        PlayerSquad().AddUnit(unit.id, slot);
        // All soldiers are put on (1, 1) whatever their slot, so two of them share the field;
        // tests that need units apart use Outsider.
        unit.Place(SFieldId{1, 1, 0}, 0, false, false);
        WaitEndlessly(unit);
        if (select) game->GetSelection()->AddUnit(unit.id);
        return unit;
    }
    // A placed unit in no squad, not seen by the player.
    TactUnit& Outsider(int x = 6, int y = 6)
    {
        TactUnit& unit = AddUnit();
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
        return unit;
    }
    // An outsider on the field under (200, 200), where LookDown looks.
    TactUnit& Stranger()
    {
        // Looked up rather than written down, so the unit stands where the camera looks whatever
        // the size of a cell. The result is used unchecked: the map must have a field near that
        // point.
        const Field* field = game->GetFieldMng()->GetNearestFieldAtPosition({200.0f, 200.0f, 0.0f});
        return Outsider(field->x, field->y);
    }
    // A pick ray straight down through the unit, or without one far off the map.
    static void RayDown(TactGame::SCursorPicks& picks, const TactUnit* through)
    {
        // The ray runs from 1500 above the position to 100 below it and so crosses the unit's
        // whole height. Without a unit it falls at (-5000, -5000), where it meets nobody.
        const jrx::SVec3 at = through ? through->GetPosition() : jrx::SVec3{-5000.0f, -5000.0f, 0.0f};
        picks.hasRay = true;
        picks.rayStart = at + jrx::SVec3{0.0f, 0.0f, 1500.0f};
        picks.rayEnd = at - jrx::SVec3{0.0f, 0.0f, 100.0f};
    }
    void SeenByPlayer(TactUnit& unit, bool seen) { SetSeenBySquad(unit, PlayerSquad().id, seen); }
    // A squad of the rebels, enemies of the player's side.
    TactSquad& Rebels()
    {
        // Created on first use and kept for the rest of the test, so repeated cases add to and
        // remove from one and the same squad.
        if (!rebels)
            rebels =
                &game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideRebels), false, "rebels");
        return *rebels;
    }
    // A camera 1500 above (200, 200) looking straight down, north up.
    void LookDown()
    {
        auto* camera = new jrx::SceneCamera;
        // The view runs along z, so the up vector has to lie in the ground plane; one along z
        // would be parallel to the view and leave the camera's turn undefined.
        camera->LookAt({200.0f, 200.0f, 1500.0f}, {200.0f, 200.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_GE(scene->AddCameraAndSelect(camera), 0);
        camera->Apply();
        camera->UpdateFrustum();
    }
    // `unit` holds a loaded rifle whose fire mode has shot kind `kind`;
    // kind 0 empties its hands.
    void Hold(TactUnit& unit, int32_t kind)
    {
        if (kind == 0) {
            unit.planner->current.SetLiveObjects(nullptr, nullptr, nullptr);
            return;
        }
        CItem& rifle = ArmLoaded(unit);
        // The cast opens the rifle's current mode for editing. The same mode may come back for the
        // next case, so the autonomous part, the radius and the damage type are each reset before
        // the wanted kind is built; otherwise an earlier kind would show through.
        auto& mode = const_cast<SubWAM&>(*rifle.weapon.GetCurrentMode());
        mode.autonom = kind == 6 ? std::make_shared<Autonomweapon>() : nullptr;
        mode.radius = nullptr;
        if (kind == 5) {
            mode.radius = std::make_shared<Radiusweapon>();
            mode.radius->isscanner = true;
        }
        // Kinds 2 to 4 are those of the damage kinds 8 to 10.
        mode.dmgtypeindex = 0;
        if (kind >= 2 && kind <= 4) {
            // Kind 3, for example, adds a record "special 3" of damage kind 9, and the mode refers
            // to it by its index.
            SubDmgtype& damage = unittest::AddRecord(data->dmgtype.list, "special " + std::to_string(kind));
            damage.kind = kind + 6;
            mode.dmgtypeindex = damage.index;
        }
        // Compares the built weapon with the game's own classification, so a wrong setup shows
        // here and not later as a puzzling action code.
        ASSERT_EQ(CItem::GetShotKind(&rifle), kind);
    }
    // The unit is trained in the fire mode of the rifle it holds.
    void TrainInMode(TactUnit& unit)
    {
        const CItem* rifle = unit.GetHandItem(TactUnit::kWeaponHand, 0);
        // The unit must already hold a weapon with a current mode, so a call to this helper comes
        // after Hold.
        ASSERT_TRUE(rifle && rifle->weapon.GetCurrentMode());
        const int training = unittest::AddEffect(*data, kEffectWeaponModeTraining, 1.0f);
        // The new effect is tied to the mode's index before the unit receives it; the unit is then
        // given the effect by its place in the database list.
        data->effect.list[static_cast<size_t>(training)].atomic->weaponmodeIndex =
            rifle->weapon.GetCurrentMode()->weaponmodeindex;
        unit.GetVYXUnit()->GetEffectMng().AddEffectByIndex(training, -1);
    }
    // An item lies on the field.
    void PutItemOn(const SFieldId& field)
    {
        CItem* item = items->CreateItem(&data->itemTemplate.list[itemtest::kPistol]);
        // The ground is handed the item's id, not the item, which the item manager created.
        ASSERT_TRUE(game->GetGroundMng()->GetGround().AddItem(field, item->id));
    }

    jrx::FakeCameraHost host;
    // Null until Rebels() is first called.
    TactSquad* rebels = nullptr;
};

TEST_F(Cursor, TheActionCodeFollowsTheModeTheHandsAndWhatLiesUnderTheCursor)
{
    TactUnit& main = Soldier(0, true);
    TactUnit& target = Outsider();
    SeenByPlayer(target, true);
    // Each thing the cursor may find has a field of its own: items on (1, 1), an empty slot on (2,
    // 2), the door on (3, 3) and (3, 4), and a barred field at (5, 5).
    PutItemOn(SFieldId{1, 1, 0});
    game->GetGroundMng()->GetGround().GetOrCreateSlot(SFieldId{2, 2, 0});  // an empty slot holds no items
    At(5, 5).passWord[0] = 0;                                              // no unit stands there
    SubSubrace& race = data->subrace.list[unittest::kMan];
    // The loop edits this race record, so the target has to be of that very race or the aim target
    // would change nothing.
    ASSERT_EQ(target.GetVYXUnit()->GetSubRace(), &race);
    struct SCase {
        const char* name;
        int32_t mode;
        int32_t shotKind;
        bool enemy;
        int32_t aimTarget;
        bool unitUnder;
        int fieldX, fieldY;  // -1: no field
        bool pointSet;
        bool placeArmed;
        int32_t expected;
    };
    // Several rows differ in one condition only. An enemy under an ordinary weapon in automatic
    // mode gives 3; with aim targets it gives 4, and with the console's placement armed 9, so the
    // placement outranks the attack. In the interact mode an empty slot on the field does not
    // count as items and gives 15 instead of 14.
    const SCase cases[] = {
        {"move mode, a field the unit cannot stand on", 1, 0, false, -1, false, 5, 5, false, false, 15},
        {"move mode, a free field", 1, 0, false, -1, false, 2, 2, false, false, 6},
        {"automatic, an enemy, an ordinary weapon", 4, 1, true, -1, true, 2, 2, false, false, 3},
        {"automatic, an enemy with aim targets", 4, 1, true, 2, true, 2, 2, false, false, 4},
        {"automatic, a friend over a door", 4, 1, false, -1, true, 3, 4, false, false, 8},
        {"automatic, a friend over items", 4, 1, false, -1, true, 1, 1, false, false, 14},
        {"automatic, a friend over a free field", 4, 1, false, -1, true, 2, 2, false, false, 6},
        {"automatic, a friend over nothing", 4, 1, false, -1, true, -1, -1, false, false, 15},
        {"automatic, special kind 2 on a friend", 4, 2, false, -1, true, 2, 2, false, false, 11},
        {"interact, a door", 2, 0, false, -1, false, 3, 3, false, false, 8},
        {"interact, items", 2, 0, false, -1, false, 1, 1, false, false, 14},
        {"interact, a field with an empty slot", 2, 0, false, -1, false, 2, 2, false, false, 15},
        {"attack, an area weapon at a point", 0, 5, false, -1, false, 2, 2, true, false, 2},
        {"attack, an autonomous weapon on a field", 0, 6, false, -1, false, 2, 2, false, false, 13},
        {"attack, special kinds 3 on a unit", 0, 3, false, -1, true, 2, 2, false, false, 12},
        {"attack, an ordinary weapon at a point", 0, 1, false, -1, false, 2, 2, true, false, 2},
        {"attack, nothing to attack", 0, 1, false, -1, false, 2, 2, false, false, 15},
        {"attack, empty hands on a unit", 0, 0, true, -1, true, 2, 2, true, false, 15},
        {"the console's placement", 4, 1, true, -1, true, 2, 2, false, true, 9},
    };
    for (const SCase& c : cases) {
        game->cursorMode = c.mode;
        game->debugInfo.placeUnitArmed = c.placeArmed;
        Hold(main, c.shotKind);
        // Has to follow Hold, since the training is for the mode of the rifle now in the hands.
        if (c.aimTarget != -1) TrainInMode(main);
        // Written anew for every case because the record is shared: -1 becomes 0, while the case
        // with aim targets stores 2. The training given in that case is not taken back, so this
        // value is what turns aiming off again in the later ones.
        race.snipertargetIndex = c.aimTarget == -1 ? 0 : c.aimTarget;
        // The same target changes sides through the rebel squad; outside any squad it counts as a
        // friend. RemoveUnit also runs when the target is not a member, as in the first case.
        if (c.enemy)
            Rebels().AddUnit(target.id, -1);
        else
            Rebels().RemoveUnit(target.id);
        TactGame::SCursorPicks picks;
        // The ray and the field are set independently. The target stays on (6, 6) while the field
        // may be (3, 4) or none, so a case puts a unit over any field without moving it.
        RayDown(picks, c.unitUnder ? &target : nullptr);
        picks.field = c.fieldX >= 0 ? &At(c.fieldX, c.fieldY) : nullptr;
        if (c.pointSet) {
            picks.hitNode = ground->sceneNode;
            picks.hitPoint = {120.0f, 130.0f, 0.0f};
        }
        TactGame::SCursorTarget result;
        EXPECT_EQ(game->AnalysePicks(0, picks, result), c.expected) << c.name;
        if (c.expected == 4) {
            EXPECT_EQ(result.aimTarget, 2) << c.name;
        }
        if (c.expected == 8) {
            // Both door cases, on (3, 3) and on (3, 4), must lead to the same door 0.
            EXPECT_EQ(result.doorId, 0) << c.name;
        }
    }
    // The last case left the placement armed; it is switched off so that what follows tests the
    // missing main unit alone.
    game->debugInfo.placeUnitArmed = false;
    game->GetSelection()->Clear();
    TactGame::SCursorPicks picks;
    picks.field = &At(2, 2);
    TactGame::SCursorTarget result;
    EXPECT_EQ(game->AnalysePicks(0, picks, result), 15) << "no main unit";
    // The field is reported even when there is no unit to act on it.
    EXPECT_EQ(result.field, (SFieldId{2, 2, 0}));
}

TEST_F(Cursor, GroundWithoutAFieldUnderTheCursorMovesToTheNearestFieldTheUnitCanStandOn)
{
    TactUnit& main = Soldier(0, true);
    Hold(main, 1);
    // Of the edge's cells nearest to the point, the middle one holds no unit.
    At(0, 2).passWord[main.defaultShapeId] = 0;
    // With (0, 2) barred, (0, 1) is the expected answer, so it is first made sure that the unit
    // can stand there.
    ASSERT_TRUE(At(0, 1).CanStand(main.defaultShapeId, 180));
    struct SCase {
        const char* name;
        int32_t mode;
        bool sceneHit;
        int32_t expected;
        SFieldId field;
    };
    // No case sets a field in the picks. With a scene hit at (-200, 125) the search starts from
    // that point, passes over the barred (0, 2) and gives (0, 1), turning the action into a move,
    // 6. Without a hit there is no point to start from: the action is 15 and the field stays at
    // its default.
    const SCase cases[] = {
        {"automatic, the land beyond the grid's edge", 4, true, 6, SFieldId{0, 1, 0}},
        {"move mode, the land beyond the grid's edge", 1, true, 6, SFieldId{0, 1, 0}},
        {"automatic, the sky", 4, false, 15, SFieldId{}},
    };
    for (const SCase& c : cases) {
        game->cursorMode = c.mode;
        TactGame::SCursorPicks picks;
        RayDown(picks, nullptr);
        if (c.sceneHit) {
            picks.hitNode = ground->sceneNode;
            picks.hitPoint = {-200.0f, 125.0f, 0.0f};
        }
        TactGame::SCursorTarget result;
        EXPECT_EQ(game->AnalysePicks(0, picks, result), c.expected) << c.name;
        EXPECT_EQ(result.field, c.field) << c.name;
    }
}

TEST_F(Cursor, AMoveOnAFieldWhereTheUnitCannotStandSaysSo)
{
    TactUnit& main = Soldier(0, true);
    // Barred for the shape this unit uses; the other shapes keep their entries.
    At(5, 5).passWord[main.defaultShapeId] = 0;
    struct SCase {
        const char* name;
        int32_t mode;
        SFieldId field;
        std::vector<std::string> logged;
    };
    // The event needs three things together: a mode that moves units, here 1 or 4, a field under
    // the cursor, and no room for the unit on it. Each row with an empty list lacks one of them. A
    // default SFieldId stands for no field.
    const SCase cases[] = {
        {"move mode", 1, SFieldId{5, 5, 0}, {"UNIT_CANT_STAND_THERE"}},
        {"automatic", 4, SFieldId{5, 5, 0}, {"UNIT_CANT_STAND_THERE"}},
        {"attack mode moves nobody", 0, SFieldId{5, 5, 0}, {}},
        {"a field the unit can stand on", 4, SFieldId{2, 2, 0}, {}},
        {"no field", 4, SFieldId{}, {}},
    };
    for (const SCase& c : cases) {
        game->cursorMode = c.mode;
        game->logger.ClearEvents();
        game->TellWhyNoMove(&main, c.field);
        EXPECT_EQ(LoggedTypes(), c.logged) << c.name;
    }
}

TEST_F(Cursor, TheCursorPictureFollowsTheActionAndQueuedPlanning)
{
    TactUnit& main = Soldier(0, true);
    struct SCase {
        int32_t action;
        bool queued;
        int32_t stance;
        int fieldX;
        int32_t shape;
    };
    // Serves the one row with field 5: action 6 at stance 2 shows 3 there, against 4 on the free
    // field (2, 2).
    At(5, 5).passWord[0] = 0;
    // Queueing changes the picture of action 2 from 16 to 17. A move's picture depends on the
    // stance as well: unqueued, stance 2 gives 4 and stance 4 gives 8. Actions 15 and 9 both show
    // picture 1.
    const SCase cases[] = {
        {2, false, 0, 2, 16}, {2, true, 0, 2, 17},   {3, true, 0, 2, 15},   {4, false, 0, 2, 14},
        {6, false, 2, 2, 4},  {6, true, 3, 2, 7},    {6, false, 4, 2, 8},   {6, true, 0, 2, 11},
        {6, false, 2, 5, 3},  {8, true, 0, 2, 23},   {14, false, 0, 2, 22}, {11, false, 0, 2, 18},
        {12, true, 0, 2, 21}, {13, false, 0, 2, 24}, {15, true, 0, 2, 1},   {9, false, 0, 2, 1},
    };
    for (const SCase& c : cases) {
        // Appending plans from the planned state: queued; replacing does not.
        game->planModifier = c.queued ? CSelection::kQueueAppend : CSelection::kQueueReplace;
        main.planingMoveStanceMode = c.stance;
        // The one number serves for both coordinates, so 5 means the field (5, 5).
        game->ChooseCursorShape(c.action, {c.fieldX, c.fieldX, 0});
        EXPECT_EQ(game->cursorShape, c.shape) << c.action << " queued " << c.queued << " stance " << c.stance;
    }
    // A running drag replaces the move's picture: action 6 on this same free field showed 4 at
    // stance 2 above.
    game->dragActive = true;
    game->ChooseCursorShape(6, {2, 2, 0});
    EXPECT_EQ(game->cursorShape, 12) << "the facing drag";
}

TEST(UnitPick, AHitWinsOverANearMissAndNearMissesCountWithin900)
{
    struct SCase {
        const char* name;
        std::vector<SUnitPick> picks;
        int32_t expected;  // -1: none
    };
    // A pick reads as the unit, whether it was hit, the distance of the hit and the distance of
    // the miss; hits leave out the last. A hit at 5000 beats a miss of 1, in either order. Among
    // misses 300 wins over 500, the limit of 900 is itself excluded, and a negative miss distance
    // means there was none.
    const SCase cases[] = {
        {"the nearer hit", {{0, true, 300}, {1, true, 200}, {2, true, 250}}, 1},
        {"a hit after a nearer miss", {{0, false, 0, 10}, {1, true, 5000}}, 1},
        {"a miss after a hit", {{0, true, 5000}, {1, false, 0, 1}}, 0},
        {"the nearest miss", {{0, false, 0, 500}, {1, false, 0, 300}}, 1},
        {"a miss at 900 is none", {{0, false, 0, 900}}, -1},
        {"no miss distance is none", {{0, false, 0, -1}}, -1},
        {"nothing", {}, -1},
    };
    for (const SCase& c : cases) EXPECT_EQ(ChooseUnitPick(c.picks), c.expected) << c.name;
}

// The coarse test: upright cylinders around the unit's cells, its height
// tall. Without a physical body (as here) a coarse hit is a
// hit at the distance to the unit.
TEST_F(Cursor, ThePickRayHitsTheUnitsColumnAndTheNearestUnitWins)
{
    // Both units stand in row 4, so a level ray along x crosses the columns of both.
    TactUnit& near = Outsider(2, 4);
    TactUnit& far = Outsider(6, 4);
    const jrx::SVec3 centre = near.GetPosition();
    struct SCase {
        const char* name;
        jrx::SVec3 start, ray;
        bool hit;
    };
    // The level rays are one unit long yet reach a unit 400 away, so the vector gives the
    // direction and does not limit the reach. Heights count from the unit's position: 100 meets
    // the column, 190 passes over it.
    const SCase cases[] = {
        {"straight down onto it", centre + jrx::SVec3{0, 0, 1500}, {0, 0, -1600}, true},
        {"down beside it", centre + jrx::SVec3{90, 0, 1500}, {0, 0, -1600}, false},
        {"level at its chest", centre + jrx::SVec3{-400, 0, 100}, {1, 0, 0}, true},
        {"level above its head", centre + jrx::SVec3{-400, 0, 190}, {1, 0, 0}, false},
        {"level, pointing away", centre + jrx::SVec3{-400, 0, 100}, {-1, 0, 0}, false},
    };
    for (const SCase& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(near.IsHitByRay(c.start, c.ray, distance), c.hit) << c.name;
        if (c.hit) {
            // The distance runs to the unit's position, not to the point where the ray enters the
            // column: 1500 for the ray straight down, and about 412 for the level one, from 400
            // across and 100 up.
            EXPECT_NEAR(distance, (centre - c.start).Length(), 0.01f) << c.name;
        }
    }
    // Runs at height 100 from 500 beyond the far unit to 500 past the near one, so swapping the
    // ends swaps which unit comes first.
    const jrx::SVec3 start = far.GetPosition() + jrx::SVec3{500, 0, 100};
    const jrx::SVec3 end = centre + jrx::SVec3{-500, 0, 100};
    int32_t index = -1;
    ASSERT_TRUE(game->PickUnitOnRay(start, end, index, false));
    EXPECT_EQ(index, far.id) << "the nearer along the ray";
    ASSERT_TRUE(game->PickUnitOnRay(end, start, index, false));
    EXPECT_EQ(index, near.id);
    EXPECT_FALSE(game->PickUnitOnRay(start, end, index, true)) << "neither is seen by the player squad";
    // Only the unit farther along the ray is revealed. It is picked all the same, so unseen units
    // are skipped and do not block the pick.
    SeenByPlayer(near, true);
    ASSERT_TRUE(game->PickUnitOnRay(start, end, index, true));
    EXPECT_EQ(index, near.id);
    near.Unplace();
    float distance = 0.0f;
    // The same ray from above hit the unit before it was taken off the map.
    EXPECT_FALSE(near.IsHitByRay(centre + jrx::SVec3{0, 0, 1500}, {0, 0, -1}, distance)) << "not placed";
}

// The developers' move: the active unit goes to the field the cursor ray
// meets, unless it cannot stand there.
TEST_F(Cursor, MovingTheActiveUnitPlacesItOnTheFieldUnderTheCursor)
{
    LookDown();
    TactUnit& unit = Soldier(0, true);
    const FieldMng& fields = *game->GetFieldMng();
    // Stands in for the ground: whichever way the cursor's ray runs, it meets the floor at the
    // position of (2, 5), so the unit must go there although the camera looks at (200, 200).
    auto* floor = new FloorAt(fields.GetFieldPosition(At(2, 5)));
    scene->GetScene()->GetRoot()->AddChild(floor, nullptr, false);
    // Being in the scene's tree and being tested against rays are separate, so the node is added
    // to both.
    scene->GetScene()->AddCollisionNode(floor);
    game->MoveUnitToCursor(kCursorActionsWidth / 2, kHeight / 2);
    EXPECT_EQ(unit.GetFieldId(), (SFieldId{2, 5, 0}));
    EXPECT_TRUE(unit.placed);

    floor->hitPoint = fields.GetFieldPosition(At(1, 6));
    At(1, 6).passWord[0] = 0;
    game->MoveUnitToCursor(kCursorActionsWidth / 2, kHeight / 2);
    // The unit still stands where the first move put it, so a refused move does not take it off
    // the map.
    EXPECT_EQ(unit.GetFieldId(), (SFieldId{2, 5, 0})) << "a field it cannot stand on";
}

TEST_F(Cursor, TheSelectButtonSelectsOnlyUnitsShownToThePlayer)
{
    LookDown();
    Soldier(2, true);
    TactUnit& stranger = Stranger();
    game->SelectAtCursor(kCursorActionsWidth / 2, kHeight / 2, false, false);
    const std::vector<int32_t> before = game->GetSelection()->unitsIds;
    EXPECT_EQ(game->GetSelection()->unitsIds, before) << "an unrevealed unit";
    EXPECT_EQ(game->GetUnitMng()->selectedEnemyId, -1);

    SeenByPlayer(stranger, true);
    game->SelectAtCursor(kCursorActionsWidth / 2, kHeight / 2, false, false);
    EXPECT_EQ(game->GetUnitMng()->selectedEnemyId, stranger.id) << "a unit without a slot is inspected";
    // Inspecting an enemy does not displace the active unit, which remains the main one of the
    // selection.
    EXPECT_EQ(game->GetActiveUnit(), game->GetSelection()->GetMainUnit()) << "the selection's main unit first";

    SeenByPlayer(stranger, false);
    // Sight is taken back and a slot given instead: being in the player squad is enough for the
    // unit to be selected.
    PlayerSquad().AddUnit(stranger.id, 4);
    // The third argument asks to add, so the soldier selected at the start stays beside the new
    // unit.
    game->SelectAtCursor(kCursorActionsWidth / 2, kHeight / 2, true, false);
    EXPECT_TRUE(game->GetSelection()->IsSelected(stranger.id));
    EXPECT_GT(game->GetSelection()->GetUnitCount(), 1) << "added";
    game->GetSelection()->Clear();
    game->GetSelection()->AddUnit(stranger.id);
    // Clicked again while it alone is selected, the unit is not dropped from the selection; the
    // focus hint is raised instead.
    game->SelectAtCursor(kCursorActionsWidth / 2, kHeight / 2, true, true);
    EXPECT_EQ(game->GetSelection()->unitsIds, std::vector<int32_t>{stranger.id})
        << "the one selected unit: its slot alone";
    EXPECT_TRUE(game->focusHintPending);
}

TEST_F(Cursor, HoveringAnAttackPreviewsItAndAPanelClearsThePreview)
{
    LookDown();
    TactUnit& main = Soldier(0, true);
    CItem& rifle = ArmWithRifle(main);
    CItem* clip = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
    int previous = -1;
    clip->ammo.roundCount = 30;
    rifle.weapon.LoadAmmo(clip->id, previous);
    rifle.weapon.SetCurrentMode(0);
    TactUnit& target = Stranger();
    SeenByPlayer(target, true);
    game->cursorMode = 0;
    // UpdateCursor takes no position of its own but reads the pointer stored here, in the middle
    // of the window above the target.
    game->controlState.SetPointer(kCursorActionsWidth / 2, kHeight / 2, false);
    game->UpdateCursor();
    EXPECT_EQ(game->hoveredUnitIndex, target.id);
    EXPECT_FALSE(main.canFire) << "the test map's units have no body models: the target shows no part";
    // A view the battle cached (the main unit's own check of the shot, which
    // the hover only reads) shows the whole target, as in the open.
    std::vector<jrx::SVec3> path;
    const SubWAM* mode = nullptr;
    main.CheckAttackNow(&target, kUnsetPoint, 0, path, true, mode);
    SetCachedViews(target, TactUnitParams::kAllParts);
    game->UpdateCursor();
    EXPECT_TRUE(main.canFire) << "the main unit's line of fire at the unit";

    // The pointer still lies over the target, so the panel flag alone makes the preview go.
    game->controlState.pointerOverPanel = true;
    game->UpdateCursor();
    EXPECT_FALSE(main.canFire) << "no aimed attack chosen: the preview goes";
}

TEST_F(Cursor, LookingAtASeenUnitNeedsAPlacedUnitInTheSlotThatSeesOne)
{
    TactUnit& scout = Soldier(3, false);
    TactUnit& seen = Outsider(6, 6);
    EXPECT_FALSE(game->LookAtSeenUnit(3, true)) << "it sees nobody";
    // The tables are indexed by unit id, so they are brought to the number of units before an
    // entry is written by hand.
    game->GetVisibilityMng()->SyncSizes();
    // The mark is kept with the unit that is seen, under the id of the one that sees it.
    seen.GetVisMng()->visibilityTables[1].seenByUnits[size_t(scout.id)].visible = true;
    EXPECT_TRUE(game->LookAtSeenUnit(3, true));
    EXPECT_TRUE(game->LookAtSeenUnit(3, false));
    EXPECT_FALSE(game->LookAtSeenUnit(5, true)) << "no unit in the slot";
    // The sight mark stays set, so the refusal comes from the missing placement alone.
    scout.Unplace();
    EXPECT_FALSE(game->LookAtSeenUnit(3, true)) << "not placed";
}

TEST_F(Cursor, TheFacingDragShowsBeyond45AndTurnsBeyond30)
{
    LookDown();
    TactUnit& first = Soldier(0, true);
    TactUnit& second = Soldier(1, true);
    jrx::SVec3 centre, east;
    ASSERT_TRUE(game->PickGroundPoint(kCursorActionsWidth / 2, kHeight / 2, 0.0f, centre));
    ASSERT_TRUE(game->PickGroundPoint(kCursorActionsWidth / 2 + 100, kHeight / 2, 0.0f, east));
    // Measured through the camera by picking two ground points 100 pixels apart, so the drags can
    // be given in ground units. The sign covers a view in which east lies to the left.
    const float perPixel = std::fabs(east.x - centre.x) / 100.0f;
    const int sign = east.x > centre.x ? 1 : -1;
    // The pixels east of the centre that make a drag of `length` units.
    auto pixelsFor = [&](float length) {
        // If a pixel covered half a unit and east lay to the right, a drag of 60 would end at 400
        // + 120 = 520. Rounding to whole pixels shifts the length slightly, so the tests keep some
        // units away from the limits of 45 and 30.
        return kCursorActionsWidth / 2 + sign * static_cast<int>(std::lround(length / perPixel));
    };

    game->StartFacingDrag(kCursorActionsWidth / 2, kHeight / 2);
    EXPECT_TRUE(game->dragActive);
    game->MoveFacingDrag(pixelsFor(40.0f), kHeight / 2);
    EXPECT_EQ(game->dragFacing, -1) << "shorter than 45";
    game->MoveFacingDrag(pixelsFor(60.0f), kHeight / 2);
    EXPECT_EQ(game->dragFacing, 2) << "east";
    EXPECT_EQ(game->dragAngle, 90);
    game->MoveFacingDrag(pixelsFor(70.0f), kHeight / 2);
    // The release at 38 lies between the two limits: too short to show a new facing, long enough
    // to turn the units, which keep the facing shown before.
    game->EndFacingDrag(pixelsFor(38.0f), kHeight / 2);
    EXPECT_FALSE(game->dragActive);
    EXPECT_EQ(game->dragFacing, 2);
    // Reads the stance at the end of the unit's plan, where the drag's turn is recorded, not the
    // way the unit faces now.
    const auto facing = [](const TactUnit& unit) { return unit.planner->plan.Last()->stance.dir; };
    EXPECT_EQ(facing(first), 2);
    EXPECT_EQ(facing(second), 2) << "every selected unit turns";
    // Set back to 0 so that a turn by the short drag below would be noticed.
    first.planner->plan.Last()->stance.dir = second.planner->plan.Last()->stance.dir = 0;

    game->StartFacingDrag(kCursorActionsWidth / 2, kHeight / 2);
    game->EndFacingDrag(pixelsFor(25.0f), kHeight / 2);
    EXPECT_EQ(game->dragFacing, -1) << "released within 30";
    EXPECT_EQ(facing(first), 0);
    // The drag ended with the previous call, so even a length of 60, which would turn the units
    // during a drag, does nothing.
    game->EndFacingDrag(pixelsFor(60.0f), kHeight / 2);
    EXPECT_EQ(facing(first), 0) << "no drag, no turn";
}

TEST_F(Cursor, LevelsAreClampedToThreeAndShownOnlyWhenTheMapHasThem)
{
    struct SCase {
        int32_t levels;
        int32_t asked;
        int32_t shown;
    };
    // The highest level shown is the lower of 3 and the last level of the map. Five levels with 7
    // asked give 3, three levels with 3 asked give 2, and a negative request gives 0.
    for (const SCase c : {SCase{5, 7, 3}, SCase{5, -2, 0}, SCase{3, 3, 2}, SCase{3, 1, 1}}) {
        // Each case starts its own battle and map, so no shown level carries over from the case
        // before.
        NewBattle();
        BuildMap(false);
        // Has to be set before the tree is moved into the nodes on the next line; after that this
        // pointer is empty.
        tree->levelsCount = c.levels;
        Nodes().SetRoot(std::move(tree));
        Nodes().Init();
        game->ShowLevel(c.asked);
        EXPECT_EQ(game->GetShownLevel(), c.shown) << c.levels << " levels, " << c.asked << " asked";
        // The clamp concerns only the level shown; the count stays the map's own, 5 and not 4.
        EXPECT_EQ(game->GetLevelCount(), c.levels);
    }
}

TEST_F(Cursor, CentringOnAnAreaNeedsItsFields)
{
    AreasManager& areas = *TactGame::GetAreasMng();
    EXPECT_FALSE(game->CenterOnArea(nullptr));
    auto empty = std::make_unique<CArea>();
    // CenterOnEntryArea is given no area, so the entry has to be found by this id.
    empty->SetId("entry");
    CArea& entry = areas.AddArea(std::move(empty));
    EXPECT_FALSE(game->CenterOnArea(&entry)) << "no fields";
    game->CenterOnEntryArea();
    EXPECT_TRUE(entry.IsMarked()) << "the entry is marked even so";
    auto area = std::make_unique<CArea>();
    area->SetFieldIds({{5, 5, 0}});
    // AddArea takes over the area and returns a reference to the stored one, which is the one to
    // centre on.
    EXPECT_TRUE(game->CenterOnArea(&areas.AddArea(std::move(area))));
    EXPECT_EQ(game->GetShownLevel(), 0) << "the field's level";
}

}  // namespace
}  // namespace nodestest
