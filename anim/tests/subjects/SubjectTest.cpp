// Subjects: the active set and composition of masked, blended overlays,
// smoothing after base changes, SUBJECT and HUMANOID records, and skins.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/Skin.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/subjects/SubjectFixture.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

using anim_test::kHead;
using anim_test::kSFinger;
using anim_test::kSLeftHand;
using anim_test::kSpine2;

// Owns every subject a test makes, all of them sharing the fixture's one skeleton type.
class SubjectTest : public anim_test::CSubjectTest {
protected:
    void TearDown() override
    {
        subjects.clear();  // before the skeleton manager goes
        CSubjectTest::TearDown();
    }
    // The subject lives on the heap, so the returned reference stays valid when later calls make
    // the vector grow. The type is set before the queues are created.
    template <class T = CSubject>
    T& Make(int queues = 2)
    {
        auto subject = std::make_unique<T>();
        EXPECT_EQ(subject->SetSkeletonTypeObject(type, true), 0);
        subject->SetQueueCount(queues);
        T& result = *subject;
        subjects.push_back(std::move(subject));
        return result;
    }
    // Every request gets SPEED 0.5, midway between the two animations of a type that differs by
    // speed. The request is returned so that a test can set blend spans or modifiers on it after
    // it has been queued.
    CAnimRequest* Add(CSubject& subject, int queue, const char* animType, uint32_t start, uint32_t length,
                      const char* mask = nullptr)
    {
        SAnimRequestDesc desc = Desc(Type(animType), start, length);
        desc.params = Speed(0.5f);
        desc.mask = mask ? type->FindMask(mask) : nullptr;
        CAnimRequest* request = subject.AddRequest(queue, desc, false, true);
        EXPECT_NE(request, nullptr) << animType << " " << start;
        return request;
    }
    static std::string Save(CSubject& subject)
    {
        return anim_test::WriteText([&](jrx::CSaveStream& s) { EXPECT_EQ(subject.Save(s), 0); });
    }
    // Returns the code instead of checking it, because several tests expect the load to fail.
    static int Load(CSubject& subject, const std::string& text)
    {
        auto stream = anim_test::ReadText(text);
        return subject.Load(*stream, true);
    }
    // `text` with the first entry `key` given `value` instead.
    static std::string Replace(const std::string& text, const std::string& key, const std::string& value)
    {
        // A match counts only at the start of the text or after white space. Looking for QUEUES
        // would otherwise also hit the end of END_OF_QUEUES.
        for (size_t at = text.find(key + " "); at != std::string::npos; at = text.find(key + " ", at + 1)) {
            if (at > 0 && !std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
            // Everything up to the line end is replaced, so the old value goes whatever its
            // length.
            const size_t end = text.find('\n', at);
            return text.substr(0, at) + key + " " + value + text.substr(end == std::string::npos ? text.size() : end);
        }
        // A missing key leaves the text as it was, which callers can detect by comparing.
        return text;
    }
    // `text` with its first `from` replaced by `to`.
    static std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
    }
    static void ExpectSamePose(const ZYMO::CSkeleton& a, const ZYMO::CSkeleton& b)
    {
        // Stops here on different counts, since the loop indexes both skeletons with the count of
        // the first. World matrices are compared, so a wrong parent bone shows in its children as
        // well.
        ASSERT_EQ(a.GetBoneCount(), b.GetBoneCount());
        for (int i = 0; i < a.GetBoneCount(); ++i)
            for (int k = 0; k < 16; ++k)
                EXPECT_NEAR(a.GetBone(i)->worldMatrix.m[k], b.GetBone(i)->worldMatrix.m[k], 1e-4f) << i << " " << k;
    }
    std::vector<std::unique_ptr<CSubject>> subjects;
};

