// Animation type trees of the test type: records read and written,
// inheritance, activity, frame sets, derived parameters, pruning.
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/types/AnimTreeFixture.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/AnimType.h"
#include "anim/types/FrameSetSource.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "anim/sources/Animation.h"
#include "anim/sources/MatrixTracks.h"

namespace {

using anim_test::CAnimTreeTest;

// Reads the test type but does not prepare it, so a test sees the tree as the records built it and
// calls Prepare() itself when it needs activity, frame sets or derived values.
class AnimTreeTest : public CAnimTreeTest {
protected:
    void SetUp() override
    {
        CAnimTreeTest::SetUp();
        WriteTree(TypeFile());
        ASSERT_EQ(Open(), 0);
        type = system->GetRegistry()->GetSkeletonType(tvk::CString("Human.txt"), true);
        ASSERT_NE(type, nullptr);
    }
    CAnimType* Root(const char* name) { return dynamic_cast<CAnimType*>(type->FindAnimType(name)); }
    // Null when child i is a nested type and not an info.
    static CAnimInfo* Info(CStdAnimType* parent, int i) { return dynamic_cast<CAnimInfo*>(parent->GetChild(i)); }
    static float Param(const CAnimInfo* info, const char* name) { return info->params.GetFloat(FindAnimParam(name)); }

    CSkeletonType* type = nullptr;
};

TEST_F(AnimTreeTest, RecordsBuildTheTreeWithInheritanceAndRanges)
{
    CAnimType* walk = Root("Walk/Slow");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetTypeCode(), 'H');
    EXPECT_TRUE(walk->HasTypeCode('G') && walk->HasTypeCode('S') && !walk->HasTypeCode('X'));
    EXPECT_EQ(walk->diffBy, FindAnimParam("SPEED"));
    EXPECT_TRUE(walk->measurable);
    EXPECT_EQ(walk->flags[kFlagWalk], 1);
    // missing.anim counts too: reading a tree drops no child for lack of a file.
    EXPECT_EQ(walk->GetChildCount(), 3);
    EXPECT_EQ(walk->rangeMin.GetFloat(FindAnimParam("SPEED")), 0.0f);
    EXPECT_EQ(walk->rangeMax.GetFloat(FindAnimParam("SPEED")), 2.0f);
    // The children's speeds 0, 1 and 2 span the range. Mark 4 sets such a value apart from one
    // derived from the frames, which carries mark 2.
    EXPECT_EQ(walk->rangeMax.GetMark(FindAnimParam("SPEED")), 4);

