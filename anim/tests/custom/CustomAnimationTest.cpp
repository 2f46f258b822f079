// Custom animations: phase mapping, weight curves, the advanced base
// choice and turn, durations, records and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim/custom/CustomAnimation.h"
#include "anim/frames/Frame.h"
#include "anim/sources/AnimPool.h"
#include "anim/sources/Animation.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/subjects/SubjectFixture.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// A source that records the phases it is asked for and poses its frame's
// root at (id, phase, 0).
class CProbe : public CAnimSource {
public:
    // The current frame points at a member of this same object, so a copied probe would still
    // refer to the frame of the one it was copied from.
    explicit CProbe(float id, uint32_t duration = 1000) : id(id)
    {
        own.Resize(1, false);
        currentFrame = &own;
        length = duration;
    }
    void SetPhase(float phase, ZYMO::CFrame* target) override
    {
        phases.push_back(phase);
        ZYMO::CFrame& f = target ? *target : own;
        // A target may arrive empty, so it is sized before its root is written.
        if (f.GetCount() == 0) f.Resize(1, false);
        f.rootPosition.Set(id, phase, 0.0f);
    }
    // Does not record the phase, so the recorded list counts only real posing calls.
    void GetRootPosition(float phase, jrx::SVec3& out) override { out.Set(id, phase, 0.0f); }
    int Read(jrx::CLoadStream&) override { return -1; }
    int Write(jrx::CSaveStream&) override { return 0; }

    float id;
    std::vector<float> phases;
    ZYMO::CFrame own;
};

TEST(CustomAnimationTest, EntryZeroMapsTheParentPhaseOntoItsSpan)
{
    CProbe probe(1.0f);
    CCustomAnimation custom(nullptr, 2);
    custom.AddSubAnim(&probe, 0, 0, 0.2f, 0.5f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);
    // The span starts at 0.2 and is 0.5 long, so phase 1 maps to 0.2 + 1 * 0.5 = 0.7. Phases
    // outside 0 to 1 are clamped first: -3 acts as 0 and 5 acts as 1.
    for (const auto& [phase, expected] :
         std::vector<std::pair<float, float>>{{0.0f, 0.2f}, {1.0f, 0.7f}, {-3.0f, 0.2f}, {5.0f, 0.7f}}) {
        custom.SetPhase(phase, nullptr);
        EXPECT_NEAR(probe.phases.back(), expected, 1e-6f) << phase;
    }
    // Inverting runs the span backwards, so parent phase 0 lands on its end at 0.7.
    custom.Entry(0).inverted = true;
    custom.SetPhase(0.0f, nullptr);
    EXPECT_NEAR(probe.phases.back(), 0.7f, 1e-6f);
}

TEST(CustomAnimationTest, WeightCurves)
{
    CProbe probe(1.0f);
    CCustomAnimation custom(nullptr, 5);
    // Entries are added in order of their weight type, so the type also serves as the entry index
    // in the WeightAt calls below.
    for (int type = 0; type < 5; ++type)
        custom.AddSubAnim(&probe, 0, type, 0.0f, 1.0f, 1.0f, 0.8f, false, false, 0.0f, 1.0f);
    struct SCase {
        int type;
        float t, expected;
    };
    // Each curve scales the entry's weight of 0.8. Type 0 is constant, type 1 gives 0.8 * 0.25 =
    // 0.2 at a quarter, and type 3 falls, giving 0.8 * (1 - 0.25) = 0.6 at a quarter and 0 at the
    // end.
    const SCase cases[] = {
        {0, 0.3f, 0.8f}, {1, 0.25f, 0.2f}, {2, 0.5f, 0.4f}, {2, 1.0f, 0.8f},
        {3, 1.0f, 0.0f}, {3, 0.25f, 0.6f}, {4, 0.5f, 0.0f},
    };
    for (const SCase& c : cases) EXPECT_NEAR(custom.WeightAt(c.t, c.type), c.expected, 1e-5f) << c.type << " " << c.t;
}

