// The animated node's motion and block, and the particle node: its private
// effect, finishing, and its block.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/tests/scene/StreamRoundTrip.h"

namespace jrx {
namespace {

using streamtest::Read;
using streamtest::Write;

void ExpectMatrixNear(const SMat4_4& actual, const SMat4_4& expected, const std::string& what)
{
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual.m[k], expected.m[k], 1e-4f) << what << " element " << k;
}

// --- animated node ------------------------------------------------------------------------

TEST(SceneAnimatedNode, AdvanceWrapsWhenLoopingAndStopsAtThePeriodOtherwise)
{
    // With the period of 1000, looping takes 900 + 250 = 1150 to 150. Without looping a step that
    // would reach or pass the period is refused whole: the time stays at 900, and a later step of
    // 50 is still accepted and gives 950.
    const struct {
        const char* what;
        bool looping;
        uint32_t start;
        uint32_t steps[2];
        uint32_t time;
        bool moved;
    } cases[] = {
        {"looping wraps", true, 900, {250, 0}, 150, true},
        {"looping, nothing elapsed", true, 900, {0, 0}, 900, false},
        {"not looping stops short of the period", false, 900, {250, 0}, 900, false},
        {"not looping goes on below the period", false, 900, {250, 50}, 950, true},
        {"not looping never reaches the period", false, 900, {100, 0}, 900, false},
    };
    for (const auto& c : cases) {
        SceneAnimatedNode node;
        EXPECT_EQ(node.GetPeriod(), 1000u);
        node.SetLooping(c.looping);
        node.SetTime(c.start);
        // One unit per millisecond along x, so the matrix's x translation can be compared directly
        // with the time.
        node.SetVelocity({1, 0, 0});
        for (const uint32_t ms : c.steps) node.Advance(ms);
        EXPECT_EQ(node.GetTime(), c.time) << c.what;
        // The local matrix does not exist until a step is accepted, so a null pointer shows that a
        // refused or empty step built nothing.
        ASSERT_EQ(node.GetLocalMatrix() != nullptr, c.moved) << c.what;
        if (c.moved) {
            EXPECT_EQ(node.GetLocalMatrix()->m[12], float(c.time)) << c.what;
        }
    }
}

TEST(SceneAnimatedNode, MatrixIsRebuiltFromTheTimeAlone)
{
    // The two steps below add up to 120 ms. At 0.5 degrees per ms that is a turn of 60 degrees,
    // and the velocity (0.25, 0, 0.5) gives a shift of (30, 0, 60).
    SMat4_4 turned;
    turned.SetRotationDeg(60, {0, 0, 1});
    SMat4_4 movedThenTurned(SVec3{30, 0, 60});
    movedThenTurned.RotateDeg(60, {0, 0, 1});
    const struct {
        const char* what;
        bool rotating;
        bool translating;
        SMat4_4 expected;
    } cases[] = {
        {"rotating", true, false, turned},
        {"translating", false, true, SMat4_4(SVec3{30, 0, 60})},
        {"both", true, true, movedThenTurned},
    };
    for (const auto& c : cases) {
        // The parent is lifted by 100 to show that a step also refreshes the world matrix: the
        // translating node ends at z = 60 locally and 160 in the world.
        SceneNode parent;
        SMat4_4 lifted(SVec3{0, 0, 100});
        parent.SetTransform(&lifted);
        auto* node = new SceneAnimatedNode;
        parent.AddChild(node, nullptr, false);
        // An earlier transform does not survive the first step.
        SMat4_4 placed(SVec3{7, 7, 7});
        node->SetTransform(&placed);
        // The last argument switches this part of the motion on or off. The speed is set either
        // way, so a case with the part off shows that a stored speed alone moves nothing.
        node->SetRotation({0, 0, 1}, 0.5f, c.rotating);
        node->SetVelocity({0.25f, 0, 0.5f}, c.translating);
        node->Advance(80);
        node->Advance(40);
        ASSERT_NE(node->GetLocalMatrix(), nullptr) << c.what;
        ExpectMatrixNear(*node->GetLocalMatrix(), c.expected, c.what);
        SMat4_4 world;
        c.expected.Multiply(lifted, world);
        ExpectMatrixNear(*node->GetWorldMatrix(), world, std::string(c.what) + " in the world");
    }
}

TEST(SceneAnimatedNode, ZeroPeriodNeverDivides)
{
    SceneAnimatedNode node;
    // Wrapping an integer time by a period of 0 would be a division by zero, so the time has to
    // stay at 0.
    node.SetPeriod(0);
    node.SetRotation({0, 0, 1}, 1);
    node.Advance(7);
    EXPECT_EQ(node.GetTime(), 0u);
}

TEST(SceneAnimatedNode, ClonesTheMotionButFilesKeepOnlyTheNode)
{
    SceneAnimatedNode node;
    node.SetName("fan", false);
    // The values set here differ from those of a new node, so a field that the clone missed would
    // show up, as would one that a file carried over.
    node.SetPeriod(400);
    node.SetLooping(false);
    node.SetRotation({1, 0, 0}, 2);
    node.SetVelocity({0, 3, 0});
    node.SetTime(100);
    std::unique_ptr<SceneNode> copy(node.Clone());
    const auto& clone = static_cast<const SceneAnimatedNode&>(*copy);
    EXPECT_EQ(clone.GetKind(), 128u);
    EXPECT_EQ(clone.GetPeriod(), 400u);
    EXPECT_EQ(clone.GetTime(), 100u);
    EXPECT_FALSE(clone.IsLooping());
    EXPECT_TRUE(clone.IsRotating() && clone.IsTranslating());
    EXPECT_EQ(clone.GetAxis(), (SVec3{1, 0, 0}));
    EXPECT_EQ(clone.GetAngularSpeed(), 2.0f);
    EXPECT_EQ(clone.GetVelocity(), (SVec3{0, 3, 0}));

    for (const bool binary : {false, true}) {
        const std::string bytes = Write(
            binary, [&](CSaveStream& s) { EXPECT_EQ(node.Save(s, nullptr, nullptr, nullptr, nullptr, binary), 0); });
        // Loading into a new node means that whatever the file leaves out keeps its initial value,
        // such as the period of 1000.
        SceneAnimatedNode back;
        ASSERT_EQ(Read(binary, bytes, [&](CLoadStream& s) { return back.Load(s, nullptr, nullptr, nullptr); }), 0);
        EXPECT_STREQ(back.GetName().CStr(), "fan");
        EXPECT_FALSE(back.IsRotating() || back.IsTranslating()) << "the motion is not saved";
        EXPECT_EQ(back.GetPeriod(), 1000u);
    }
    const std::string text =
        Write(false, [&](CSaveStream& s) { node.Save(s, nullptr, nullptr, nullptr, nullptr, false); });
    // Position 0 means that the block opens with the node's own keyword. The plain node's block is
    // nested inside it.
    EXPECT_EQ(text.find("ANIMATED_NODE"), 0u) << text;
    EXPECT_EQ(text.find("PERIOD"), std::string::npos) << text;

    // In order: the wrong opening keyword, a field where the nested node block is required, a
    // block cut off after its keyword, and one without its closing keyword. Each has to be
    // reported as -1.
    for (const char* damaged : {"NODE END_OF_NODE", "ANIMATED_NODE NAME \"x\" END_OF_ANIMATED_NODE", "ANIMATED_NODE",
                                "ANIMATED_NODE NODE END_OF_NODE"}) {
        SceneAnimatedNode back;
        EXPECT_EQ(Read(false, damaged, [&](CLoadStream& s) { return back.Load(s, nullptr, nullptr, nullptr); }), -1)
            << damaged;
    }
}

// --- particle node ------------------------------------------------------------------------

// A short effect that does not cycle: finished after 100 ms.
constexpr const char* kSparks =
    "PARTICLE \"sparks\"\nNUM_OF_PARTICLES 3\nLIFE_TIME 50\nEND_TIME_MS 100\nCYCLE FALSE\nRESPAWN FALSE\n"
    "BOUNDBOX 5 6 7 -5 -6 -7\nEND_OF_PARTICLE\n";

// Gives each test its own file system and particle manager, installed globally because the nodes
// find them there, and a small effect file on disk. The destructor body undoes the installation
// while both members are still alive, so no global is left pointing at a destroyed object.
class ParticleNodeTest : public testing::Test {
protected:
    ParticleNodeTest()
    {
        // A fixed seed makes the particles' random values the same on each run.
        SeedParticleRandom(9);
        tvk::SetGlobalFileSystem(&fileSystem);
        SetParticleServices({nullptr, nullptr, nullptr, nullptr, &manager});
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test reads it.
        std::ofstream(kFile) << kSparks;
    }
    ~ParticleNodeTest() override
    {
        SetParticleServices({});
        tvk::SetGlobalFileSystem(previousFileSystem);
        std::remove(kFile);
    }

