// Animation packs of root types and FRAME_SET records: written, read back
// with the same frames, damaged packs, inline animations.
#include "anim/sources/AnimSource.h"
#include "anim/sources/Animation.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/types/AnimTreeFixture.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/AnimType.h"
#include "anim/types/FrameSetSource.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"

namespace {

using anim_test::CAnimTreeTest;

// Relative to the temporary folder, which is also the current directory. The slash of "Walk/Slow"
// becomes an underscore in the pack's file name.
const char kWalkPack[] = "Units/Anims/Human/_AnimPacks/Walk_Slow.AnimPack";

// Prepares "Human.txt" from its text animations and keeps it as the reference. The pack tests save
// it as a second type and delete the text animations, so the frames of the reloaded copy can come
// from the packs alone.
class AnimPackTest : public CAnimTreeTest {
protected:
    void SetUp() override
    {
        CAnimTreeTest::SetUp();
        WriteTree(TypeFile());
        ASSERT_EQ(Open(), 0);
        type = Get("Human.txt");
        ASSERT_NE(type, nullptr);
        // The animations have to be in memory before SaveAgainWithoutTextAnimations() deletes
        // their files; afterwards this type still serves for the comparison.
        type->Prepare();
    }
    CSkeletonType* Get(const char* key) { return system->GetRegistry()->GetSkeletonType(tvk::CString(key), true); }
    // Saves the type as "Again.txt" (writing its packs) and removes the
    // text animations, so that only the packs can supply them.
    void SaveAgainWithoutTextAnimations()
    {
        Write("Units/Anims/Again.txt", anim_test::WriteText([this](jrx::CSaveStream& stream) { type->Save(stream); }));
        // These are the four animation files that WriteTree() creates. One added there belongs in
        // this list too, since a text file left behind could hide a pack that does not load.
        for (const char* name : {"walk0.anim", "walk1.anim", "aim.anim", "sweep.anim"})
            std::filesystem::remove(dir / "Units/Anims/Human" / name);
    }
    // Returns null when the child is a nested type instead of an info, when the info has no
    // source, and when the source is of another kind, such as a frame-set view.
    static const ZYMO::CAnimation* Animation(CStdAnimType* parent, int child)
    {
        auto* info = dynamic_cast<CStdAnimInfo*>(parent->GetChild(child));
        return info ? dynamic_cast<const ZYMO::CAnimation*>(info->source) : nullptr;
    }
    static void ExpectSameFrames(const ZYMO::CAnimation& a, const ZYMO::CAnimation& b)
    {
        // Stops the helper before the shorter animation is indexed past its end. ASSERT leaves
        // only this function, so the calling test goes on.
        ASSERT_EQ(a.GetFrameCount(), b.GetFrameCount());
        EXPECT_EQ(a.length, b.length);
        EXPECT_STREQ(a.name.CStr(), b.name.CStr());
        for (int f = 0; f < a.GetFrameCount(); ++f) {
            EXPECT_EQ(a.GetTime(f), b.GetTime(f));
            const ZYMO::CFrame& x = *a.GetFrame(f);
            const ZYMO::CFrame& y = *b.GetFrame(f);
            EXPECT_EQ(x.rootPosition, y.rootPosition);
            ASSERT_EQ(x.GetCount(), y.GetCount());
            for (int j = 0; j < x.GetCount(); ++j) {
                EXPECT_EQ(x.Joint(j).id, y.Joint(j).id);
                // Comparing w and z is enough for the fixture's poses: their rotations come from
                // TurnZ() or are the identity, with x and y at zero.
                EXPECT_EQ(x.Joint(j).rotation.w, y.Joint(j).rotation.w);
                EXPECT_EQ(x.Joint(j).rotation.z, y.Joint(j).rotation.z);
            }
        }
    }