TEST(CustomAnimationTest, SpansInTheParentAndEmptySpans)
{
    // Each probe's id becomes the x of its root, so the blended x shows which sources contributed
    // and how much.
    CProbe base(1.0f), inner(2.0f), never(3.0f);
    CCustomAnimation custom(nullptr, 3);
    custom.AddSubAnim(&base, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);
    custom.AddSubAnim(&inner, 0, 0, 0.0f, 1.0f, 1.0f, 0.5f, false, false, 0.5f, 1.0f);
    // This span starts and ends at 0.5. Its length is zero, so a parent phase cannot be mapped
    // into it, and the entry must be skipped altogether.
    custom.AddSubAnim(&never, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.5f, 0.5f);
    custom.SetPhase(0.75f, nullptr);
    ASSERT_EQ(inner.phases.size(), 1u);
    // The entry lives in the second half of the parent, so 0.75 maps to (0.75 - 0.5) / (1 - 0.5) =
    // 0.5.
    EXPECT_NEAR(inner.phases[0], 0.5f, 1e-6f);
    // Half of the inner source's root blended into the base's.
    EXPECT_NEAR(custom.currentFrame->rootPosition.x, 1.5f, 1e-5f);
    // Phase 0.5 is the important one, being exactly where the empty span sits.
    for (const float phase : {0.0f, 0.5f, 1.0f}) custom.SetPhase(phase, nullptr);
    EXPECT_TRUE(never.phases.empty());
}

TEST(CustomAnimationTest, AdvancedAnimationsTakeTheLastFullWeightEntryAsBase)
{
    CProbe e0(0.0f), e1(1.0f), e2(2.0f), e3(3.0f);
    // Entries 0 to 2 all have full weight, so each hides the ones before it. Posing can start at
    // entry 2, and the first two sources are not even asked for a pose.
    CAdvCustomAnimation custom(nullptr, 4);
    custom.AddSubAnim(&e0, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);
    custom.AddSubAnim(&e1, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);
    custom.AddSubAnim(&e2, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);
    custom.AddSubAnim(&e3, 0, 0, 0.0f, 1.0f, 1.0f, 0.5f, false, false, 0.0f, 1.0f);
    // The diff belongs to entry 3 and is scaled by that entry's weight: 10 * 0.5 = 5 in z. The x
    // is halfway between the probes' ids, 2 + 0.5 * (3 - 2) = 2.5.
    custom.SetDiff(3, {0.0f, 0.0f, 10.0f});
    custom.SetPhase(0.4f, nullptr);
    EXPECT_TRUE(e0.phases.empty());
    EXPECT_TRUE(e1.phases.empty());
    ASSERT_EQ(e2.phases.size(), 1u);
    ASSERT_EQ(e3.phases.size(), 1u);
    // Entry 3 over entry 2 at weight 0.5, its root offset by its diff.
    anim_test::ExpectNear(custom.currentFrame->rootPosition, {2.5f, 0.4f, 5.0f}, 1e-5f);
    jrx::SVec3 root;
    // Here x moves by 0.5 * 0.5 of the distance from 2 to 3, giving 2.25, while the diff is still
    // scaled once and z stays 5. The result therefore differs from the posed frame's root.
    custom.GetRootPosition(0.4f, root);
    // The weight applies twice over an entry with a diff.
    anim_test::ExpectNear(root, {2.25f, 0.4f, 5.0f}, 1e-5f);
}