    CAnimType* aim = Root("Aim");
    ASSERT_NE(aim, nullptr);
    auto* nested = dynamic_cast<CAnimType*>(aim->GetChild(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->diffBy, -1);  // "NO_PARAM"
    EXPECT_TRUE(nested->copyFrameSet);
    EXPECT_EQ(nested->flags[kFlagStance], 1);  // taken from the parent
    EXPECT_EQ(nested->mask, type->FindMask("UpperBodyMask"));
    EXPECT_TRUE(nested->normalize);
    EXPECT_EQ(nested->rangeMin.GetFloat(FindAnimParam("AIM")), 10.0f);
    EXPECT_EQ(nested->rangeMax.GetFloat(FindAnimParam("AIM")), 20.0f);
    // The range covers nested children as well: -10 directly, 10 and 20 through the nested type,
    // so the maximum is 20.
    EXPECT_EQ(aim->rangeMax.GetFloat(FindAnimParam("AIM")), 20.0f);
    EXPECT_EQ(aim->rangeMin.GetInt(FindAnimParam("LEG")), 0);

    EXPECT_STREQ(Info(aim, 0)->GetName().CStr(), "frame: 0");
    EXPECT_STREQ(Info(walk, 0)->GetName().CStr(), "walk0.anim");
    // A bare info, with neither a file name nor a frame, has an empty name.
    EXPECT_STREQ(CStdAnimInfo(nullptr).GetName().CStr(), "");
    EXPECT_EQ(Info(walk, 0)->GetFlags(), walk->flags);
}

TEST_F(AnimTreeTest, NestedTypesInheritTranslationsAndNormalization)
{
    const std::string text =
        "ANIM_TYPE USE_TRANSLATIONS TRUE NORMALIZE FALSE FLAG RUN FLAG NOT_A_FLAG ANIMS\n"
        " ANIM_TYPE FLAG JUMP ANIMS END_OF_ANIMS END_OF_ANIM_TYPE\n"
        " ANIM_TYPE NORMALIZE TRUE ANIMS END_OF_ANIMS END_OF_ANIM_TYPE\n"
        "END_OF_ANIMS END_OF_ANIM_TYPE";
    auto stream = anim_test::ReadText(text);
    CAnimType root(type, nullptr);
    ASSERT_EQ(stream->ReadKeyword(), -1);  // the creator's header
    ASSERT_EQ(root.Read(*stream), 0);
    ASSERT_EQ(root.GetChildCount(), 2);
    auto* first = static_cast<CAnimType*>(root.GetChild(0));
    auto* second = static_cast<CAnimType*>(root.GetChild(1));
    // The first nested type says nothing on either setting and takes both from the root; the
    // second states its own NORMALIZE, which wins.
    EXPECT_TRUE(first->useTranslations && first->UsesTranslations());
    EXPECT_FALSE(first->normalize);
    EXPECT_TRUE(second->normalize);
    EXPECT_TRUE(first->flags[kFlagRun] && first->flags[kFlagJump]);
    // Flags pass from parent to child only: JUMP reaches neither the sibling nor the root.
    EXPECT_FALSE(second->flags[kFlagJump]);
    EXPECT_FALSE(root.flags[kFlagJump]);
    const CAnimType fresh(type, nullptr);
    EXPECT_TRUE(fresh.normalize);
    EXPECT_FALSE(fresh.useTranslations);
}

TEST_F(AnimTreeTest, BrokenChildrenLeaveTheTypeEmpty)
{
    // The first case has an unknown keyword inside an info; the second does not close ANIMS, so
    // NAME turns up where another child or the end is due.
    const char* const cases[] = {
        "ANIMS ANIM_INFO BOGUS END_OF_ANIM_INFO END_OF_ANIMS NAME Kept END_OF_ANIM_TYPE",
        "ANIMS ANIM_INFO NAME a END_OF_ANIM_INFO NAME Kept END_OF_ANIM_TYPE",
    };
    for (const char* text : cases) {
        const std::string copy = text;
        auto stream = anim_test::ReadText(copy);
        CAnimType root(type, nullptr);
        root.Read(*stream);
        // In the second case the info named "a" was complete before the error came, and it must go
        // as well.
        EXPECT_EQ(root.GetChildCount(), 0) << text;
    }
    // A keyword at the end of the stream, without its value, is an error.
    const std::string endless = "NAME";
    auto stream = anim_test::ReadText(endless);
    CAnimType root(type, nullptr);
    EXPECT_EQ(root.Read(*stream), -1);
}

TEST_F(AnimTreeTest, WriteKeepsMarksOneAndTwoAndNamesNoParam)
{
    CAnimType* aim = Root("Aim");
    auto* nested = static_cast<CAnimType*>(aim->GetChild(1));
    CAnimInfo* info = Info(nested, 0);
    // The third argument is the mark. Marks 2, 4 and 8 are tried on three parameters, and of these
    // just the value with mark 2 may reach the text.
    info->params.SetFloat(FindAnimParam("HIT_TIME0"), 0.5f, 2, false);
    info->params.SetFloat(FindAnimParam("HIT_TIME40"), 0.6f, 4, false);
    info->params.SetFloat(FindAnimParam("HIT_TIME80"), 0.7f, 8, false);
    const std::string text = anim_test::WriteText([nested](jrx::CSaveStream& s) { nested->Write(s); });
    EXPECT_NE(text.find("DIFF_BY \"NO_PARAM\""), std::string::npos) << text;
    EXPECT_NE(text.find("PARAM \"AIM\" 10"), std::string::npos);
    EXPECT_NE(text.find("PARAM \"HIT_TIME0\" 0.5"), std::string::npos);
    EXPECT_EQ(text.find("HIT_TIME40"), std::string::npos);
    EXPECT_EQ(text.find("HIT_TIME80"), std::string::npos);
    EXPECT_NE(text.find("FRAME 2"), std::string::npos);
    EXPECT_NE(text.find("COPY_FRAME_SET"), std::string::npos);
    EXPECT_EQ(text.find("USE_TRANSLATIONS"), std::string::npos);  // nested: the root's only
    EXPECT_EQ(text.find("FLAG"), std::string::npos);              // same as the parent's
}

TEST_F(AnimTreeTest, PrepareResolvesFrameSetsAndActivity)
{
    type->Prepare();
    EXPECT_TRUE(type->IsPrepared());
    CAnimType* walk = Root("Walk/Slow");
    EXPECT_TRUE(walk->active);
    EXPECT_TRUE(Info(walk, 0)->active);
    EXPECT_FALSE(Info(walk, 2)->active);  // missing.anim
    EXPECT_EQ(walk->CountActive(), 2);

    CAnimType* aim = Root("Aim");
    auto* nested = static_cast<CAnimType*>(aim->GetChild(1));
    ASSERT_NE(aim->animation, nullptr);
    // COPY_FRAME_SET shares the parent's animation object instead of loading a second one.
    EXPECT_EQ(nested->GetFrameSetAnimation(), aim->animation);
    auto* view = dynamic_cast<CFrameSetSource*>(Info(nested, 0)->GetSource());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetKind(), CAnimSource::kFrameSet);
    EXPECT_EQ(view->GetFrameIndex(), 2);
    EXPECT_EQ(view->length, 500u);  // frame 2 lasts from phase 0.5 to 1 of 1000 ms
    ZYMO::CFrame pose;
    // A view shows its one frame whatever the phase: frame 2 of aim.anim, with the root raised by
    // 20.
    for (const float phase : {0.0f, 0.3f, 1.0f}) {
        view->SetPhase(phase, &pose);
        EXPECT_EQ(pose.rootPosition.z, 20.0f) << phase;
    }
    jrx::SVec3 root;
    view->GetRootPosition(0.7f, root);
    EXPECT_EQ(root.z, 20.0f);