    CSkeletonType* type = nullptr;
};

TEST_F(AnimPackTest, RootTypesWriteBinaryPacksThatReloadTheSameFrames)
{
    SaveAgainWithoutTextAnimations();
    const std::string pack = ReadFile(kWalkPack);
    ASSERT_FALSE(pack.empty());
    EXPECT_EQ(pack.compare(0, 5, "#!BIN"), 0);
    EXPECT_EQ(type->FindAnimType("Walk/Slow")->GetPackPath(), tvk::CString(kWalkPack).CStr());

    CSkeletonType* again = Get("Again.txt");
    ASSERT_NE(again, nullptr);
    again->Prepare();
    for (const char* name : {"Walk/Slow", "Aim", "Attack"}) {
        CStdAnimType* before = type->FindAnimType(name);
        CStdAnimType* after = again->FindAnimType(name);
        ASSERT_NE(after, nullptr) << name;
        EXPECT_TRUE(after->active) << name;
        EXPECT_STREQ(after->dataFileName.CStr(), before->GetPackPath().CStr());
        for (int i = 0; i < before->GetChildCount(); ++i) {
            const ZYMO::CAnimation* a = Animation(before, i);
            const ZYMO::CAnimation* b = Animation(after, i);
            // Null has to match null. Child 2 of Walk/Slow has no file and child 1 of Aim is a
            // nested type, so Animation() finds nothing on either side there.
            ASSERT_EQ(a == nullptr, b == nullptr) << name << " " << i;
            if (a) {
                ExpectSameFrames(*a, *b);
            }
        }
    }
    // The frame set hangs on the Aim type itself and not on one of its children, so the loop above
    // does not compare it.
    auto* aim = static_cast<CAnimType*>(again->FindAnimType("Aim"));
    ASSERT_NE(aim->animation, nullptr);
    ExpectSameFrames(*static_cast<ZYMO::CAnimation*>(type->FindAnimType("Aim")->animation),
                     *static_cast<ZYMO::CAnimation*>(aim->animation));
    // Derived values come out of the packed animations as before.
    auto* info = dynamic_cast<CAnimInfo*>(again->FindAnimType("Walk/Slow")->GetChild(0));
    // The root moves 50 along y, which takes the right toe from 30 to 80; the left toe stands at
    // 5, and 80 - 5 = 75.
    EXPECT_NEAR(info->params.GetFloat(FindAnimParam("NEXT_STEP_LENGTH")), 75.0f, 1e-3f);
}

TEST_F(AnimPackTest, PackAnimationsWithEmptyFileNamesSaveAndReload)
{
    SaveAgainWithoutTextAnimations();
    CSkeletonType* again = Get("Again.txt");
    ASSERT_NE(again, nullptr);
    again->Prepare();
    auto* aim = static_cast<CAnimType*>(again->FindAnimType("Aim"));
    ASSERT_NE(aim->animation, nullptr);
    // Read from the pack, the frame-set animation has no file of its own.
    EXPECT_STREQ(static_cast<ZYMO::CAnimation*>(aim->animation)->fileName.CStr(), "");

    Write("Units/Anims/Third.txt", anim_test::WriteText([again](jrx::CSaveStream& stream) { again->Save(stream); }));
    CSkeletonType* third = Get("Third.txt");
    ASSERT_NE(third, nullptr);
    third->Prepare();
    auto* reread = static_cast<CAnimType*>(third->FindAnimType("Aim"));
    EXPECT_TRUE(reread->active);
    EXPECT_STREQ(reread->frameSetName.CStr(), "");
    ASSERT_NE(reread->animation, nullptr);
    // The animation's own record names it again.
    const auto* frames = static_cast<ZYMO::CAnimation*>(reread->animation);
    ExpectSameFrames(*static_cast<ZYMO::CAnimation*>(aim->animation), *frames);
}

// A source whose record breaks off after its first line.
class CBrokenSource : public CAnimSource {
public:
    void SetPhase(float, ZYMO::CFrame*) override {}
    void GetRootPosition(float, jrx::SVec3& out) override { out.Set(0.0f, 0.0f, 0.0f); }
    int Read(jrx::CLoadStream&) override { return -1; }
    // Fails only after it has put out a line, so a save that wrote straight into the pack would
    // already have spoiled it.
    int Write(jrx::CSaveStream& stream) override
    {
        stream.WriteInt(7);
        stream.EndLine();
        return -1;
    }
};

TEST_F(AnimPackTest, AFailedPackSaveKeepsThePackSavedBefore)
{
    SaveAgainWithoutTextAnimations();
    const std::string before = ReadFile(kWalkPack);
    ASSERT_FALSE(before.empty());
    CStdAnimType* walk = type->FindAnimType("Walk/Slow");
    // The last child is the one without a file, index 2. A writer that takes the children in order
    // has put out walk0 and walk1 before this one fails.
    auto* info = dynamic_cast<CStdAnimInfo*>(walk->GetChild(walk->GetChildCount() - 1));
    ASSERT_NE(info, nullptr);
    CBrokenSource broken;
    CAnimSource* const kept = info->source;
    info->source = &broken;
    // EXPECT and not ASSERT: the next line has to run even when this check fails, or the info
    // would keep a pointer to a local object.
    EXPECT_EQ(walk->SavePackFile(tvk::CString(kWalkPack), true), -1);
    info->source = kept;
    EXPECT_EQ(ReadFile(kWalkPack), before);
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(kWalkPack) + ".tmp")));

    // A folder that does not exist fails instead of reporting success.
    EXPECT_EQ(walk->SavePackFile(tvk::CString("Units/Anims/Nowhere/Walk_Slow.AnimPack"), true), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "Units/Anims/Nowhere"));
    // A save that succeeds replaces the pack.
    EXPECT_EQ(walk->SavePackFile(tvk::CString(kWalkPack), true), 0);
    EXPECT_EQ(ReadFile(kWalkPack), before);
}