// The second Wave starts at 1000 and blends to its predecessor over 200. The weight is the
// predecessor's share, 1 - (time - 1000) / 200: 1 at 1000 and 0.5 at 1100. At 1300 the span is
// over, yet the mask still earns the overlay its slot.
TEST_F(SubjectTest, OverlaysBlendTowardTheirPredecessorAndTakeSlotsOnlyWhenTheyAct)
{
    CSubject& subject = Make();
    Add(subject, 0, "Stand", 0, 5000);
    Add(subject, 1, "Wave", 0, 1000, "UpperBodyMask");
    CAnimRequest* second = Add(subject, 1, "Wave", 1000, 1000, "UpperBodyMask");
    second->blendToPrev = 200;
    struct SCase {
        uint32_t time;
        bool blend;
        float weight;
    };
    for (const SCase& c : {SCase{1000, true, 1.0f}, SCase{1100, true, 0.5f}, SCase{1300, false, 0.0f}}) {
        subject.CollectActiveRequests(c.time, -1);
        // Slot 0 is for the base and slot 1 for the overlay. The checks below index slot 1, so a
        // wrong count has to stop the test.
        ASSERT_EQ(subject.GetActiveCount(), 2) << c.time;
        EXPECT_EQ(subject.GetActiveRequest(1), second);
        EXPECT_EQ(subject.GetBlendFlag(1), c.blend) << c.time;
        if (c.blend) {
            EXPECT_NEAR(subject.GetBlendWeight(1), c.weight, 1e-6f) << c.time;
            EXPECT_NE(subject.GetPartnerRequest(1), nullptr);
        }
    }
    // Without a mask and without a neighbour in its blend spans an overlay
    // contributes nothing and takes no slot.
    CSubject& plain = Make();
    Add(plain, 0, "Stand", 0, 5000);
    Add(plain, 1, "Wave", 0, 1000)->blendToNext = 100;
    // 500 lies outside the blend span of 900 to 1000. 950 lies inside it, but the queue holds no
    // later request to blend to.
    for (const uint32_t time : {500u, 950u}) {
        plain.CollectActiveRequests(time, -1);
        EXPECT_EQ(plain.GetActiveCount(), 1) << time;
    }
}

// Two subjects with the same base are composed at the same time, one of them with an overlay, so
// that any difference between them comes from the overlay.
TEST_F(SubjectTest, MaskedOverlaysChangeOnlyTheirBones)
{
    CSubject& base = Make();
    Add(base, 0, "Stand", 0, 5000);
    base.Update(500, false, false);
    CSubject& waving = Make();
    Add(waving, 0, "Stand", 0, 5000);
    Add(waving, 1, "Wave", 0, 5000, "UpperBodyMask");
    waving.Update(500, false, false);
    for (int i = 0; i < anim_test::kSubjectBoneCount; ++i) {
        const jrx::SQuat& still = base.GetPose().GetBone(i)->rotation;
        const jrx::SQuat& moved = waving.GetPose().GetBone(i)->rotation;
        if (i == kHead) {
            anim_test::ExpectSameRotation(moved, anim_test::TurnZ(20), 1e-3f);
        } else if (i == kSFinger) {
            anim_test::ExpectSameRotation(moved, anim_test::TurnZ(90), 1e-3f);
        } else if (i == kSLeftHand) {
            // The mask gives this bone 0.5, so half of the 90 degree turn arrives.
            anim_test::ExpectSameRotation(moved, anim_test::TurnZ(45), 2e-3f);
        } else {
            // The tolerance is zero: bones outside the mask must keep the base rotation exactly,
            // not merely pass through a blend that nearly returns it.
            anim_test::ExpectSameRotation(moved, still, 0.0f);
        }
    }
}

