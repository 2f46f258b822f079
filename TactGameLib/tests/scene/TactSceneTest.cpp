// The battle's scene: show modes and their render paths, the node helpers,
// the physics debug list and the segment queries over collision objects
// that answer as a test tells them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/animation/TactPhysicsController.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// A collision object that hits every segment at `hitPoint` (when `hits`),
// and counts the questions it is asked. As the engine's nodes, it answers
// only when it has no earlier best hit (material -1) or a nearer one.
class FakeObject : public jrx::SceneNode {
public:
    FakeObject(bool hitsSegments, const jrx::SVec3& point) : hits(hitsSegments), hitPoint(point) {}
    jrx::SceneNode* SegmentTest(const jrx::SVec3& start, const jrx::SVec3&, jrx::SVec3& bestPoint, jrx::SVec3&,
                                int& bestMaterial, int& word) override
    {
        ++asked;
        // Noted before the early returns, so an object that misses, or is not the nearest, still
        // shows which word reached it.
        lastWord = word;
        if (!hits) return nullptr;
        // Squared distances are enough to compare. On a tie the earlier object keeps the hit,
        // because only a strictly nearer point replaces it.
        if (bestMaterial != -1 && start.DistanceSq(bestPoint) <= start.DistanceSq(hitPoint)) return nullptr;
        bestPoint = hitPoint;
        // Anything but -1 tells the next object in the list that bestPoint holds a real hit to be
        // compared with.
        bestMaterial = 0;
        return this;
    }
    jrx::SceneNode* SegmentTestFiltered(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& bestPoint,
                                        jrx::SVec3& bestNormal, int& bestMaterial, const std::vector<int>* ignored,
                                        int& word) override
    {
        // Keeps the address and not a copy, so a test can check that the caller's own list was
        // passed on. The rest is left to SegmentTest, which also does the counting.
        lastIgnored = ignored;
        return SegmentTest(start, end, bestPoint, bestNormal, bestMaterial, word);
    }
    bool SegmentHitsMaterial(const jrx::SVec3&, const jrx::SVec3&, float, int, bool) override
    {
        // Shares the counter with SegmentTest, so asked is the total over both kinds of query and
        // has to be cleared before a single query is measured.
        ++asked;
        return hits;
    }

    bool hits;
    jrx::SVec3 hitPoint;
    int asked = 0;
    int lastWord = -1;
    const std::vector<int>* lastIgnored = nullptr;
};

class TactSceneTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        game = std::make_unique<TactGame>();
        scene = game->CreateTactScene();
    }
    void TearDown() override
    {
        // Ends the battle, and with it the scene and the fake objects under its root, before the
        // base fixture takes down what they were built on.
        game.reset();
        GameSceneWorld::TearDown();
    }

    // A fake collision object under the scene's root (the root owns it).
    FakeObject& AddObject(bool hits, const jrx::SVec3& point)
    {
        // Two registrations are needed: AddChild gives the node its owner, and AddCollisionNode
        // puts it on the list the queries walk. The returned reference is good for as long as the
        // scene lives.
        auto* object = new FakeObject(hits, point);
        scene->GetScene()->GetRoot()->AddChild(object, nullptr, false);
        scene->GetScene()->AddCollisionNode(object);
        return *object;
    }

    std::unique_ptr<TactGame> game;
    TactScene* scene = nullptr;
};

TEST_F(TactSceneTest, ShowModesChooseTheSkyBoxThePathAndTheMaterials)
{
    scene->Init(true);
    ASSERT_NE(scene->GetScene(), nullptr);
    EXPECT_STREQ(scene->GetScene()->GetName().CStr(), "SceneObject");
    const int original = ColourMaterial(1.0f, 0.0f, 0.0f, "tactRed");
    jrx::SceneModelLeaf* leaf = Leaf(Square(0.0f, 0.0f, 1.0f), original);
    // The leaf has to hang under the scene's root for a change of mode to reach its material.
    scene->GetScene()->GetRoot()->AddChild(leaf, nullptr, false);
    struct SStep {
        int mode;
        bool skyBox;
        TactScene::ERenderPath path;
    };
    // Leaving a mode without the sky box brings it back (3 to 4 included).
    const SStep steps[] = {{3, false, TactScene::kNightPath},        {4, true, TactScene::kInfraPath},
                           {5, false, TactScene::kPsiPath},          {6, false, TactScene::kEmpPath},
                           {8, true, TactScene::kDirectPath},        {7, false, TactScene::kDirectPath},
                           {1, true, TactScene::kPostProcessedPath}, {0, true, TactScene::kPostProcessedPath}};
    // The steps form one walk, each mode being entered from the one before it. The order therefore
    // matters: mode 4 follows 3 and mode 1 follows 7, so both show the sky box coming back.
    for (const SStep& step : steps) {
        scene->SetShowMode(step.mode);
        EXPECT_EQ(scene->IsSkyBoxAllowed(), step.skyBox) << step.mode;
        EXPECT_EQ(scene->ChooseRenderPath(), step.path) << step.mode;
    }
    // The walk ended in mode 0, so this is a real change and swaps the material.
    scene->SetShowMode(3);
    EXPECT_NE(leaf->GetMaterial(), original) << "the night-vision material";
    // The original material is put back by hand while the mode stays 3. If the next call did its
    // work again the leaf would lose it, so finding it still there shows that a repeated mode is
    // ignored.
    leaf->SetMaterial(original, false);
    scene->SetShowMode(3);
    EXPECT_EQ(leaf->GetMaterial(), original) << "the same mode again installs nothing";
    // A number without a mode of its own is stored as given, not rejected or clamped, and frames
    // fall back to the plain path.
    scene->SetShowMode(42);
    EXPECT_EQ(scene->GetShowMode(), 42);
    EXPECT_EQ(scene->ChooseRenderPath(), TactScene::kPlainPath);
}