TEST_F(AnimPackTest, DamagedPacksLeaveTheTypeInactiveAndNothingHalfRead)
{
    SaveAgainWithoutTextAnimations();
    const std::string pack = ReadFile(kWalkPack);
    // One cut falls well inside the pack, one loses just the last 8 bytes, and one leaves 12
    // bytes: the five-character marker and 7 more.
    for (const size_t cut : {pack.size() / 3, pack.size() - 8, size_t(12)}) {
        Write(kWalkPack, pack.substr(0, cut));
        CSkeletonType* again = Get("Again.txt");
        ASSERT_NE(again, nullptr);
        again->Prepare();
        CStdAnimType* walk = again->FindAnimType("Walk/Slow");
        CAnimPool* pool = again->GetPool();
        int held = 0;
        for (int i = 0; i < walk->GetChildCount(); ++i)
            if (auto* info = dynamic_cast<CStdAnimInfo*>(walk->GetChild(i)); info->source) {
                ++held;
                EXPECT_TRUE(pool->Contains(static_cast<CNamedAnimSource*>(info->source)));
            }
        for (int i = 0; i < pool->GetCount(); ++i) {
            const auto* animation = static_cast<ZYMO::CAnimation*>(pool->GetAt(i));
            // Searching backwards from position 0 tests for a prefix. The walk animations have two
            // frames, at phases 0 and 1, so another count would mean one was pooled half read.
            if (std::string(animation->name.CStr()).rfind("walk", 0) == 0) {
                EXPECT_EQ(animation->GetFrameCount(), 2);
            }
        }
        // A damaged pack may still yield some animations; the type is active exactly when at least
        // one child got its source.
        EXPECT_EQ(walk->active, held > 0) << cut;
        if (cut == 12) {
            EXPECT_FALSE(walk->active);
        }
        // The next cut needs a new registry, or Get() could return the type loaded in this pass.
        // Resetting first also ends the old handle before Open() constructs the new one.
        system.reset();
        ASSERT_EQ(Open(), 0);
    }
}