    static constexpr const char* kFile = "effectnode_sparks.particle";
    // Initialised before the constructor body runs, so it holds the file system that was global
    // until then.
    tvk::CVirtualFileSystem* previousFileSystem = tvk::GetGlobalFileSystem();
    tvk::CVirtualFileSystem fileSystem;
    ParticleManager manager{nullptr};
};

// A model that is no particle effect.
class CPlainModel : public CBasicModel {
public:
    CPlainModel() : CBasicModel(nullptr, kModel) {}
    CBasicModel* Clone(bool) override { return nullptr; }
};

TEST_F(ParticleNodeTest, TakesAPrivateCopyOfAnEffectOnly)
{
    SceneParticleNode node;
    auto* child = new SceneNode;
    node.AddChild(child, nullptr, false);
    node.SetFlags(SceneNode::kAdvancedLighting, true, true);
    // Starting from zero makes it visible whether a call marks the node for culling again.
    node.SetDirtyPassMask(0);

    CPlainModel plain;
    // A model of another kind is ignored entirely: no effect is held, and neither the flags nor
    // the dirty mask change.
    node.SetModel(&plain, false, false);
    EXPECT_EQ(node.GetEffect(), nullptr);
    EXPECT_EQ(node.GetFlags() & (SceneNode::kAdvancedLighting | SceneNode::kLightMap), SceneNode::kAdvancedLighting);
    EXPECT_EQ(node.GetDirtyPassMask(), 0u);

    ASSERT_EQ(node.SetModelFile(kFile, false, false), 0);
    CBasicParticle* effect = node.GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(manager.GetPrivateCount(), 1u);
    EXPECT_EQ(manager.GetSharedCount(), 0u) << "the shared effect read for the copy is given back";
    EXPECT_STREQ(node.GetInterName().CStr(), kFile);
    EXPECT_EQ(node.GetBoundBox().max, (SVec3{5, 6, 7}));
    EXPECT_EQ(node.GetBoundBox().min, (SVec3{-5, -6, -7}));
    // A new effect brings a new bounding box, so earlier culling results no longer hold and the
    // bits of all 32 passes are set.
    EXPECT_EQ(node.GetDirtyPassMask(), 0xFFFFFFFFu);
    // Taking an effect swaps advanced lighting for the light map flag, on the node and on its
    // child alike.
    for (const SceneNode* n : {static_cast<const SceneNode*>(&node), static_cast<const SceneNode*>(child)})
        EXPECT_EQ(n->GetFlags() & (SceneNode::kAdvancedLighting | SceneNode::kLightMap), SceneNode::kLightMap);

    EXPECT_EQ(node.SetModelFile("effectnode_missing.particle", false, false), -1);
    EXPECT_EQ(node.GetEffect(), effect) << "a file that cannot be read keeps the effect held";

    // The argument is the very effect the node holds, so the copy must be made before the old one
    // is given back. The count stays at 1 because one is added and one released.
    node.SetModel(effect, false, false);
    ASSERT_NE(node.GetEffect(), nullptr) << "a node given its own effect takes a copy of it";
    EXPECT_EQ(manager.GetPrivateCount(), 1u);
    // The earlier pointer refers to the effect just given back, so it is fetched again before
    // further use.
    effect = node.GetEffect();

    // The clone gets an effect of its own, which raises the count to 2. Sharing one would have
    // both nodes release it.
    std::unique_ptr<SceneNode> copy(node.Clone());
    const CBasicParticle* copied = static_cast<SceneParticleNode&>(*copy).GetEffect();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, effect);
    EXPECT_EQ(manager.GetPrivateCount(), 2u);
    copy.reset();
    EXPECT_EQ(manager.GetPrivateCount(), 1u) << "a node gives its effect back when it goes";
}