TEST_F(TactSceneTest, WithoutEffectsModesSwitchMaterialsButFramesStayPlain)
{
    scene->Init(false);
    const int original = ColourMaterial(0.0f, 1.0f, 0.0f, "tactGreen");
    jrx::SceneModelLeaf* leaf = Leaf(Square(0.0f, 0.0f, 1.0f), original);
    scene->GetScene()->GetRoot()->AddChild(leaf, nullptr, false);
    scene->SetShowMode(4);
    EXPECT_NE(leaf->GetMaterial(), original) << "the infra material";
    // Mode 4 chose the infra path in the test above, after Init(true). With Init(false) the
    // materials are swapped all the same, but the path stays plain.
    EXPECT_EQ(scene->ChooseRenderPath(), TactScene::kPlainPath);
    scene->RenderFrame();
}

TEST(TactSceneWithoutBattle, InitMakesNoScene)
{
    // This test uses no fixture, so there is no TactGame. Init then leaves the scene null, and the
    // calls after it have to cope with that by returning false or null.
    TactScene scene;
    scene.Init(true);
    EXPECT_EQ(scene.GetScene(), nullptr);
    jrx::SVec3 point;
    int nodeId = 0;
    EXPECT_FALSE(scene.TestSegment({0, 0, 0}, {1, 0, 0}, point, nodeId));
    EXPECT_EQ(scene.CreateModelNode(nullptr, nullptr, nullptr, true, false), nullptr);
    EXPECT_EQ(scene.GetCurrentCamera(), nullptr);
}