TEST_F(SubjectTest, BaseChangesStartSmoothingSpans)
{
    // The span is a quarter of the new request's length, capped at 200, by the tuning values
    // g_animDiffLengthFactor and g_animMaxDiffLength. A length of 400 gives 100, and 2000 would
    // give 500 but is cut to 200. An open-ended request gets the cap.
    struct SCase {
        uint32_t length;  // 0: open-ended
        uint32_t span;
    };
    for (const SCase& c : {SCase{400, 100}, SCase{2000, 200}, SCase{0, 200}}) {
        // The spine bows 30 degrees by 1000, then stands straight.
        CSubject& subject = Make();
        Add(subject, 0, "Bow", 0, 1000);
        CAnimRequest* stand = Add(subject, 0, "Stand", 1000, 600);
        if (c.length == 0)
            stand->endTime = CSubjectRequest::kUnset;
        else
            stand->SetLength(c.length);
        // This update comes before the change and gives the subject a bowed pose to smooth from;
        // no span has started yet.
        subject.Update(900, false, true);
        EXPECT_EQ(subject.lastDiff, 0u);
        subject.Update(1050, false, true);
        // The span counts from the start of the new request, 1000, not from the update at 1050
        // that noticed it.
        EXPECT_EQ(subject.lastDiff, 1000u) << c.length;
        EXPECT_EQ(subject.diffLength, c.span) << c.length;
        // The correction fades linearly from the bowed spine.
        const float x = 50.0f / static_cast<float>(c.span);
        const float bow = 0.5236f;
        // The fade is linear in the matrix elements, not in the angle, so sine and cosine are
        // mixed separately with those of the upright spine, 0 and 1. For a span of 100, x is 0.5
        // and the angle 15 degrees; for 200, x is 0.25 and the angle about 22.6 degrees, where a
        // fade of the angle would give 22.5.
        const float expected = std::atan2((1.0f - x) * std::sin(bow), (1.0f - x) * std::cos(bow) + x);
        const jrx::SMat4_4& spine = subject.GetPose().GetBone(kSpine2)->worldMatrix;
        // For a turn about x these two elements hold the sine and the cosine. The absolute value
        // makes the check independent of the sign the matrix layout gives the sine.
        EXPECT_NEAR(std::fabs(std::atan2(spine.m[6], spine.m[5])), expected, 2e-3f) << c.length;
        // A repeated time composes the same pose.
        const jrx::SMat4_4 before = spine;
        // The comparison needs the copy taken above, because spine refers to the live bone that
        // this update may write again.
        subject.Update(1050, false, true);
        anim_test::ExpectNear(subject.GetPose().GetBone(kSpine2)->worldMatrix, before, 1e-6f);
    }
}

// Saves a humanoid in the middle of its state: an overlay blend has been passed, a modifier is
// attached, and the last update at 1040 falls into the smoothing span that starts with Bow at
// 1000. Its length of 400 makes that span 100 long.
TEST_F(SubjectTest, SavedSubjectsReloadTheSamePose)
{
    auto& humanoid = Make<CHumanoidSubject>();
    Add(humanoid, 0, "Walk", 0, 1000);
    Add(humanoid, 0, "Bow", 1000, 400);
    CAnimRequest* wave = Add(humanoid, 1, "Wave", 0, 800, "UpperBodyMask");
    wave->blendToNext = 300;
    CAnimRequest* last = Add(humanoid, 1, "Look", 800, 2000, "UpperBodyRightHandGuardMask");
    auto* modifier = new CRotAnimModifier();
    modifier->startRotation = anim_test::TurnX(0.2f);
    modifier->maskName = "UpperBodyMask";
    modifier->ResolveMask(type);
    last->AddModifier(modifier);
    humanoid.alpha = 0.5f;
    humanoid.target.Set(100.0f, 50.0f, 30.0f);
    humanoid.SetScale(1.25f);
    for (const uint32_t t : {500u, 700u, 900u, 1040u}) humanoid.Update(t, true, true);
    // Makes sure a smoothing span really is part of the saved state; without one the reload would
    // test less than intended.
    ASSERT_NE(humanoid.lastDiff, 0u);
    const std::string text = Save(humanoid);
    // Searching backwards from position 0 can only match there, so this asks whether the text
    // starts with the word.
    EXPECT_EQ(text.rfind("HUMANOID", 0), 0u) << text;

    auto& again = *new CHumanoidSubject();
    // The vector takes ownership at once, so a failing assertion below does not leak the subject.
    subjects.emplace_back(&again);
    ASSERT_EQ(Load(again, text), 0) << text;
    // The new subject was given no type; the load finds it by the name in the record and ends up
    // with the same shared object.
    EXPECT_EQ(again.GetSkeletonType(), type);
    EXPECT_FLOAT_EQ(again.GetInverseScale(), 0.8f);
    EXPECT_EQ(again.breathOffset, humanoid.breathOffset);
    ExpectSamePose(again.GetPose(), humanoid.GetPose());
    // Both go on alike.
    humanoid.Update(1100, true, true);
    // Equal poses right after the load could hide lost state. One more step shows that what later
    // poses depend on was restored too.
    again.Update(1100, true, true);
    ExpectSamePose(again.GetPose(), humanoid.GetPose());

    CSubject& plain = Make();
    Add(plain, 0, "Walk", 0, 1000);
    Add(plain, 1, "Wave", 0, 800, "UpperBodyMask");
    plain.Update(600, true, true);
    CSubject& copy = *subjects.emplace_back(std::make_unique<CSubject>());
    ASSERT_EQ(Load(copy, Save(plain)), 0);
    ExpectSamePose(copy.GetPose(), plain.GetPose());
}