TEST_F(ParticleNodeTest, FollowsTheNodeAndLeavesOnceFinishedUnlessKept)
{
    for (const bool keep : {false, true}) {
        SceneNode root;
        auto* node = new SceneParticleNode;
        ASSERT_EQ(node->SetModelFile(kFile, false, false), 0);
        if (keep) node->SetFlags(SceneParticleNode::kKeepFinished, true, false);
        SMat4_4 placed(SVec3{10, 20, 30});
        root.AddChild(node, &placed, false);
        // The effect is given the node's world matrix when the node is placed under root; element
        // 13 is its y translation of 20.
        ASSERT_NE(node->GetEffect()->GetWorldMatrix(), nullptr);
        EXPECT_EQ(node->GetEffect()->GetWorldMatrix()->m[13], 20.0f);

        EXPECT_FALSE(node->ShouldLeaveTree());
        // The effect ends at 100 ms. After 60 it is still running, and the second step brings it
        // to 120 and finishes it.
        node->GetEffect()->Advance(60);
        EXPECT_FALSE(node->ShouldLeaveTree()) << "running";
        node->GetEffect()->Advance(60);
        ASSERT_TRUE(node->GetEffect()->IsFinished());
        // ShouldLeaveTree only answers the question; the node is still under root afterwards,
        // whatever the result.
        EXPECT_EQ(node->ShouldLeaveTree(), !keep);
    }
    // A node without an effect has nothing that could finish, so it stays.
    SceneParticleNode empty;
    EXPECT_FALSE(empty.ShouldLeaveTree());
}