TEST_F(TactSceneTest, CreatedModelNodesAreSetUpAsMapGeometry)
{
    scene->CreateScene(false);
    jrx::SceneNode* parent = scene->GetScene()->AddNode(new jrx::SceneNode, nullptr);
    const jrx::SMat4_4 place(100.0f, 0.0f, 0.0f);
    // A null model is accepted here: the node is still made, placed and given its flags and its
    // record.
    jrx::SceneNode* node = scene->CreateModelNode(parent, nullptr, &place, true, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(scene->GetParentNode(node), parent);
    const uint32_t flags = node->GetFlags();
    // The four bits are masked together, so one check proves them all clear.
    EXPECT_EQ(
        flags & (jrx::SceneNode::kGameFlag8000 | jrx::SceneNode::kNewNode | 0x8u | jrx::SceneNode::kAdvancedLighting),
        0u);
    EXPECT_NE(flags & jrx::SceneNode::kLightMap, 0u);
    EXPECT_EQ(scene->GetNodeInfo(node)->flags, 1);
    // The search starts at the parent, passes over its unflagged record and goes down to the
    // child, whose flags were just seen to be 1.
    EXPECT_EQ(scene->FindFlaggedNodeInfo(parent), node) << "the parent's record is not flagged";
    EXPECT_FLOAT_EQ(node->GetWorldMatrix()->GetTranslation().x, 100.0f);
    // A model file that cannot be found gives null, so callers have to test the result.
    EXPECT_EQ(scene->LoadModelNode(nullptr, "Models/none_such.mdl", false), nullptr);
}

TEST_F(TactSceneTest, LoadedModelsReceiveShadowsUnlessAskedNotTo)
{
    scene->CreateScene(false);
    // The shadow receiver and main tree flags go together, both set for false and both clear for
    // true. The light map flag is set either way.
    for (const bool notReceiver : {false, true}) {
        jrx::SceneNode* node = scene->LoadModelNode(nullptr, "Scenes/Demo/Crate.mdl", notReceiver);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ((node->GetFlags() & jrx::SceneNode::kShadowReceiver) != 0, !notReceiver) << notReceiver;
        EXPECT_EQ((node->GetFlags() & jrx::SceneNode::kMainTree) != 0, !notReceiver) << notReceiver;
        EXPECT_NE(node->GetFlags() & jrx::SceneNode::kLightMap, 0u);
        EXPECT_EQ(node->GetRenderModeIndex(), 0);
    }
}

TEST_F(TactSceneTest, APhysicsDebugListLongerThan120IsEmptiedOnceDrawn)
{
    TactPhysicsController physics;
    // The limit is tested on both sides: 120 segments remain for the next frame, while 121 are
    // drawn once and then dropped.
    for (const size_t count : {size_t{120}, size_t{121}}) {
        physics.debugSegments.assign(count, {{0, 0, 0}, {1, 0, 0}});
        physics.DrawDebugSegments();
        EXPECT_EQ(physics.debugSegments.size(), count == 120 ? 120u : 0u) << count;
    }
}

TEST_F(TactSceneTest, QueriesKeepTheNearestAnswerWhateverTheListOrder)
{
    scene->CreateScene(false);
    FakeObject& nearer = AddObject(true, {1, 0, 0});
    FakeObject& farther = AddObject(true, {9, 0, 0});
    FakeObject& missing = AddObject(false, {0, 0, 0});
    jrx::SVec3 point;
    int nodeId = 0;
    const std::vector<int32_t> filter{8192};
    // The nearer object is first on the list, so the second one must not overwrite its answer.
    EXPECT_EQ(scene->RayCast({0, 0, 0}, {10, 0, 0}, point, nodeId, filter, 0), &nearer);
    EXPECT_FLOAT_EQ(point.x, 1.0f) << "the first object's hit, nearer than the second's";
    // From x 10 the hit at 9 is 1 away and the hit at 1 is 9 away, so the second object now
    // replaces the answer already found by the first.
    EXPECT_EQ(scene->RayCast({10, 0, 0}, {0, 0, 0}, point, nodeId, filter, 0), &farther);
    EXPECT_FLOAT_EQ(point.x, 9.0f) << "from the other end the second object is the nearer";
    // Two ray casts, two questions: a hit by one object does not stop the others from being asked,
    // as it must not when the nearest is wanted.
    EXPECT_EQ(missing.asked, 2);
    EXPECT_TRUE(scene->SegmentHit({0, 0, 0}, {10, 0, 0}, point, nodeId));
    EXPECT_EQ(farther.lastWord, 0) << "SegmentHit skips hidden objects";
    EXPECT_TRUE(scene->TestSegment({0, 0, 0}, {10, 0, 0}, point, nodeId));
    EXPECT_EQ(farther.lastWord, 1) << "TestSegment counts them";
    EXPECT_FLOAT_EQ(point.x, 1.0f);

    nodeId = 0;
    EXPECT_EQ(scene->SegmentHitWithOptions({0, 0, 0}, {10, 0, 0}, &filter, 1, nodeId), &nearer);
    EXPECT_EQ(farther.lastWord, 1) << "the options reach every object as given";
    EXPECT_EQ(farther.lastIgnored, &filter);

    // The earlier queries have been counted too, so the counters start again from zero before each
    // check on how many were asked.
    nearer.asked = farther.asked = missing.asked = 0;
    EXPECT_TRUE(scene->AnySegmentHit({0, 0, 0}, {10, 0, 0}, 24, 0));
    EXPECT_EQ(nearer.asked + farther.asked + missing.asked, 1) << "the first answer ends the walk";

    nearer.asked = farther.asked = missing.asked = 0;
    // A path of n points has n - 1 segments: one point gives none and so no hit, and three points
    // give two, of which the first already reaches the objects at 1 and 9.
    const jrx::SVec3 one[] = {{0, 0, 0}};
    EXPECT_FALSE(scene->PathHit(one, point));
    EXPECT_EQ(nearer.asked, 0) << "one point makes no segment";
    const jrx::SVec3 three[] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    EXPECT_TRUE(scene->PathHit(three, point));
    EXPECT_EQ(nearer.asked, 1) << "the first segment hits, the second is not tested";
}

TEST_F(TactSceneTest, WithoutHitsTheOutputsSayNone)
{
    scene->CreateScene(false);
    AddObject(false, {0, 0, 0});
    // Both outputs start with recognisable values. After a miss the node id is overwritten with -1
    // and the point is left as the caller had it, so only the return value or the id tells whether
    // the point means anything.
    jrx::SVec3 point{5, 5, 5};
    int nodeId = 7;
    EXPECT_FALSE(scene->SegmentHit({0, 0, 0}, {10, 0, 0}, point, nodeId));
    EXPECT_EQ(nodeId, -1);
    EXPECT_FLOAT_EQ(point.x, 5.0f);
    SCollisionHit hit;
    EXPECT_FALSE(scene->SegmentTest({0, 0, 0}, {10, 0, 0}, hit, 1));
    EXPECT_FALSE(scene->AnyHit({0, 0, 0}, {10, 0, 0}, 1, 1));
    EXPECT_EQ(scene->ClassifyPoint({0, 0, 0}), 0);
    jrx::SVec3 start, end;
    EXPECT_FALSE(scene->PickRay(0.5f, 0.5f, start, end)) << "no camera";
}

}  // namespace