// Each case damages one value of a record that is otherwise good. A failed load must leave the
// subject without a type and without queues, not half filled.
TEST_F(SubjectTest, BrokenRecordsFailAndReset)
{
    auto& humanoid = Make<CHumanoidSubject>();
    Add(humanoid, 0, "Walk", 0, 1000);
    humanoid.Update(400, true, true);
    const std::string text = Save(humanoid);
    struct SCase {
        std::string key, value;
    };
    // The record holds two queues, so counts of 1 and 0 contradict what follows them, while -1 and
    // 17 are refused as counts. The scale must be a finite number above zero, and a type name that
    // leads out of the folder is refused like an unknown one.
    const SCase broken[] = {
        {"QUEUES", "-1"},
        {"QUEUES", "17"},
        {"QUEUES", "1"},
        {"QUEUES", "0"},
        {"SCALE_KOEF", "0"},
        {"SCALE_KOEF", "-2"},
        {"SCALE_KOEF", "nan"},
        {"SCALE_KOEF", "inf"},
        {"PERIOD", "0"},
        {"PERIOD", "-5"},
        {"DIFFS", "3"},
        {"DIFF_MATS", "3"},
        {"SKEL_TYPE", "Nobody.txt"},
        {"SKEL_TYPE", "../Subj.txt"},
    };
    for (const SCase& c : broken) {
        const std::string changed = Replace(text, c.key, c.value);
        // Guards against a misspelled key, which would leave the record intact and make the case
        // meaningless.
        ASSERT_NE(changed, text) << c.key;
        CHumanoidSubject subject;
        EXPECT_EQ(Load(subject, changed), -1) << c.key << " " << c.value;
        EXPECT_EQ(subject.GetSkeletonType(), nullptr) << c.key;
        EXPECT_EQ(subject.GetQueueCount(), 0) << c.key;
    }
    // This type has no ragdoll body: a body state cannot load, a physics
    // request can (it then waits for a body).
    {
        CHumanoidSubject subject;
        // The end keyword is put back in front of the added section, so the section stands right
        // behind the queues.
        EXPECT_EQ(Load(subject, ReplaceFirst(text, "END_OF_QUEUES", "END_OF_QUEUES PHYS_BODY_STATE")), -1);
    }
    {
        CHumanoidSubject subject;
        EXPECT_EQ(
            Load(subject, ReplaceFirst(text, "END_OF_QUEUES",
                                       "END_OF_QUEUES PHYS_QUEUE ANIM_QUEUE REQUESTS PHYS_REQUEST "
                                       "END_OF_PHYS_REQUEST END_OF_REQUESTS END_OF_ANIM_QUEUE END_OF_PHYS_QUEUE")),
            0);
        EXPECT_EQ(subject.GetPhysicsQueue()->GetRequestCount(), 1);
    }
    // An empty physics queue loads.
    CHumanoidSubject loaded;
    EXPECT_EQ(Load(loaded, ReplaceFirst(text, "END_OF_QUEUES",
                                        "END_OF_QUEUES PHYS_QUEUE ANIM_QUEUE REQUESTS END_OF_REQUESTS "
                                        "END_OF_ANIM_QUEUE END_OF_PHYS_QUEUE")),
              0);
    // A plain subject without queues loads and updates nothing; a physics
    // queue needs queues.
    const std::string plain = Save(Make(2));
    const size_t queues = plain.find("QUEUES 2");
    const size_t queuesEnd = plain.find("END_OF_QUEUES");
    ASSERT_NE(queues, std::string::npos);
    // Cuts the queue records out together with the count. This is what sets it apart from the
    // QUEUES 0 case above, which leaves the records in place and fails.
    const std::string none = plain.substr(0, queues) + "QUEUES 0 " + plain.substr(queuesEnd);
    CSubject empty;
    ASSERT_EQ(Load(empty, none), 0) << none;
    EXPECT_EQ(empty.GetQueueCount(), 0);
    // Having nothing to compose counts as success.
    EXPECT_EQ(empty.Update(100, true, true), 0);
    CSubject refused;
    EXPECT_EQ(Load(refused, ReplaceFirst(none, "END_OF_QUEUES",
                                         "END_OF_QUEUES PHYS_QUEUE ANIM_QUEUE END_OF_ANIM_QUEUE END_OF_PHYS_QUEUE")),
              -1);
    // Without a type nothing is written.
    CSubject typeless;
    // The Save helper expects success, so the stream is written here directly.
    const std::string nothing = anim_test::WriteText([&](jrx::CSaveStream& s) { EXPECT_EQ(typeless.Save(s), -1); });
    EXPECT_TRUE(nothing.empty());
}