TEST_F(ParticleNodeTest, FilesNameTheEffectAndReadItBack)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        SceneParticleNode node;
        node.SetName("torch", false);
        ASSERT_EQ(node.SetModelFile(kFile, false, false), 0);
        // Cleared before saving, so if the flag were set after loading it could only come from the
        // loading itself.
        node.SetFlags(SceneNode::kLightMap, false, false);
        const std::string bytes = Write(
            binary, [&](CSaveStream& s) { EXPECT_EQ(node.Save(s, nullptr, nullptr, nullptr, nullptr, binary), 0); });
        SceneParticleNode back;
        ASSERT_EQ(Read(binary, bytes, [&](CLoadStream& s) { return back.Load(s, nullptr, nullptr, nullptr); }), 0);
        EXPECT_STREQ(back.GetName().CStr(), "torch");
        ASSERT_NE(back.GetEffect(), nullptr);
        EXPECT_NE(back.GetEffect(), node.GetEffect());
        // The file stores the effect's name, not its contents. Loading reads the effect again by
        // that name, which is why the two nodes hold different effects.
        EXPECT_STREQ(back.GetEffect()->GetName(), kFile);
        EXPECT_EQ(back.GetFlags() & SceneNode::kLightMap, 0u) << "reading does not set what SetModel sets";
    }
    // The nodes of both rounds are gone by now, so each has returned its effect, including those
    // created by loading.
    EXPECT_EQ(manager.GetPrivateCount(), 0u);

    SceneParticleNode bare;
    const std::string text =
        Write(false, [&](CSaveStream& s) { bare.Save(s, nullptr, nullptr, nullptr, nullptr, false); });
    EXPECT_EQ(text.find("FILENAME"), std::string::npos) << text;

    // An effect file that cannot be read is tolerated: the block is well formed, so loading
    // returns 0 and the node is left without an effect. The others are malformed and fail: no name
    // after FILENAME, an unexpected keyword, the wrong outer block, and a nested block that is not
    // closed.
    const struct {
        const char* text;
        int result;
    } reads[] = {
        {"PARTICLE_NODE FILENAME \"effectnode_missing.particle\" NODE END_OF_NODE END_OF_PARTICLE_NODE", 0},
        {"PARTICLE_NODE FILENAME", -1},
        {"PARTICLE_NODE LIGHT END_OF_PARTICLE_NODE", -1},
        {"NODE END_OF_NODE", -1},
        {"PARTICLE_NODE NODE", -1},
    };
    for (const auto& r : reads) {
        SceneParticleNode back;
        EXPECT_EQ(Read(false, r.text, [&](CLoadStream& s) { return back.Load(s, nullptr, nullptr, nullptr); }),
                  r.result)
            << r.text;
        EXPECT_EQ(back.GetEffect(), nullptr) << r.text;
    }
}

}  // namespace
}  // namespace jrx
