// Map objects: the tree's levels and the damage stages of destructible
// objects.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "jrxkit/core/scene/SceneModelNode.h"

namespace {

// A destructible object of `hpMax` hit points with `stages` damage models.
class Destructible {
public:
    // Builds the models first and hands the object plain pointers to them, so the object owns none
    // of its damage models. With `stages` 0 the loop does not run and the object has no model at
    // all.
    Destructible(int32_t hpMax, int stages, bool canBeDestructed = true)
    {
        SDestructParams params;
        params.sturdiness = hpMax;
        params.canBeDestructed = canBeDestructed;
        for (int i = 0; i < stages; ++i) {
            models.push_back(std::make_unique<jrx::SceneModelNode>());
            params.damageModels.push_back(models.back().get());
        }
        object = std::make_unique<NodeInfoDestruct>(nullptr, SNodeInfoPlace{}, params);
    }
    NodeInfoDestruct& operator*() { return *object; }
    NodeInfoDestruct* operator->() { return object.get(); }
    jrx::SceneNode* Model(int stage) const { return models[static_cast<size_t>(stage)].get(); }

private:
    // Members are destroyed in reverse order of declaration: the object goes first, then the
    // models its pointers refer to. Swapping the two members would leave the object with dangling
    // pointers while it is destroyed.
    std::vector<std::unique_ptr<jrx::SceneNode>> models;
    std::unique_ptr<NodeInfoDestruct> object;
};

std::unique_ptr<NodeInfo> NodeObject(int32_t level, int32_t levelsCount)
{
    SNodeInfoPlace place;
    place.level = level;
    place.levelsCount = levelsCount;
    return std::make_unique<NodeInfo>(nullptr, place);
}

// With 100 hit points and three models the bands are 80 to 100, 40 to 79 and 0 to 39. The cases
// sit on both sides of each edge, where an off-by-one in a comparison would show.
TEST(NodeInfoDestructTest, HitPointsChooseTheDamageStage)
{
    Destructible wall(100, 3);
    const struct {
        int32_t hp;
        int32_t stage;
    } cases[] = {{100, 0}, {80, 0}, {79, 1}, {40, 1}, {39, 2}, {1, 2}, {0, 2}};
    for (const auto& c : cases) {
        wall->hp = c.hp;
        EXPECT_EQ(wall->UpdateActiveModel(), wall.Model(c.stage)) << c.hp;
        EXPECT_EQ(wall->activeModel, c.stage) << c.hp;
    }
    // Hit points of 0 alone still show the last stage, as the last case proves; this flag is what
    // takes the model away. The stage then becomes 3, one past the last of the three models.
    wall->isDestroyedNow = true;
    EXPECT_EQ(wall->UpdateActiveModel(), nullptr) << "no wreck";
    EXPECT_EQ(wall->activeModel, 3);
}

// The reverse of the mapping above. With three models, stage 1 spans 40 to 80 and gets 60, stage 2
// spans 0 to 40 and gets 20. Stage 0 gives full hit points, not a middle.
TEST(NodeInfoDestructTest, AStageSetsHitPointsInTheMiddleOfItsBand)
{
    const struct {
        int stages;
        int32_t stage;
        bool accepted;
        int32_t hp;
    } cases[] = {{3, 1, true, 60}, {3, 2, true, 20},   {3, 0, true, 100},   {5, 1, true, 70},
                 {5, 4, true, 10}, {5, 5, false, 100}, {5, -1, false, 100}, {0, 0, false, 100}};
    for (const auto& c : cases) {
        Destructible wall(100, c.stages);
        // A stage without a model is refused and leaves the hit points at 100. An object without
        // models refuses even stage 0.
        EXPECT_EQ(wall->SetActiveModel(c.stage), c.accepted) << c.stages << " " << c.stage;
        EXPECT_EQ(wall->hp, c.hp) << c.stages << " " << c.stage;
        if (c.accepted) {
            EXPECT_EQ(wall->activeModel, c.stage) << "the hit points map back to the stage";
        }
    }
}

TEST(NodeInfoDestructTest, DamageDestroysOnlyWhatMayBeDestroyed)
{
    Destructible wall(30, 2), pillar(30, 2, false);
    EXPECT_EQ(wall->ApplyDamage(10), 20);
    EXPECT_EQ(wall->ApplyDamage(20), 0);
    EXPECT_TRUE(wall->isDestroyedNow);
    // The damage equals the pillar's 30 hit points and would bring it to 0, but an object that may
    // not be destroyed keeps 1.
    EXPECT_EQ(pillar->ApplyDamage(30), 1);
    EXPECT_FALSE(pillar->isDestroyedNow);
    EXPECT_EQ(wall->ApplyDamage(5), 0) << "a destroyed object ignores damage";
    EXPECT_EQ(wall->hp, 0);
    wall->ResetDamage();
    EXPECT_EQ(wall->hp, 30);
    EXPECT_FALSE(wall->isDestroyedNow);
}

TEST(NodeInfoDestructTest, TheLastModelBecomesTheWreck)
{
    SDestructParams params;
    // Declared before the door, so that they outlive the pointers it keeps to them.
    jrx::SceneModelNode intact, wreck;
    params.damageModels = {&intact, &wreck};
    // Takes the last model out of the damage stages: of the two models given, one remains as a
    // stage and the other becomes `hasDestruct`.
    params.lastModelIsWreck = true;
    NodeInfoDestruct door(nullptr, SNodeInfoPlace{}, params);
    EXPECT_EQ(door.GetDamageModels().size(), 1u);
    EXPECT_EQ(door.hasDestruct, &wreck);
    door.activeModel = 7;  // a map-object file's stage outside the models
    EXPECT_EQ(door.GetActiveModel(), &wreck);
}

TEST(NodeInfoTest, AChildBelowItsParentMovesUpWithItsSubtree)
{
    // The child at level 0 rises by 2 to its parent's level 2, and the grandchild moves by the
    // same 2, from 1 to 3, so the distances within the subtree stay.
    std::unique_ptr<NodeInfo> parent = NodeObject(2, 1);
    std::unique_ptr<NodeInfo> child = NodeObject(0, 1);
    NodeInfo* grandChild = child->AddChild(NodeObject(1, 1));
    NodeInfo* added = parent->AddChild(std::move(child));
    EXPECT_EQ(added->parent, parent.get());
    EXPECT_EQ(added->level, 2);
    EXPECT_EQ(grandChild->level, 3);
}

// Adding the wing's child of 3 levels lifts the wing and the building from 1 to 3; the root
// already has 5 and keeps it.
TEST(NodeInfoTest, LevelCountsRiseUpToTheFirstAncestorWithEnough)
{
    std::unique_ptr<NodeInfo> root = NodeObject(0, 5);
    NodeInfo* building = root->AddChild(NodeObject(0, 1));
    NodeInfo* wing = building->AddChild(NodeObject(0, 1));
    wing->AddChild(NodeObject(0, 3));
    EXPECT_EQ(wing->levelsCount, 3);
    EXPECT_EQ(building->levelsCount, 3);
    EXPECT_EQ(root->levelsCount, 5);
    // The cursor is the caller's place among the children. It starts at 0, turns to -1 once the
    // last child is handed out, and -1 makes the next call return null.
    int cursor = 0;
    EXPECT_EQ(root->NextChild(cursor), building);
    EXPECT_EQ(cursor, -1);
    EXPECT_EQ(root->NextChild(cursor), nullptr);
}

TEST(NodeInfoTest, PathsJoinTheNamesFromTheRoot)
{
    std::unique_ptr<NodeInfo> root = NodeObject(0, 1);
    // The root gets a name but no slot name: name paths open with "map", slot paths with a slash.
    root->name = "map";
    NodeInfo* house = root->AddChild(NodeObject(0, 1));
    house->name = "house";
    house->slotName = "plot";
    NodeInfo* door = house->AddChild(NodeObject(0, 1));
    door->name = "door";
    door->slotName = "entrance";
    root->BuildNamePaths(true);
    root->BuildSlotPaths(true);
    EXPECT_STREQ(door->namePath.CStr(), "map/house/door");
    EXPECT_STREQ(door->slotPath.CStr(), "/plot/entrance");
}

}  // namespace