TEST(CustomAnimationTest, TurnsRiseSmoothlyBetweenStartAndEnd)
{
    CProbe probe(1.0f);
    CAdvCustomAnimation custom(nullptr, 1);
    custom.SetRotation(1.0f, 0.25f, 0.75f);
    // The turn is 0 up to the start at 0.25 and holds its full value of 1 from the end at 0.75.
    // Phase 0.5 is the middle of the rise and gives half the turn.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.5f}, {0.75f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& [phase, turn] : cases) EXPECT_NEAR(custom.GetTurnAt(phase), turn, 1e-5f) << phase;
    custom.AddSubAnim(&probe, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);
    custom.SetPhase(0.5f, nullptr);
    // The probe never writes a heading, so this value comes from the turn alone.
    EXPECT_NEAR(custom.currentFrame->heading, 0.5f, 1e-5f);
}

TEST(CustomAnimationTest, DurationsWeighFurtherEntries)
{
    CProbe a(0.0f, 1000), b(0.0f, 400), c(0.0f, 3000);
    CCustomAnimation custom(nullptr, 3);
    // The source's 1000 is scaled by the span length and the factor after it: 1000 * 0.5 * 2 =
    // 1000. Entry 0 sets the starting value, and each further entry pulls it towards its own
    // duration by c.
    custom.AddSubAnim(&a, 0, 0, 0.0f, 0.5f, 2.0f, 1.0f, false, false, 0.0f, 1.0f);   // 1000
    // A rising weight counts for half: 1000 + (400 - 1000) / 2 = 700.
    custom.AddSubAnim(&b, 0, 1, 0.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f, 1.0f);   // c = 1/2: 700
    // A constant weight counts as it is: 700 + 0.25 * (3000 - 700) = 1275.
    custom.AddSubAnim(&c, 0, 0, 0.0f, 1.0f, 1.0f, 0.25f, false, false, 0.0f, 1.0f);  // c = 0.25: 1275
    EXPECT_EQ(custom.ComputeDuration(), 1275);
    // The computed duration is also stored as the animation's own length.
    EXPECT_EQ(custom.length, 1275u);
    CProbe full(0.0f);
    CCustomAnimation empty(nullptr, 2);
    EXPECT_EQ(empty.ComputeDuration(), 0);
    // AddSubAnim returns the new number of entries, or -1 once the capacity given to the
    // constructor is used up.
    EXPECT_EQ(empty.AddSubAnim(&full, 0, 0, 0, 1, 1, 1, false, false, 0, 1), 1);
    EXPECT_EQ(empty.AddSubAnim(&full, 0, 0, 0, 1, 1, 1, false, false, 0, 1), 2);
    EXPECT_EQ(empty.AddSubAnim(&full, 0, 0, 0, 1, 1, 1, false, false, 0, 1), -1);
}

class CustomRecordTest : public anim_test::CSubjectTest {
protected:
    // Parses a body whose opening tag has already been removed, into an animation with room for
    // two entries. The outcome goes to the shared result field, so tests must check it before the
    // next call overwrites it.
    std::unique_ptr<CAdvCustomAnimation> Read(const std::string& body)
    {
        auto stream = anim_test::ReadText(body);
        auto custom = std::make_unique<CAdvCustomAnimation>(type->GetPool(), 2);
        custom->SetSkeleton(type->GetSkeleton());
        result = custom->Read(*stream);
        return custom;
    }
    // The trailing space lets several entries be joined without their tags running together.
    static std::string Entry(const std::string& source)
    {
        return "SUBANIM INTERP_TYPE 0 WEIGHT_TYPE 0 WEIGHT 1 " + source + " END_OF_SUBANIM ";
    }
    int result = 0;
};