// The skin holds models in three places: models, extraModels and extraModelA. The first and the
// last are bound to the subject's skeleton, counted and released; the entries of extraModels are
// only dropped from the list.
TEST_F(SubjectTest, SkinsBindTheirModelsAndReleaseEachOnce)
{
    jrx::ModelManager models(nullptr, nullptr, nullptr, 1.0f);
    // The manager is a local object, so the global pointer is cleared again before the test ends.
    g_animModelManager = &models;
    std::vector<jrx::Model*> shared;
    for (int i = 0; i < 4; ++i) {
        auto* model = dynamic_cast<jrx::Model*>(models.CreateModel(257, true, 0));
        ASSERT_NE(model, nullptr);
        models.AddReference(model);  // the test's own, besides the skin's
        shared.push_back(model);
    }
    CSubject& subject = Make();
    ZYMO::CSkin& skin = subject.GetSkin();
    CMemoryStats empty;
    skin.AddMemoryStats(empty);
    // An empty skin still reports itself, and nothing else.
    ASSERT_EQ(empty.GetEntries().size(), 1u);
    EXPECT_STREQ(empty.GetEntries()[0].name, "ZYMO::CSkin");
    skin.Clear();
    EXPECT_TRUE(skin.models.empty());

    skin.models = {shared[0], shared[1]};
    skin.extraModels = {shared[2]};
    skin.extraModelA = shared[3];
    ASSERT_EQ(subject.SetSkeletonTypeObject(type, true), 0);  // binds again
    for (const int i : {0, 1, 3}) EXPECT_EQ(shared[size_t(i)]->GetSkeleton(), subject.GetEngineSkeleton()) << i;
    EXPECT_EQ(shared[2]->GetSkeleton(), nullptr);
    CMemoryStats stats;
    skin.AddMemoryStats(stats);
    ASSERT_NE(stats.Find("Model"), nullptr);
    // Counts shared[0], shared[1] and shared[3]; the model in extraModels is not among them.
    EXPECT_EQ(stats.Find("Model")->blocks, 3);

    skin.Clear();
    EXPECT_TRUE(skin.models.empty());
    EXPECT_TRUE(skin.extraModels.empty());
    EXPECT_EQ(skin.extraModelA, nullptr);
    // Each model had two references, the skin's and the test's. Clear gives back one for each
    // bound model, leaving 1, and none for shared[2], which keeps 2. A second release of the same
    // model would show here as a lower count.
    const int references[] = {1, 1, 2, 1};
    for (size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(shared[i]->GetRefCount(), references[i]) << i;
        EXPECT_EQ(shared[i]->GetSkeleton(), nullptr) << i;
    }
    g_animModelManager = nullptr;
}

}  // namespace