TEST_F(AnimPackTest, FrameSetRecordsRoundTrip)
{
    auto* nested = static_cast<CStdAnimType*>(type->FindAnimType("Aim")->GetChild(1));
    auto* view = dynamic_cast<CFrameSetSource*>(static_cast<CStdAnimInfo*>(nested->GetChild(0))->GetSource());
    ASSERT_NE(view, nullptr);
    const std::string text = anim_test::WriteText([view](jrx::CSaveStream& stream) { view->Write(stream); });
    EXPECT_NE(text.find("SOURCE_SKEL_TYPE \"Human.txt\""), std::string::npos) << text;
    EXPECT_NE(text.find("SOURCE_ANIMATION \"aim.anim\""), std::string::npos);

    // The record keyword is the creator's; FRAME_IDX may come anywhere.
    const std::string body = text.substr(text.find("FRAME_SET") + 9);
    auto stream = anim_test::ReadText(body);
    {
        CFrameSetSource copy;
        ASSERT_EQ(copy.Read(*stream), 0);
        EXPECT_EQ(copy.GetAnimation(), view->GetAnimation());
        EXPECT_EQ(copy.GetSkeletonType(), type);
        EXPECT_EQ(copy.GetFrameIndex(), 2);
        EXPECT_EQ(copy.length, 0u);
        // The type and its three views make 4 and the copy adds the fifth, which has to be given
        // back when the block ends.
        EXPECT_EQ(static_cast<CNamedAnimSource*>(copy.GetAnimation())->refCount, 5);
    }
    EXPECT_EQ(static_cast<CNamedAnimSource*>(view->GetAnimation())->refCount, 4);

    // A record needs a known type, a known animation, names without a parent-folder step and its
    // own end keyword. The last three hold an inline animation that does not parse, a wrong
    // closing word and a missing value.
    const char* const bad[] = {
        "SOURCE_ANIMATION aim.anim END_OF_FRAME_SET",
        "SOURCE_SKEL_TYPE Nobody.txt END_OF_FRAME_SET",
        "SOURCE_SKEL_TYPE ../Human.txt END_OF_FRAME_SET",
        "SOURCE_SKEL_TYPE Human.txt SOURCE_ANIMATION none.anim END_OF_FRAME_SET",
        "SOURCE_SKEL_TYPE Human.txt SOURCE_ANIMATION ../aim.anim END_OF_FRAME_SET",
        "SOURCE_SKEL_TYPE Human.txt ANIMATION BROKEN",
        "FRAME_IDX 1 FRAME_SET",
        "FRAME_IDX",
    };
    for (const char* record : bad) {
        const std::string copy = record;
        auto input = anim_test::ReadText(copy);
        CFrameSetSource source;
        EXPECT_EQ(source.Read(*input), -1) << record;
    }
    // Several bad records name Human.txt before they fail, so a failed Read() must also release
    // the type.
    EXPECT_EQ(type->refCount, 1 + 3);  // the registry and the three views of the Aim tree
}

TEST_F(AnimPackTest, DontPersistSourcesAreWrittenInline)
{
    auto* inline_ = new ZYMO::CAnimation(type->GetSkeleton());
    ZYMO::CFrame frame(type->GetSkeleton());
    frame.Resize(1, false);
    frame.rootPosition.Set(7.0f, 8.0f, 9.0f);
    inline_->Reserve(1);
    inline_->AddFrame(frame, 0.0f);
    // This name is what turns the record from a reference by name into a full copy of the
    // animation.
    inline_->SetName(tvk::CString("#DONT_PERSIST"));
    std::string text;
    {
        // The animation ends together with the view, so inline_ must not be used after this block.
        CFrameSetSource view(inline_, type);  // outside the pool: the view's own
        view.SetFrameIndex(0);
        text = anim_test::WriteText([&view](jrx::CSaveStream& stream) { view.Write(stream); });
    }
    EXPECT_EQ(text.find("SOURCE_ANIMATION"), std::string::npos) << text;
    EXPECT_NE(text.find("ANIMATION"), std::string::npos);

    const std::string body = text.substr(text.find("FRAME_SET") + 9);
    auto stream = anim_test::ReadText(body);
    const int pooled = type->GetPool()->GetCount();
    {
        CFrameSetSource copy;
        ASSERT_EQ(copy.Read(*stream), 0);
        auto* read = dynamic_cast<ZYMO::CAnimation*>(copy.GetAnimation());
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->name.CStr(), "#DONT_PERSIST");
        // Unlike the one built above, an animation that Read() creates goes into the type's pool.
        EXPECT_TRUE(type->GetPool()->Contains(read));
        ZYMO::CFrame pose;
        copy.SetPhase(0.9f, &pose);
        EXPECT_EQ(pose.rootPosition, (jrx::SVec3{7.0f, 8.0f, 9.0f}));
    }
    // Nothing else refers to the animation, so the pool has to drop it together with the copy.
    EXPECT_EQ(type->GetPool()->GetCount(), pooled);
}

}  // namespace
