// Unit models in a scene of the packed game data: the body of the armour
// with its parts, head, markers and effect graphics, the attachments'
// refresh rules, the models of held items with their add-ons, and a drawn
// frame of a soldier holding a rifle.
#include "VyxLib/animation/UnitModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/animation/StepPlanner.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelNode.h"

namespace {

using namespace itemtest;

constexpr char kSoldierBody[] = "units/models/humans/combat_suit.txt";
constexpr char kRobotBody[] = "units/models/robots/walker.txt";
constexpr char kRookieHead[] = "units/models/heads/rookie.txt";

void ExpectNearVec(const jrx::SVec3& a, const jrx::SVec3& b, const char* what)
{
    EXPECT_LT((a - b).Length(), 0.01f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

// Fixture that joins the unit database, the item world and a scene of the packed game data. Make
// puts a unit's model into the scene, Hold gives that unit an item, and a test then calls
// UpdateModel to have the attachments follow the unit's state.
class UnitModelTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        BuildItemWorld(*data);
        for (const auto& [item, file] : {std::pair{kRifle, "items/models/rifle.txt"},
                                         {kPistol, "items/models/pistol.txt"},
                                         {kScope, "items/models/scope.txt"},
                                         {kSilencer, "items/models/silencer.txt"}})
            Template(item).g_modelid.Assign(file);
        Template(kCombatArmour).armour->iswithhead = true;
        AddBody(unittest::kMan, kCombatArmour, kSoldierBody, "units/anims/VyxHumanoid/computed.txt");
        AddBody(unittest::kRobotWalking, kRobotArmour, kRobotBody, "units/anims/VyxRobot/computed.txt");
        // AddBody appends to the list, so the entry at the front is an earlier one; removing it
        // leaves the walker as the robot's body.
        data->subrace.list[unittest::kRobotWalking].ListOfArmour.erase(
            data->subrace.list[unittest::kRobotWalking].ListOfArmour.begin());
        for (const char* name : {"question_mark", "mark_arrow"}) {
            SubPGraphic& graphic = data->pGraphic.list.emplace_back();
            graphic.name = name;
            graphic.file = std::string("interface/models/") + name + ".txt";
        }
        data->pGraphic.OnLoaded(0);
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        object = std::make_unique<SceneObject>();
        object->CreateScene();
    }
    void TearDown() override
    {
        // The model goes first because it points to a unit and to the scene object. The units with
        // their inventories go before the item manager, and the shared data that all of them read
        // goes after these.
        model.reset();
        units.clear();
        object.reset();
        items.reset();
        CBasicAnimSystem::Destroy();
        DestroySharedData();
        GameSceneWorld::TearDown();
    }

    SubItemTemplate& Template(int index) { return data->itemTemplate.list[static_cast<size_t>(index)]; }
    // Appends an armour entry to the sub-race, tying the armour's template index to a body file,
    // and sets the animation type for the whole sub-race.
    void AddBody(int subRace, int armour, const char* file, const char* animations)
    {
        SubSubrace& record = data->subrace.list[static_cast<size_t>(subRace)];
        record.g_animationsid.Assign(animations);
        SubArmour& entry = record.ListOfArmour.emplace_back();
        entry.armourTemplateIndex = armour;
        entry.g_modelid.Assign(file);
    }
    // A unit of `subRace` (of the character at `character`, when not -1) in
    // `armour` with its model in the scene, subject made; UpdateModel not
    // yet called.
    CUnitModel& Make(int subRace, int armour, int character = -1)
    {
        units.push_back(unittest::MakeBareUnit(subRace));
        if (character >= 0) units.back()->CreateFromCharacterTemplate(character);
        EXPECT_TRUE(units.back()->EquipArmour(armour));
        // Replaces the model of an earlier call, so references to that one end here. Its unit
        // stays in the list, which keeps the old model's unit pointer valid until the old model is
        // destroyed.
        model = std::make_unique<CUnitModel>(units.back().get());
        model->SetSceneObject(object.get());
        model->CreateSubject();
        return *model;
    }
    CVYXUnit& Unit() { return *units.back(); }
    Inventory& Gear() { return *Unit().GetActiveInventory(); }
    // A new item of the template placed in `slot` of the unit's inventory.
    CItem* Hold(int templateIndex, InventorySlot* slot)
    {
        CItem* item = items->CreateItem(&Template(templateIndex));
        int displaced = -1;
        EXPECT_TRUE(Gear().PlaceItem(item->id, 0, 0, slot, displaced));
        // Gives up the reference from CreateItem. The item must then live on through its place in
        // the inventory, and the returned pointer is good for as long as it stays there.
        items->ReleaseItemRef(item);
        return item;
    }
    jrx::SVec3 HelperAt(const char* name) const
    {
        jrx::SVec3 at{0.0f, 0.0f, 0.0f};
        EXPECT_TRUE(object->GetHelperPosition(model->GetBody().GetNode(), name, at)) << name;
        return at;
    }
    int ModelChildren(const jrx::SceneNode* node) const
    {
        int count = 0;
        // The index is raised until no model child is found, so the count relies on the children
        // being numbered without gaps.
        for (int i = 0; object->FindModelChild(node, i); ++i) ++count;
        return count;
    }

    // Not owned: CreateSharedData makes it and DestroySharedData releases it in TearDown.
    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<SceneObject> object;
    std::vector<std::unique_ptr<CVYXUnit>> units;
    std::unique_ptr<CUnitModel> model;
};

TEST_F(UnitModelTest, TheBodyIsAttachedOnceWithItsPartsAndFramedOnce)
{
    CUnitModel& m = Make(unittest::kMan, kCombatArmour);
    m.UpdateModel();
    ASSERT_NE(m.GetBody().GetNode(), nullptr);
    EXPECT_EQ(m.GetBody().GetFileName(), kSoldierBody);
    EXPECT_NE(m.GetMarker().GetNode(), nullptr) << "the question mark hangs from the holder";
    EXPECT_EQ(m.GetBodyParts().size(), 6u);
    for (int part = 0; part < CUnitModel::kPartCount; ++part)
        EXPECT_GE(m.GetPartIndex(static_cast<CUnitModel::EPart>(part)), 0) << part;
    EXPECT_GE(m.GetEyesIndex(), 0);
    EXPECT_GE(m.GetPointIndex(), 0);
    // Copied by value, because the bounds of this node are overwritten further down.
    const jrx::SAABox3 framed = *SceneObject::GetNodeBounds(m.GetRootNode());
    EXPECT_FLOAT_EQ(framed.max.z, 150.0f);

    jrx::SceneNode* body = m.GetBody().GetNode();
    // Gives the root false bounds whose top is at 10. A second framing would put 150 back, so
    // finding 10 after the update proves that none took place.
    object->SetNodeBounds(m.GetRootNode(), 0.0f, 0.0f, 0.0f, 10.0f);
    m.UpdateModel();
    EXPECT_EQ(m.GetBody().GetNode(), body) << "nothing changed, nothing attached";
    EXPECT_FLOAT_EQ(SceneObject::GetNodeBounds(m.GetRootNode())->max.z, 10.0f) << "and not framed again";
}

TEST_F(UnitModelTest, AnotherInventoryOrTheDebugBodyReattachesTheBody)
{
    CUnitModel& m = Make(unittest::kMan, kCombatArmour);
    m.UpdateModel();
    // Marks the present node by name. Comparing pointers would not do, since a new node may be
    // given the address of the freed one.
    m.GetBody().GetNode()->SetName("before", true);
    Inventory battle;
    // The same armour as in the first inventory, so the change of inventory is the sole reason
    // left for attaching the body again.
    battle.SetArmourByIndex(kCombatArmour);
    Unit().tacticalInventory = &battle;
    m.UpdateModel();
    ASSERT_NE(m.GetBody().GetNode(), nullptr);
    EXPECT_FALSE(m.GetBody().GetNode()->GetName().Equals("before"));

    Unit().nakedMode = true;
    m.UpdateModel();
    EXPECT_EQ(m.GetBody().GetFileName(), "units/models/humans/female_n.txt");
    // The battle inventory is a local and ends with this test, while the unit lives until TearDown
    // and must not keep pointing to it.
    Unit().tacticalInventory = nullptr;
}

TEST_F(UnitModelTest, TheHeadFollowsTheArmoursWithHeadFlag)
{
    SubCharacter& rookie = data->character.list.emplace_back();
    rookie.subraceIndex = unittest::kMan;
    rookie.unit = std::make_shared<Characterunit>();
    rookie.unit->g_headmodelid.Assign(kRookieHead);
    const int character = static_cast<int>(data->character.list.size()) - 1;
    for (const bool withHead : {true, false}) {
        // Set before the model is made. The head is attached with either value of the flag, which
        // decides just whether it is shown.
        Template(kCombatArmour).armour->iswithhead = withHead;
        CUnitModel& m = Make(unittest::kMan, kCombatArmour, character);
        m.UpdateModel();
        ASSERT_NE(m.GetHead().GetNode(), nullptr);
        EXPECT_EQ(m.GetHead().GetFileName(), kRookieHead);
        // The question mark takes the body's place. Turning it off must bring back the state from
        // before: the marker is hidden again, and a head hidden by the armour's flag has to stay
        // hidden instead of being shown with the body.
        m.ShowQuestionMark(true);
        EXPECT_TRUE(m.GetBody().IsHidden());
        EXPECT_FALSE(m.GetMarker().IsHidden());
        m.ShowQuestionMark(false);
        EXPECT_FALSE(m.GetBody().IsHidden());
        EXPECT_EQ(m.GetHead().IsHidden(), !withHead) << withHead;
        EXPECT_TRUE(m.GetMarker().IsHidden());
    }
}

TEST_F(UnitModelTest, AtMostFourEffectGraphicsAreShown)
{
    const char* files[] = {"interface/models/mark_arrow.txt", "interface/models/question_mark.txt",
                           "items/models/scope.txt", "items/models/silencer.txt", "items/models/pistol.txt"};
    std::vector<int> effects;
    for (const char* file : files) {
        effects.push_back(unittest::AddEffect(*data, kEffectGraphical, 1.0f));
        data->effect.list[static_cast<size_t>(effects.back())].atomic->g_graphicid.Assign(file);
    }
    CUnitModel& m = Make(unittest::kMan, kCombatArmour);
    Unit().GetEffectMng().RebuildLookups();
    for (const int effect : effects) Unit().GetEffectMng().AddEffectByIndex(effect, -1);
    // The effect manager does hold all five graphics, so the limit to the available places is
    // applied by the model.
    ASSERT_EQ(Unit().GetEffectMng().GetModifiers().graphics.size(), 5u);
    m.UpdateModel();
    for (int i = 0; i < CUnitModel::kGraphicsCount; ++i) {
        EXPECT_NE(m.GetGraphics(i).GetNode(), nullptr) << i;
        EXPECT_EQ(m.GetGraphics(i).GetHelperName(), "parent_shield");
    }
    for (const int effect : effects) Unit().GetEffectMng().RemoveEffectByIndex(effect, -1);
    ASSERT_TRUE(Unit().GetEffectMng().GetModifiers().graphics.empty());
    // The places are emptied by the update, not by removing the effects, so the nodes stay until
    // UpdateModel runs.
    m.UpdateModel();
    for (int i = 0; i < CUnitModel::kGraphicsCount; ++i) EXPECT_EQ(m.GetGraphics(i).GetNode(), nullptr) << i;
}

TEST_F(UnitModelTest, WeaponPointsOfRobotMountsAndHands)
{
    CUnitModel& robot = Make(unittest::kRobotWalking, kRobotArmour);
    robot.UpdateModel();
    jrx::SVec3 root{0.0f, 0.0f, 0.0f};
    robot.GetSubject()->GetRootPosition(root);
    jrx::SVec3 mount;
    // The last argument counts mounts from zero, so 1 asks for the helper of the second weapon.
    robot.GetWeaponPointPosition(mount, 2, 1);
    ExpectNearVec(mount, HelperAt("parent_weapon2"), "mount 2");
    // Beyond the four mounts the hand's point is asked: a walker's right
    // hand is its right gun pod.
    jrx::SVec3 outside{9.0f, 9.0f, 9.0f};
    robot.GetWeaponPointPosition(outside, 2, 5);
    ExpectNearVec(outside, HelperAt("S_HAND_RIGHT_0"), "slot 5 asks the right hand");
    EXPECT_GT((outside - root).Length(), 30.0f) << "the pod stands out of the hull";

    // This destroys the robot's model, so the reference to it must not be used from here on.
    CUnitModel& soldier = Make(unittest::kMan, kCombatArmour);
    soldier.UpdateModel();
    jrx::SVec3 right;
    jrx::SVec3 left;
    // With slot 0 the second argument picks the hand: 2 is the right one and 1 the left one.
    soldier.GetWeaponPointPosition(right, 2, 0);
    soldier.GetWeaponPointPosition(left, 1, 0);
    ExpectNearVec(right, HelperAt("S_HAND_RIGHT_0"), "right");
    ExpectNearVec(left, HelperAt("S_HAND_LEFT_0"), "left");
}

TEST_F(UnitModelTest, AnAttachmentPosesWhenTheBodyMovesAndIsSeen)
{
    CUnitModel& m = Make(unittest::kMan, kCombatArmour);
    m.UpdateModel();
    m.CreatePreviewPlanner();
    ModelAttachment holder = m.GetHolder();  // a copy on the same node and subject
    struct SStep {
        const char* what;
        int32_t time;
        bool force, forceFull, ignoreCull, hidden, seen;
        bool posed;
    };
    // The preview's stance shift keeps the body moving for 4 s.
    const SStep steps[] = {
        {"moving, not seen", 100, false, false, false, false, false, false},
        {"moving, culling ignored", 200, false, false, true, false, false, true},
        {"moving but hidden", 300, false, false, true, true, true, false},
        {"forced while hidden", 400, true, false, false, true, false, true},
        {"the same time, nothing asked", 400, false, false, false, true, false, true},
        {"moving and seen", 500, false, false, false, false, true, true},
        {"a full refresh forced, not seen", 600, false, true, false, false, false, false},
        {"still, a change of the queues reported", 9000, false, false, false, false, true, true},
        {"still and posed: it only follows", 9100, false, false, false, false, false, true},
    };
    for (const SStep& s : steps) {
        if (s.hidden)
            holder.Hide();
        else
            holder.ShowTree();
        // Sets by hand what drawing would leave behind: a mask other than zero counts as seen.
        holder.GetNode()->SetVisiblePassMask(s.seen ? 1u : 0u);
        holder.Update(s.time, s.force, false, s.forceFull, s.ignoreCull);
        EXPECT_EQ(holder.IsPosed(), s.posed) << s.what;
        // The subject's time moves on in every row, even where the holder is left unposed, so
        // skipping a pose does not hold the animation back.
        EXPECT_EQ(m.GetSubject()->GetTime(), s.time) << s.what;
    }
}

TEST_F(UnitModelTest, AStillBodyIsPosedOnceWhenAskedAtTheSameTime)
{
    CUnitModel& m = Make(unittest::kMan, kCombatArmour);
    m.UpdateModel();
    // Takes away the changes reported while the model was set up. Left in place, they could get
    // the still body posed and hide what is tested here.
    m.GetSubject()->ConsumeChangedFlags();
    ModelAttachment holder = m.GetHolder();
    holder.GetNode()->SetVisiblePassMask(0u);
    // No planner was created, so the body is still. The last argument, which ignores culling,
    // helped a moving body in the test above but does not help a still one.
    holder.Update(500, false, false, false, true);
    EXPECT_FALSE(holder.IsPosed()) << "still and not seen, whatever the culling switch";
    holder.GetNode()->SetVisiblePassMask(1u);
    holder.Update(500, false, false, false, true);
    EXPECT_FALSE(holder.IsPosed()) << "the same time without poseIfStill does nothing";
    holder.Hide();
    // The third argument asks for a pose at an unchanged time. Being hidden outweighs it, and the
    // same call succeeds once the tree is shown again.
    holder.Update(500, false, true, false, true);
    EXPECT_FALSE(holder.IsPosed()) << "hidden";
    holder.ShowTree();
    holder.Update(500, false, true, false, true);
    EXPECT_TRUE(holder.IsPosed());
}

TEST_F(UnitModelTest, ARobotShowsItsWeaponAtEachMount)
{
    Make(unittest::kRobotWalking, kRobotArmour);
    InventorySlot* hand = Gear().GetRobotHandSlot();
    ASSERT_NE(hand, nullptr);
    Hold(kPistol, hand);
    // The count goes from 2 to 6 on the same slot, so attachments are added to a model already in
    // use. Six is cut to the four mounts a robot has, with attachment k at helper k of the table.
    for (const int count : {2, 6}) {
        hand->SetCount(count);
        model->UpdateModel();
        const int shown = std::min(count, 4);
        ASSERT_EQ(hand->GetAttachmentCount(), shown);
        for (int k = 0; k < shown; ++k) {
            EXPECT_NE(hand->GetAttachment(k).GetNode(), nullptr) << count << " " << k;
            EXPECT_EQ(hand->GetAttachment(k).GetHelperName(), kRobotWeaponHelpers[static_cast<size_t>(k)]);
        }
    }
}

TEST_F(UnitModelTest, HeldWeaponsHangAtTheirHelperWithTheirAddOns)
{
    Make(unittest::kMan, kCombatArmour);
    CItem* rifle = Hold(kRifle, Gear().GetDoubleHandSlot());
    ModelAttachment& record = Gear().GetDoubleHandSlot()->GetAttachment(0);
    // The weapon's own helper is taken when the body has one of that name; otherwise the helper of
    // the double-handed slot is used.
    for (const auto& [own, expected] :
         {std::pair{"parent_palm_right", "parent_palm_right"}, {"no_such_helper", "parent_double-handed"}}) {
        Template(kRifle).weapon->righthandhelper.Assign(own);
        model->UpdateModel();
        EXPECT_EQ(record.GetHelperName(), expected) << own;
    }
    ASSERT_NE(record.GetNode(), nullptr);
    EXPECT_EQ(ModelChildren(record.GetNode()), 0);

    // A scope and a silencer: the weapon's model is built again with both.
    const uint64_t bare = rifle->GetModelKey();
    CItem* scope = items->CreateItem(&Template(kScope));
    CItem* silencer = items->CreateItem(&Template(kSilencer));
    rifle->weapon.visorAddonId = scope->id;
    rifle->weapon.muzzleAddonId = silencer->id;
    EXPECT_NE(rifle->GetModelKey(), bare);
    model->UpdateModel();
    EXPECT_EQ(record.GetModelKey(), rifle->GetModelKey());
    EXPECT_EQ(ModelChildren(record.GetNode()), 2) << "the silencer at muzzle and the scope at scope";
    // The ids are cleared before the two items are released, so the rifle does not name items that
    // may be gone.
    rifle->weapon.visorAddonId = rifle->weapon.muzzleAddonId = -1;
    items->ReleaseItemRef(scope);
    items->ReleaseItemRef(silencer);

    Template(kRifle).g_modelid.Assign("");
    model->UpdateModel();
    EXPECT_EQ(record.GetNode(), nullptr) << "an item without model shows nothing";
}

TEST_F(UnitModelTest, ASoldierHoldingARifleIsDrawnWithItInHand)
{
    Make(unittest::kMan, kCombatArmour);
    Hold(kRifle, Gear().GetDoubleHandSlot());
    model->CreatePreviewPlanner();
    model->UpdateModel();
    auto* camera = new jrx::SceneCamera;
    camera->SetDepthRange(10.0, 2000.0);
    // Looks from 300 units in front along y at a point 100 above the ground, with z up, so the
    // standing body lies between the depth limits of 10 and 2000.
    camera->LookAt(0.0f, -300.0f, 100.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 1.0f);
    object->SelectCamera(camera);
    // Runs after UpdateModel has attached the models and before any position is read, since the
    // helper and the weapon get their places from this pose.
    model->UpdateAnimation(1000, false, true, true);
    const jrx::SceneNode* weapon = Gear().GetDoubleHandSlot()->GetAttachment(0).GetNode();
    ASSERT_NE(weapon, nullptr);
    const jrx::SVec3 helper = HelperAt("parent_double-handed");
    const jrx::SVec3 held = SceneObject::GetNodeMatrix(weapon)->GetTranslation();
    // The weapon's origin has to coincide with the hand helper within one unit, which shows that
    // it follows the posed body and does not rest at the scene's origin.
    EXPECT_LT((held - helper).Length(), 1.0f);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    object->RenderFrame();
    // The frame was cleared to black, so each pixel with some colour in it was covered by
    // something drawn.
    int covered = 0;
    for (int x = 0; x < scene_test::kWidth; ++x)
        for (int y = 0; y < scene_test::kHeight; ++y) {
            const scene_test::SPixel p = Pixel(x, y);
            covered += p[0] + p[1] + p[2] > 0 ? 1 : 0;
        }
    EXPECT_GT(covered, 20) << "the body is drawn where it stands";
}

}  // namespace

namespace {

TEST_F(UnitModelTest, PlannerArrowsAreDrawnAndTheGLStateRestored)
{
    CUnitModel& m = Make(unittest::kMan, kCombatArmour);
    // The cast holds because the unit is of the man sub-race, whose subject is a humanoid one. The
    // planner is not attached as a driver; DebugDraw is called on it directly.
    animtest::StepPlanner planner(static_cast<HumanoidAnimSubject*>(m.GetSubject()));
    planner.GetFootSteps().Add(std::make_unique<FootStep>());  // no leg: drawn as the right foot
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The view spans -20 to 20 both ways, so the origin falls on the centre pixel that is read
    // below.
    glOrtho(-20.0, 20.0, -20.0, 20.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    // Lighting and texturing are switched on beforehand, because DebugDraw's restoring of them
    // could not be seen if they were off already.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    planner.DebugDraw();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Switched off again so the state set for this check does not reach later drawing.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    const scene_test::SPixel centre = Pixel(scene_test::kWidth / 2, scene_test::kHeight / 2);
    EXPECT_GT(centre[2], 200) << "blue for the right foot";
    EXPECT_LT(centre[0], 50);
}

}  // namespace