TEST_F(CustomRecordTest, RecordsRoundTripPooledByNameAndPrivateInline)
{
    // MAX_SUBANIMS resizes the diff tables with the entries, so three diffs
    // fit an animation made with two.
    auto custom = Read("MAX_SUBANIMS 3 SUBANIMS " + Entry("ANIM_NAME walk0.anim") +
                       Entry("CUSTOM_ANIMATION SUBANIMS " + Entry("ANIM_NAME walk1.anim") +
                             "END_OF_SUBANIMS END_OF_CUSTOM_ANIMATION") +
                       "END_OF_SUBANIMS ROTATION 0.5 ROT_START 0.1 ROT_END 0.9 DIFFS 3 DIFF 0 DIFF 1 1 2 3 DIFF 0 "
                       "END_OF_DIFFS END_OF_ADV_CUSTOM_ANIMATION");
    ASSERT_EQ(result, 0);
    ASSERT_EQ(custom->GetCount(), 2);
    // A two-frame animation under a name that must not be written as a pool reference, so its
    // content has to go into the record itself.
    const std::string walk = PoseText("#DONT_PERSIST", {{0.0f, {0, 0, 0}, {}}, {1.0f, {0, 9, 0}, {}}});
    auto own = std::make_unique<ZYMO::CAnimation>(type->GetSkeleton());
    auto in = anim_test::ReadText(walk);
    ASSERT_EQ(own->Read(*in), 0);
    // The animation is handed over with the owned flag set, hence the release. It becomes the
    // third entry, which fits only because the record raised the limit to 3.
    EXPECT_EQ(custom->AddSubAnim(own.release(), 0, 2, 0.0f, 1.0f, 1.0f, 0.5f, true, false, 0.0f, 1.0f), 3);

    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& stream) { custom->Write(stream); });
    EXPECT_NE(text.find("ANIM_NAME \"walk0.anim\""), std::string::npos) << text;
    EXPECT_EQ(text.find("ANIM_NAME \"#DONT_PERSIST\""), std::string::npos) << text;
    EXPECT_NE(text.find("ANIMATION"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the tag.
    EXPECT_EQ(text.rfind("ADV_CUSTOM_ANIMATION", 0), 0u) << text;

    // The opening tag is cut off because Read expects only what follows it.
    auto copy = Read(text.substr(std::string("ADV_CUSTOM_ANIMATION").size()));
    ASSERT_EQ(result, 0) << text;
    ASSERT_EQ(copy->GetCount(), 3);
    // A pooled source is written by name and looked up again, so both animations share the very
    // same object.
    EXPECT_EQ(copy->GetEntry(0).source, custom->GetEntry(0).source);
    EXPECT_TRUE(copy->GetEntry(1).source->IsKindOf(CAnimSource::kCustom));
    const auto* inline_ = dynamic_cast<const ZYMO::CAnimation*>(copy->GetEntry(2).source);
    // A failed cast gives null, so this also proves that the third entry came back as a plain
    // animation.
    ASSERT_NE(inline_, nullptr);
    EXPECT_STREQ(inline_->name.CStr(), "#DONT_PERSIST");
    EXPECT_EQ(inline_->GetFrameCount(), 2);
    EXPECT_EQ(copy->GetEntry(2).weightType, 2);
    EXPECT_FLOAT_EQ(copy->rotation, 0.5f);
    EXPECT_FLOAT_EQ(copy->rotEnd, 0.9f);
    // The first number after DIFF is a flag; only a 1 is followed by a vector. Entry 1 therefore
    // has a diff and entry 0 has none.
    EXPECT_TRUE(copy->HasDiff(1));
    EXPECT_FALSE(copy->HasDiff(0));
    anim_test::ExpectNear(copy->GetDiff(1), {1.0f, 2.0f, 3.0f}, 0.0f);
}

TEST_F(CustomRecordTest, BrokenRecordsFailAndClear)
{
    // Each text breaks the format in its own way, among them more entries or diffs than there is
    // room for, a vector cut short, names that do not resolve, a missing end tag, a negative limit
    // and an empty body.
    const std::string cases[] = {
        "MAX_SUBANIMS 1 SUBANIMS " + Entry("ANIM_NAME walk0.anim") + Entry("ANIM_NAME walk1.anim") +
            "END_OF_SUBANIMS END_OF_ADV_CUSTOM_ANIMATION",
        "DIFFS 3 DIFF 0 DIFF 0 DIFF 0 END_OF_DIFFS END_OF_ADV_CUSTOM_ANIMATION",
        "DIFFS 1 DIFF 1 2 END_OF_DIFFS END_OF_ADV_CUSTOM_ANIMATION",
        "SUBANIMS " + Entry("ANIM_NAME nothing.anim") + "END_OF_SUBANIMS END_OF_ADV_CUSTOM_ANIMATION",
        "SUBANIMS " + Entry("ANIM_NAME ../walk0.anim") + "END_OF_SUBANIMS END_OF_ADV_CUSTOM_ANIMATION",
        "SUBANIMS " + Entry("ANIM_NAME walk0.anim") + "END_OF_ADV_CUSTOM_ANIMATION",
        "SUBANIMS SUBANIM ANIM_NAME walk0.anim ROTATION 1 END_OF_SUBANIM END_OF_SUBANIMS",
        "SUBANIMS " + Entry("CUSTOM_ANIMATION SUBANIMS") + "END_OF_SUBANIMS END_OF_ADV_CUSTOM_ANIMATION",
        "MAX_SUBANIMS -2 END_OF_ADV_CUSTOM_ANIMATION",
        "ROTATION",
        "",
    };
    CNamedAnimSource* walk0 = type->GetPool()->GetAnimation("walk0.anim", nullptr, true);
    ASSERT_NE(walk0, nullptr);
    // The baseline includes the reference just taken, which also keeps walk0 alive while its count
    // is read.
    const int references = walk0->refCount;
    for (const std::string& body : cases) {
        auto custom = Read(body);
        EXPECT_EQ(result, -1) << body;
        // Entries read before the error must go as well: the first case accepts walk0 and fails
        // only on the second entry.
        EXPECT_EQ(custom->GetCount(), 0) << body;
        // Checked while the animation still exists, so the failed read itself must have given its
        // references back, not the destructor.
        EXPECT_EQ(walk0->refCount, references) << body;
    }
    // Deeply nested records stop at the nesting limit.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "SUBANIMS SUBANIM CUSTOM_ANIMATION ";
    auto custom = Read(deep);
    EXPECT_EQ(result, -1);
    type->GetPool()->Release(&walk0);
}

TEST_F(CustomRecordTest, CopiesOwnTheirSourcesApart)
{
    CNamedAnimSource* walk0 = type->GetPool()->GetAnimation("walk0.anim", nullptr, true);
    ASSERT_NE(walk0, nullptr);
    const int references = walk0->refCount;
    // Declared outside the block below so that it outlives the animation it is copied from.
    auto copy = std::make_unique<CAdvCustomAnimation>(type->GetPool(), 2);
    copy->SetSkeleton(type->GetSkeleton());
    {
        // Entry 1 is posed, not blended, so entry 0 with its diff places the root.
        auto custom = Read("SUBANIMS " + Entry("ANIM_NAME walk0.anim") +
                           "SUBANIM INTERP_TYPE 1 WEIGHT 0.5 CUSTOM_ANIMATION SUBANIMS " +
                           Entry("ANIM_NAME walk0.anim") + "END_OF_SUBANIMS END_OF_CUSTOM_ANIMATION END_OF_SUBANIM " +
                           "END_OF_SUBANIMS ROTATION 0.25 DIFFS 2 DIFF 1 0 0 4 DIFF 0 END_OF_DIFFS "
                           "END_OF_ADV_CUSTOM_ANIMATION");
        ASSERT_EQ(result, 0);
        // One reference comes from entry 0 and one from the entry inside the nested animation.
        EXPECT_EQ(walk0->refCount, references + 2);
        copy->CopyFrom(*custom);
        // The copy takes two references of its own instead of borrowing those of the original.
        EXPECT_EQ(walk0->refCount, references + 4);
        ASSERT_EQ(copy->GetCount(), 2);
        EXPECT_EQ(copy->GetEntry(0).source, walk0);
        // The pooled source is shared, but the nested animation is private to its owner and must
        // be duplicated; otherwise both would own one object.
        EXPECT_NE(copy->GetEntry(1).source, custom->GetEntry(1).source);
        EXPECT_TRUE(copy->GetEntry(1).owned);
        EXPECT_FLOAT_EQ(copy->rotation, 0.25f);
        EXPECT_TRUE(copy->HasDiff(0));
    }
    // The source is gone; the copy still poses from what it holds.
    EXPECT_EQ(walk0->refCount, references + 2);
    copy->SetPhase(1.0f, nullptr);
    EXPECT_NEAR(copy->currentFrame->rootPosition.y, 50.0f, 1e-4f);
    // The 4 is the z of entry 0's diff at full weight.
    EXPECT_NEAR(copy->currentFrame->rootPosition.z, 4.0f, 1e-4f);
    copy.reset();
    // Back at the baseline: the copy released both its direct and its nested reference.
    EXPECT_EQ(walk0->refCount, references);
    type->GetPool()->Release(&walk0);
}

}  // namespace

