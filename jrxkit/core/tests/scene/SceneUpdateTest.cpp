// The scene's per-frame update and its physics sub-steps, driven through
// particle nodes holding scripted effects.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {
namespace {

// An effect whose answers the test sets and whose calls it records.
class ScriptedEffect : public CBasicParticle {
public:
    ScriptedEffect() : CBasicParticle(nullptr, 82) {}
    int Restart() override { return 0; }
    CBasicModel* Clone(bool) override { return nullptr; }
    bool IsFinished() const override { return finished; }
    bool UsesRigidBodies() const override { return rigid; }
    bool KeepsUpdatingWhileInvisible() const override { return whileInvisible; }
    bool AdvancesWithFullFrameTime() const override { return fullFrame; }
    void Advance(int milliseconds) override { advanced.push_back(milliseconds); }
    // Keeps the flag with the time, so that a test can check which sub-step was announced as the
    // last.
    void Update(int milliseconds, bool final) override { steps.emplace_back(milliseconds, final); }
    bool RefreshBoundBox() override { return boundsChange; }
    int ReadBackBodies() override
    {
        ++readBacks;
        return 0;
    }

    bool finished = false, rigid = false, whileInvisible = false, fullFrame = false, boundsChange = false;
    std::vector<int> advanced;
    std::vector<std::pair<int, bool>> steps;
    int readBacks = 0;
};

// Hands nodes the effect itself instead of a copy; the test owns it.
class HandingManager : public ParticleManager {
public:
    HandingManager() : ParticleManager(nullptr) {}
    // With the same object in the node and in the test, changing a field scripts the node's effect
    // and the records can be read directly.
    CBasicParticle* Clone(CBasicParticle* effect, bool) override { return effect; }
};

class SceneUpdateTest : public testing::Test {
protected:
    // The members are already made when this body runs, so the manager can be installed here. It
    // must be in place before Add, where SetModel obtains the effect through it.
    SceneUpdateTest() { SetParticleServices({nullptr, nullptr, nullptr, nullptr, &manager}); }
    ~SceneUpdateTest() override
    {
        // The scene is deleted by hand while the services are still installed. Left to the member
        // destructors, it would go after the services had been cleared.
        scene.reset();
        SetParticleServices({});
    }

    SceneParticleNode* Add(ScriptedEffect& effect, SceneNode* parent = nullptr)
    {
        auto* node = new SceneParticleNode;
        node->SetModel(&effect, true, false);
        (parent ? parent : scene->GetRoot())->AddChild(node, nullptr, false);
        return node;
    }

    HandingManager manager;
    std::unique_ptr<UScene> scene = std::make_unique<UScene>();
};

TEST_F(SceneUpdateTest, PhysicsStepsNeverExceedSixtyMilliseconds)
{
    using Steps = std::vector<std::pair<int, bool>>;
    // The time is divided evenly and the last step takes the rest. For 130 ms there are three
    // steps: 130 / 3 gives 43, and 130 - 86 leaves 44. So 150 ms runs as three steps of 50, not as
    // 60, 60 and 30, and zero time still makes one final step.
    const struct {
        int milliseconds;
        Steps steps;
    } cases[] = {
        {60, {{60, true}}},
        {61, {{30, false}, {31, true}}},
        {120, {{60, false}, {60, true}}},
        {130, {{43, false}, {43, false}, {44, true}}},
        {150, {{50, false}, {50, false}, {50, true}}},
        {0, {{0, true}}},
    };
    ScriptedEffect effect;
    effect.rigid = true;
    Add(effect);
    for (const auto& c : cases) {
        // The effect serves all cases, so the steps of the previous one have to go first.
        effect.steps.clear();
        EXPECT_FALSE(scene->StepPhysics(c.milliseconds)) << "a rigid-body step was made";
        EXPECT_EQ(effect.steps, c.steps) << c.milliseconds;
    }
    EXPECT_GT(effect.readBacks, 0);
    UScene empty;
    EXPECT_TRUE(empty.StepPhysics(61)) << "no system asked for a step";
}

// One frame of 500 ms is run over five effects that differ in one trait each. An effect gets its
// time through Advance or, when it uses rigid bodies, through the physics sub-steps, but not
// through both.
TEST_F(SceneUpdateTest, WhatAFrameAdvances)
{
    ScriptedEffect shown, hidden, eager, full, rigid;
    Add(shown);
    // Mask 0x4 leaves the node visible in pass 2 alone, which is not enough to keep its effect
    // running.
    Add(hidden)->SetVisiblePassMask(0x4);
    eager.whileInvisible = true;
    Add(eager)->SetVisiblePassMask(0);
    full.fullFrame = true;
    full.boundsChange = true;
    SceneNode* fullNode = Add(full);
    rigid.rigid = true;
    Add(rigid);
    // Cleared after the node was attached, so that the full mask read below comes from the update.
    fullNode->SetDirtyPassMask(0);
    scene->Update(500, 0);
    EXPECT_EQ(shown.advanced, std::vector<int>{300}) << "a long frame is cut to 300 ms";
    EXPECT_TRUE(hidden.advanced.empty()) << "invisible in passes 0 and 1";
    EXPECT_EQ(eager.advanced, std::vector<int>{300});
    EXPECT_EQ(full.advanced, std::vector<int>{500});
    EXPECT_EQ(fullNode->GetDirtyPassMask(), 0xFFFFFFFFu) << "changed bounds make every pass dirty";
    EXPECT_TRUE(rigid.advanced.empty());
    EXPECT_EQ(rigid.steps.size(), 5u) << "300 ms of physics in steps of 60";
}

// Of three nodes under the root, one leaves and takes its child along. The kept one has finished
// too but carries kKeepFinished. A frame of zero length still advances the running effect, by 0.
TEST_F(SceneUpdateTest, FinishedEffectsLeaveEvenWithoutTime)
{
    ScriptedEffect done, kept, inner, running;
    done.finished = kept.finished = inner.finished = true;
    SceneNode* doneNode = Add(done);
    Add(inner, doneNode);
    Add(kept)->SetFlags(SceneParticleNode::kKeepFinished, true, false);
    Add(running);
    scene->Update(0, 0);
    ASSERT_EQ(scene->GetRoot()->GetChildCount(), 2) << "the finished node leaves with the one inside it";
    EXPECT_EQ(static_cast<SceneParticleNode*>(scene->GetRoot()->GetChild(0))->GetEffect(), &kept);
    EXPECT_EQ(running.advanced, std::vector<int>{0});
}

// Both frames count in full here, without the cut to 300 ms that effects get: 900 + 250 = 1150,
// which wraps to 150 at a period of 1000. Without looping, a step past the end is not taken and
// the time stays at 900, not 1000.
TEST_F(SceneUpdateTest, AnimatedNodesLoopOrStop)
{
    for (const bool looping : {true, false}) {
        auto* node = new SceneAnimatedNode;
        node->SetLooping(looping);
        node->SetPeriod(1000);
        scene->GetRoot()->AddChild(node, nullptr, false);
        scene->Update(900, 0);
        scene->Update(250, 0);
        EXPECT_EQ(node->GetTime(), looping ? 150u : 900u) << looping;
        scene->DetachNode(node, true);
    }
}

}  // namespace
}  // namespace jrx