    // FRAME 9 lies outside the four frames: a view that shows nothing.
    auto* outside = dynamic_cast<CFrameSetSource*>(Info(nested, 1)->GetSource());
    ASSERT_NE(outside, nullptr);
    // A pose with values that no frame has would show it if the view wrote anything.
    ZYMO::CFrame untouched;
    untouched.rootPosition.Set(1.0f, 2.0f, 3.0f);
    outside->SetPhase(0.5f, &untouched);
    EXPECT_EQ(untouched.rootPosition, (jrx::SVec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(outside->currentFrame, nullptr);

    // The mask of the nested type kept only its own bones.
    aim->ApplyMask(nullptr);
    // The views are those of FRAME 0, 2 and 9, so even the one outside the range holds a
    // reference, while the nested type adds none.
    EXPECT_EQ(aim->animation->refCount, 4);  // the type and three views
}

TEST_F(AnimTreeTest, DerivedStepsAndHitTiming)
{
    type->Prepare();
    struct SCase {
        const char* type;
        int child;
        const char* param;
        float value;
    };
    // LEG decides the sign: with 1 the step is the right toe minus the left, with 0 the reverse.
    // Aim's child 0 has LEG 0, so (-10, 5) - (10, 30) = (-20, -25), width first and then length.
    const SCase cases[] = {
        // Right toe (10, 30) steps to (10, 80) past the left toe (-10, 5).
        {"Walk/Slow", 0, "STEP_LENGTH", 25.0f},
        {"Walk/Slow", 0, "STEP_WIDTH", 20.0f},
        {"Walk/Slow", 0, "STEP_HEIGHT", 0.0f},
        {"Walk/Slow", 0, "NEXT_STEP_LENGTH", 75.0f},
        {"Walk/Slow", 0, "NEXT_STEP_WIDTH", 20.0f},
        // Turned by STEP_DIRECTION 90: (20, 25, 0) becomes (-25, 20, 0).
        {"Walk/Slow", 1, "STEP_LENGTH", 20.0f},
        {"Walk/Slow", 1, "STEP_WIDTH", -25.0f},
        {"Walk/Slow", 1, "NEXT_STEP_LENGTH", 20.0f},
        {"Walk/Slow", 1, "NEXT_STEP_WIDTH", -45.0f},
        {"Walk/Slow", 1, "NEXT_STEP_HEIGHT", 4.0f},
        // Stance on the left leg: left toe minus right toe.
        {"Aim", 0, "STEP_LENGTH", -25.0f},
        {"Aim", 0, "NEXT_STEP_WIDTH", -20.0f},
        // The finger is on the hit line at phases 0.25 and 0.75.
        {"Attack", 0, "HIT_TIME0", 0.25f},
        {"Attack", 0, "HIT_TIME40", 0.25f},
        {"Attack", 0, "HIT_TIME80", 0.25f},
    };
    for (const SCase& c : cases) {
        const CAnimInfo* info = Info(Root(c.type), c.child);
        EXPECT_NEAR(Param(info, c.param), c.value, 1e-3f) << c.type << " " << c.child << " " << c.param;
        // Derived values carry mark 2, the same mark with which a value is put out by Write().
        EXPECT_EQ(info->params.GetMark(FindAnimParam(c.param)), 2) << c.param;
    }
    // Child 2 has no animation to measure, so its parameter stays unset.
    EXPECT_EQ(Info(Root("Walk/Slow"), 2)->params.GetMark(FindAnimParam("STEP_LENGTH")), 0);
}

TEST_F(AnimTreeTest, PruneRemovesChildrenWithoutAnimations)
{
    const std::string text =
        "ANIMS ANIM_INFO NAME none1 END_OF_ANIM_INFO ANIM_INFO NAME none2 END_OF_ANIM_INFO"
        " ANIM_INFO NAME walk0.anim END_OF_ANIM_INFO"
        " ANIM_TYPE ANIMS ANIM_INFO NAME none3 END_OF_ANIM_INFO END_OF_ANIMS END_OF_ANIM_TYPE"
        " END_OF_ANIMS END_OF_ANIM_TYPE";
    auto stream = anim_test::ReadText(text);
    CAnimType root(type, nullptr);
    ASSERT_EQ(root.Read(*stream), 0);
    ASSERT_EQ(root.GetChildCount(), 4);
    // none1 and none2 stand next to each other, which would catch a loop that skips a child after
    // removing one. The nested type goes too, because its single child has no animation.
    root.Prune();
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_STREQ(root.GetChild(0)->GetName().CStr(), "walk0.anim");
}

TEST_F(AnimTreeTest, HumanoidNormalizationMovesTheMeasuredFoot)
{
    // Tracks of three frames: the left toe at (5, 6 + f, 7 + f), the
    // right toe and bone 0 static.
    ZYMO::SMatrixTracks tracks;
    // A bone with one matrix is static and one with three has a matrix per frame; the left hand
    // keeps an empty track.
    tracks.bones.resize(anim_test::kTestBoneCount);
    for (int f = 0; f < 3; ++f)
        tracks.bones[anim_test::kLeftToe].push_back(jrx::SMat4_4(5.0f, 6.0f + float(f), 7.0f + float(f)));
    tracks.bones[anim_test::kRightToe].push_back(jrx::SMat4_4(1.0f, 2.0f, 3.0f));
    tracks.bones[anim_test::kRoot].push_back(jrx::SMat4_4(0.0f, 0.0f, 90.0f));
    struct SCase {
        int flag;
        int leg;
        const char* rootName;
        jrx::SVec3 origin;  // where the normalization puts the origin (before the turn)
    };
    // Walk and run put the foot chosen by LEG at the origin: 1 takes the left toe's first frame
    // (5, 6, 7), 0 the right toe (1, 2, 3). Crawl lowers by 90, the height of bone 0. The three
    // climb cases share flag, leg and tracks, so their offsets differ by the name alone.
    const SCase cases[] = {
        {kFlagWalk, 1, "Walk", {-5.0f, -6.0f, -7.0f}},
        {kFlagRun, 0, "Run", {-1.0f, -2.0f, -3.0f}},
        {kFlagClimb, 1, "Climb/twohand-endstep", {0.0f, 0.0f, -9.0f}},
        {kFlagClimb, 1, "Climb/jump-pullup", {0.0f, 0.0f, -346.0f}},
        {kFlagClimb, 1, "Climb/other", {0.0f, 0.0f, 0.0f}},
        {kFlagCrawl, 1, "Crawl", {0.0f, 0.0f, -90.0f}},
    };
    for (const SCase& c : cases) {
        CHumanoidAnimType humanoid(type, nullptr);
        humanoid.name.Assign(c.rootName);
        humanoid.flags[c.flag] = 1;
        // The leg is taken from the type's range, so the test sets it there and needs no child.
        humanoid.rangeMin.SetInt(FindAnimParam("LEG"), c.leg, 4, false);
        jrx::SMat4_4 n;
        humanoid.ComputeNormalization("file", skeleton, 3, tracks, n);
        // The half turn about z maps (x, y, z) to (-x, -y, z).
        const jrx::SVec3 moved = n.TransformPoint({0.0f, 0.0f, 0.0f});
        // In the walk case (-5, -6, -7) becomes (5, 6, -7).
        anim_test::ExpectNear(moved, {-c.origin.x, -c.origin.y, c.origin.z}, 1e-3f);
    }

    CHumanoidAnimType stance(type, nullptr);
    stance.flags[kFlagStance] = 1;
    stance.rangeMin.SetInt(FindAnimParam("LEG"), 1, 4, false);
    jrx::SMat4_4 n;
    // For a stance the tracks themselves are rewritten, so this part has to follow the cases
    // above, which expect the original positions.
    stance.ComputeNormalization("file", skeleton, 3, tracks, n);
    for (int f = 0; f < 3; ++f) {
        anim_test::ExpectNear(tracks.At(anim_test::kLeftToe, f).GetTranslation(), {0.0f, 0.0f, 0.0f}, 1e-4f);
        // The right toe, static before, now has a position per frame: (1, 2, 3) minus (5, 6 + f, 7
        // + f) is (-4, -4 - f, -4 - f), with no half turn.
        anim_test::ExpectNear(tracks.At(anim_test::kRightToe, f).GetTranslation(),
                              {-4.0f, -4.0f - float(f), -4.0f - float(f)}, 1e-4f);
    }
}

}  // namespace