namespace {

TEST_F(CustomRecordTest, TypesChooseTheirAnimationsIntoCustomAnimations)
{
    CNamedAnimSource* walk0 = type->GetPool()->GetAnimation("walk0.anim", nullptr, true);
    CNamedAnimSource* walk1 = type->GetPool()->GetAnimation("walk1.anim", nullptr, true);
    ASSERT_NE(walk0, nullptr);
    ASSERT_NE(walk1, nullptr);
    struct SCase {
        float speed;
        std::vector<std::pair<CNamedAnimSource*, float>> entries;
    };
    // At speed 0.5, walk1 lies over walk0 at half weight, and at 1.0 walk1 stands alone. At 1.8
    // its weight exceeds 1, so the blend carries on past walk1, away from walk0.
    const SCase cases[] = {{0.0f, {{walk0, 1.0f}}},
                           {0.5f, {{walk0, 1.0f}, {walk1, 0.5f}}},
                           {1.0f, {{walk1, 1.0f}}},
                           {1.8f, {{walk0, 1.0f}, {walk1, 1.8f}}}};
    // Starts null and is filled by the first selection. The same pointer is passed for every
    // speed, so the entry counts also show that old entries are replaced: two at 0.5, then one at
    // 1.0.
    CCustomAnimation* holder = nullptr;
    for (const SCase& c : cases) {
        ASSERT_TRUE(Type("Walk")->SelectAnimation(Speed(c.speed), &holder, false)) << c.speed;
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->IsKindOf(CAnimSource::kAdvancedCustom));
        ASSERT_EQ(holder->GetCount(), static_cast<int>(c.entries.size())) << c.speed;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(holder->GetEntry(static_cast<int>(i)).source, c.entries[i].first) << c.speed;
            EXPECT_FLOAT_EQ(holder->GetEntry(static_cast<int>(i)).weight, c.entries[i].second) << c.speed;
            // The pool owns these sources; the holder only keeps references to them.
            EXPECT_FALSE(holder->GetEntry(static_cast<int>(i)).owned);
        }
        EXPECT_EQ(holder->length, 1000u);
    }
    // Taken while the holder still has the entries for 1.8, which include walk0 once. Deleting the
    // holder must therefore lower the count by exactly one.
    const int references = walk0->refCount;
    // An inactive type refuses to select, even at a speed that succeeded before.
    Type("Walk")->active = false;
    EXPECT_FALSE(Type("Walk")->SelectAnimation(Speed(0.0f), &holder, false));
    Type("Walk")->active = true;
    // The caller owns the selected animation and deletes it before giving back its own pool
    // references.
    delete holder;
    EXPECT_EQ(walk0->refCount, references - 1);
    type->GetPool()->Release(&walk0);
    type->GetPool()->Release(&walk1);
}

}  // namespace
