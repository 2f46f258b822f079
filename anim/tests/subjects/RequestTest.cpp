// Animation requests and rotation modifiers: spans, lifts, records, and
// the modifiers' phase windows and masks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/custom/CustomAnimation.h"
#include "anim/frames/Frame.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/subjects/Subject.h"
#include "anim/system/AnimTuning.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/subjects/SubjectFixture.h"
#include "anim/types/SkeletonType.h"

namespace {

using anim_test::CSubjectTest;

TEST(AnimRequestTest, NewRequestsAndShortenedSpans)
{
    CSubject subject;
    CAnimRequest request(&subject);
    // Both times start at the largest 32-bit value, which stands for unset.
    EXPECT_EQ(request.startTime, 0xFFFFFFFFu);
    EXPECT_EQ(request.endTime, 0xFFFFFFFFu);
    EXPECT_TRUE(request.useTransformations);
    EXPECT_EQ(request.blendToPrev, 0u);
    EXPECT_FLOAT_EQ(request.liftRelEnd, 1.0f);
    EXPECT_EQ(request.GetAnimation()->GetCapacity(), 2);

    struct SCase {
        uint32_t cut;
        uint32_t end;
        float maxPhase;
    };
    // The span is 1000 to 2000. A cut at or after the end changes nothing, a cut before the start
    // ends the request at its start with phase 0, and 1500 gives (1500 - 1000) / 1000 = 0.5.
    const SCase cases[] = {{3000, 2000, 1.0f}, {2000, 2000, 1.0f}, {500, 1000, 0.0f}, {1500, 1500, 0.5f}};
    for (const SCase& c : cases) {
        // Restored for each case, since SetEnd changes both the end and the greatest phase. The
        // start comes first because SetLength works out the end from it.
        request.startTime = 1000;
        request.SetLength(1000);
        request.GetAnimation()->maxPhase = 1.0f;
        request.SetEnd(c.cut);
        EXPECT_EQ(request.endTime, c.end) << c.cut;
        EXPECT_FLOAT_EQ(request.GetAnimation()->maxPhase, c.maxPhase) << c.cut;
        // The animation's own length stays at 1000: a shortened request stops at an earlier phase
        // and does not play faster.
        EXPECT_EQ(request.GetAnimation()->length, 1000u);
    }
}

TEST(AnimRequestTest, LiftWeightsFollowTheirCurves)
{
    CAnimRequest request(nullptr);
    request.liftRelStart = 0.2f;
    request.liftRelEnd = 0.6f;
    // The cosine ease at a quarter of the way: (1 - 0.7071) / 2, about 0.146, against 0.25 for the
    // linear curves.
    const float smoothQuarter = (1.0f - std::cos(0.25f * 3.14159f)) * 0.5f;
    struct SCase {
        float phase;
        float expected[4];  // curves 0..3
    };
    // Progress is (phase - 0.2) / (0.6 - 0.2), held within 0 and 1, so 0.3 gives 0.25 and 0.4
    // gives 0.5. All curves meet at the ends and in the middle; the row at 0.3 is the one that
    // tells curves 1 and 2 from 0 and 3.
    const SCase cases[] = {
        {0.1f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0.4f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {0.3f, {0.25f, smoothQuarter, smoothQuarter, 0.25f}},
        {0.9f, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const SCase& c : cases)
        for (int type = 0; type < 4; ++type) {
            request.liftWeightType = type;
            EXPECT_NEAR(request.GetLiftWeight(c.phase), c.expected[type], 1e-5f) << c.phase << " " << type;
        }
    // A curve number outside 0 to 3 still yields the half weight at mid-window.
    request.liftWeightType = 7;
    EXPECT_NEAR(request.GetLiftWeight(0.4f), 0.5f, 1e-6f);
    // Equal bounds: nothing before the phase, everything from it on.
    request.liftWeightType = 0;
    request.liftRelStart = request.liftRelEnd = 0.5f;
    EXPECT_EQ(request.GetLiftWeight(0.49f), 0.0f);
    EXPECT_EQ(request.GetLiftWeight(0.5f), 1.0f);
    EXPECT_EQ(request.GetLiftWeight(0.7f), 1.0f);

    request.liftRelStart = 0.0f;
    request.liftRelEnd = 1.0f;
    jrx::SVec3 lift;
    // At phase 0.25, x and y are scaled by 0.25, but a negative z of -1 gives -0.125, half of what
    // the same weight would give. The positive z tested next follows the plain weight.
    request.SetLift({2.0f, 4.0f, -1.0f});
    request.GetLift(0.25f, lift);
    anim_test::ExpectNear(lift, {0.5f, 1.0f, -0.125f}, 1e-6f);
    request.SetLift({0.0f, 0.0f, 1.0f});
    request.GetLift(0.25f, lift);
    EXPECT_NEAR(lift.z, 0.25f, 1e-6f);
    // The switch takes effect when the lift is set: a zero lift is stored, and it stays zero after
    // the switch is back on. As a global it must be restored for the other tests.
    g_animLiftEnabled = false;
    request.SetLift({1.0f, 1.0f, 1.0f});
    g_animLiftEnabled = true;
    EXPECT_EQ(request.lift, (jrx::SVec3{0.0f, 0.0f, 0.0f}));
}

class RequestRecordTest : public CSubjectTest {
protected:
    void SetUp() override
    {
        CSubjectTest::SetUp();
        // Has to follow the base SetUp, which provides the type.
        ASSERT_EQ(subject.SetSkeletonTypeObject(type, true), 0);
    }
    void TearDown() override
    {
        held.reset();  // before the skeleton manager goes
        CSubjectTest::TearDown();
    }
    int Read(CAnimRequest& request, const std::string& text)
    {
        auto stream = anim_test::ReadText(text);
        return request.Read(*stream);
    }
    // Held by pointer so that TearDown can destroy the subject at a chosen moment, before the base
    // class tears down.
    std::unique_ptr<CSubject> held = std::make_unique<CSubject>();
    // Declared after held because it is bound to the object held owns. It must not be used once
    // TearDown has reset that pointer.
    CSubject& subject = *held;
};

TEST_F(RequestRecordTest, RequestsRoundTripWithSharedMasksAsOwnedCopies)
{
    CAnimRequest request(&subject);
    SAnimRequestDesc desc = Desc(Type("Walk"), 100, 800);
    desc.params = Speed(0.5f);
    ASSERT_TRUE(subject.InitRequest(request, desc, false, true));
    const CSkeletonMask* shared = type->FindMask("UpperBodyMask");
    ASSERT_NE(shared, nullptr);
    request.mask = shared;
    request.blendToPrev = 250;
    request.blendToNext = 40;
    request.translation.Set(1.0f, 2.0f, 3.0f);
    request.SetLift({0.0f, 0.0f, 5.0f});
    request.liftWeightType = 2;
    request.liftRelStart = 0.1f;
    // Without this flag the end rotation set next would not be part of what is restored; the
    // checks below look for both.
    request.hasStartEndRotation = true;
    request.endRotation = anim_test::TurnX(0.5f);
    auto* modifier = new CRotAnimModifier();
    modifier->maskName = "UpperBodyRightHandGuardMask";
    // Looks the mask up by name in the type, so the name has to be set first.
    modifier->ResolveMask(type);
    modifier->startRotation = anim_test::TurnX(0.25f);
    request.AddModifier(modifier);

    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { request.Write(s, true); });
    EXPECT_NE(text.find("SKELETON_MASK"), std::string::npos) << text;
    EXPECT_NE(text.find("END_ROTATION"), std::string::npos) << text;
    CAnimRequest copy(&subject);
    ASSERT_EQ(Read(copy, text), 0) << text;
    EXPECT_EQ(copy.startTime, 100u);
    // Start 100 plus length 800.
    EXPECT_EQ(copy.endTime, 900u);
    EXPECT_EQ(copy.blendToPrev, 250u);
    EXPECT_EQ(copy.blendToNext, 40u);
    EXPECT_TRUE(copy.hasStartEndRotation);
    anim_test::ExpectSameRotation(copy.endRotation, request.endRotation, 1e-6f);
    anim_test::ExpectNear(copy.translation, request.translation, 0.0f);
    anim_test::ExpectNear(copy.lift, request.lift, 0.0f);
    EXPECT_EQ(copy.liftWeightType, 2);
    ASSERT_NE(copy.mask, nullptr);
    // The request's mask is written out with its weights, so the copy gets a separate object with
    // equal values instead of the type's shared one.
    EXPECT_NE(copy.mask, shared);
    for (int i = 0; i < type->GetSkeleton()->GetBoneCount(); ++i)
        EXPECT_EQ(copy.mask->GetWeight(i), shared->GetWeight(i)) << i;
    ASSERT_EQ(copy.GetModifierCount(), 1);
    // A modifier's mask goes the other way: it is found again in the type by name, so both
    // modifiers point to the same object.
    EXPECT_EQ(static_cast<CRotAnimModifier*>(copy.GetModifier(0))->mask, modifier->mask);
    ASSERT_EQ(copy.GetAnimation()->GetCount(), 1);
    // Both pose the blend of walk0 and walk1 alike.
    request.GetAnimation()->SetPhase(1.0f, nullptr);
    copy.GetAnimation()->SetPhase(1.0f, nullptr);
    anim_test::ExpectNear(copy.GetAnimation()->currentFrame->rootPosition,
                          request.GetAnimation()->currentFrame->rootPosition, 1e-5f);
}

TEST_F(RequestRecordTest, RecordEntriesOverwriteAndTruncate)
{
    CAnimRequest request(&subject);
    ASSERT_EQ(Read(request,
                   "REQUEST START_ROTATION 0 0 0 1 END_ROTATION 0 0 1 0 ROTATION 1.5 "
                   "BLEND_TO_PREV 250.9 BLEND_TO_NEXT -3 START_TIME 5 END_TIME 9 END_OF_REQUEST"),
              0);
    // ROTATION comes after the start and end rotations in the record and overrides them, so the
    // flag is off again.
    EXPECT_FALSE(request.hasStartEndRotation);
    EXPECT_FLOAT_EQ(request.rotation, 1.5f);
    // Blend times are whole and not negative: 250.9 loses its fraction and -3 becomes 0.
    EXPECT_EQ(request.blendToPrev, 250u);
    EXPECT_EQ(request.blendToNext, 0u);
    EXPECT_EQ(request.endTime, 9u);
    // Each record must fail as a whole, whether the fault is a wrong opening word, a foreign
    // block, missing values or a nested block. The modifier block used here is also refused when
    // read on its own, in the test of modifier records.
    const char* const bad[] = {
        "ANIM_QUEUE END_OF_REQUEST",
        "REQUEST PHYS_REQUEST END_OF_REQUEST",
        "REQUEST ROTATION",
        "REQUEST TRANSLATION 1 2",
        "REQUEST SKELETON_MASK JOINT",
        "REQUEST ROT_ANIM_MODIFIER START_ROTATION 0 0 0 1 REL_END 0.5 END_OF_ROT_ANIM_MODIFIER END_OF_REQUEST",
        "REQUEST ADV_CUSTOM_ANIMATION SUBANIMS SUBANIM ANIM_NAME none.anim END_OF_SUBANIM END_OF_SUBANIMS",
    };
    for (const char* text : bad) {
        CAnimRequest broken(&subject);
        EXPECT_EQ(Read(broken, text), -1) << text;
    }
}

// A skeleton of five bones in a row, every rotation the identity.
class ModifierTest : public ::testing::Test {
protected:
    // The list gives each bone's parent, -1 for the root, so bone 4 is the end of the chain.
    void SetUp() override { anim_test::BuildChain(skeleton, {-1, 0, 1, 2, 3}); }
    // Apply changes the bones in place; without a reset the next angle would build on the last
    // one.
    void ResetPose()
    {
        for (int i = 0; i < skeleton.GetBoneCount(); ++i) skeleton.GetBone(i)->rotation.Set(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Recovers the signed angle of a turn about x, whose quaternion has x = sin(a/2) and w =
    // cos(a/2). For a = 1 these are about 0.479 and 0.878, and twice atan2 gives 1 again. Turns
    // about other axes are not measured.
    float AngleOf(int bone) const
    {
        return 2.0f * std::atan2(skeleton.GetBone(bone)->rotation.x, skeleton.GetBone(bone)->rotation.w);
    }
    ZYMO::CSkeleton skeleton;
};

TEST_F(ModifierTest, PhaseWindowAndAnimatedRotation)
{
    CRotAnimModifier modifier;
    modifier.relStart = 0.2f;
    modifier.relEnd = 0.6f;
    modifier.animateRotation = true;
    modifier.startRotation = anim_test::TurnX(0.0f);
    modifier.endRotation = anim_test::TurnX(1.0f);
    // Within the window the angle follows (phase - 0.2) / 0.4 from 0 to 1 radian, so 0.4 gives
    // 0.5. The window's end still counts, at 0.6, while 0.1 and 0.7 leave the bones untouched.
    const std::pair<float, float> cases[] = {{0.1f, 0.0f}, {0.7f, 0.0f}, {0.4f, 0.5f}, {0.6f, 1.0f}};
    for (const auto& [phase, angle] : cases) {
        ResetPose();
        modifier.Apply(skeleton, phase);
        EXPECT_NEAR(AngleOf(2), angle, 2e-3f) << phase;
    }
    // A window of a single phase acts at exactly that phase and uses the start rotation; 0.51 is
    // already outside.
    modifier.relStart = modifier.relEnd = 0.5f;
    modifier.startRotation = anim_test::TurnX(0.3f);
    ResetPose();
    modifier.Apply(skeleton, 0.5f);
    EXPECT_NEAR(AngleOf(0), 0.3f, 1e-4f);
    ResetPose();
    modifier.Apply(skeleton, 0.51f);
    EXPECT_NEAR(AngleOf(0), 0.0f, 1e-6f);
    // A phase of 3 acts as 1.
    modifier.relStart = 0.0f;
    modifier.relEnd = 1.0f;
    // Without animation the start rotation is applied unchanged through the whole window.
    modifier.animateRotation = false;
    ResetPose();
    modifier.Apply(skeleton, 3.0f);
    EXPECT_NEAR(AngleOf(4), 0.3f, 1e-4f);
}

TEST_F(ModifierTest, MaskWeightsBelowOneHundredthLeaveBonesAlone)
{
    CSkeletonMask mask(&skeleton);
    // The weights bracket the threshold: 0.01 itself is still ignored, and 0.0101 turns the bone
    // by 0.0101 of the one radian. The size counts and not the sign, so -0.5 passes and turns the
    // bone half a radian the other way.
    mask.SetWeight(0, 0.005f);
    mask.SetWeight(1, 0.01f);
    mask.SetWeight(2, 0.0101f);
    mask.SetWeight(3, 1.0f);
    mask.SetWeight(4, -0.5f);
    CRotAnimModifier modifier;
    modifier.mask = &mask;
    modifier.startRotation = anim_test::TurnX(1.0f);
    // Switched off so that partial weights give angles close enough for the tight tolerances
    // below, then restored because the setting is global.
    g_animFastQuatInterpolation = false;
    modifier.Apply(skeleton, 0.5f);
    g_animFastQuatInterpolation = true;
    EXPECT_EQ(AngleOf(0), 0.0f);
    EXPECT_EQ(AngleOf(1), 0.0f);
    EXPECT_NEAR(AngleOf(2), 0.0101f, 1e-4f);
    EXPECT_NEAR(AngleOf(3), 1.0f, 1e-5f);
    EXPECT_NEAR(AngleOf(4), -0.5f, 1e-4f);
}

TEST_F(RequestRecordTest, ModifierRecordsAndMaskNames)
{
    struct SCase {
        const char* name;
        bool resolves;
    };
    // NULL, in capitals or not, and names the type does not know leave the modifier without a
    // mask.
    const SCase cases[] = {{"", false}, {"NULL", false}, {"null", false}, {"Nobody", false}, {"UpperBodyMask", true}};
    for (const SCase& c : cases) {
        CRotAnimModifier modifier;
        modifier.maskName = c.name;
        modifier.ResolveMask(type);
        EXPECT_EQ(modifier.mask != nullptr, c.resolves) << c.name;
        // Resolving without a type clears a mask found earlier, so no pointer into the type
        // remains.
        modifier.ResolveMask(nullptr);
        EXPECT_EQ(modifier.mask, nullptr);
        // The name is set again so that the rest does not depend on what the call without a type
        // left in it.
        modifier.maskName = c.name;
        modifier.ResolveMask(type);
        const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { modifier.WriteBlock(s); });
        // What is written follows the resolved mask and not the given name: Nobody is saved as
        // NULL.
        EXPECT_NE(text.find(c.resolves ? "MASK \"UpperBodyMask\"" : "MASK \"NULL\""), std::string::npos) << text;
        // Without animation there is no end rotation; it reads back as new.
        EXPECT_EQ(text.find("END_ROTATION"), std::string::npos);
        CRotAnimModifier copy;
        copy.endRotation = anim_test::TurnX(2.0f);
        auto in = anim_test::ReadText(text);
        ASSERT_EQ(copy.ReadBlock(*in), 0) << text;
        // Reading restores the name; the pointer comes back through this lookup, and the same type
        // yields the same mask object.
        copy.ResolveMask(type);
        EXPECT_EQ(copy.mask, modifier.mask);
    }
    const char* const bad[] = {
        "ROT_ANIM_MODIFIER START_ROTATION 0 0 0 1 REL_END 0.5 END_OF_ROT_ANIM_MODIFIER",
        "ANIM_MODIFIER END_OF_ROT_ANIM_MODIFIER",
        "ROT_ANIM_MODIFIER REL_START 0.1",
    };
    // These cover a complete block with refused contents, a wrong opening word and text that ends
    // before the block is closed.
    for (const std::string text : bad) {
        CRotAnimModifier modifier;
        auto in = anim_test::ReadText(text);
        EXPECT_EQ(modifier.ReadBlock(*in), -1) << text;
    }
}

}  // namespace
