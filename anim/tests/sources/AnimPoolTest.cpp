/*
 * Exercises a pool that loads animation sources by file name and shares them by reference count.
 * The fixture writes four files under Anims/ and one beside that folder, then points an empty pool
 * at Anims/. Each source handed out carries a reference that goes back through Release, which also
 * clears the caller's pointer. The tests follow that cycle, then the choice of reader, the refused
 * names, and sources handed over with Add.
 */
#include "anim/sources/AnimPool.h"

#include "anim/types/SkeletonType.h"
#include "anim/sources/Animation.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

// The SKELETON name has to match the fixture's skeleton, or the record would fail to load.
const char kWalk[] =
    "ANIMATION\n NAME walk\n SKELETON Human\n LENGTH 1000\n FRAME_TIMES 2 0 1\n FRAMES\n"
    "  FRAME JOINTS 1 0 1 0 0 0 END_OF_JOINTS END_OF_FRAME\n"
    "  FRAME JOINTS 1 0 0 0 0 1 END_OF_JOINTS END_OF_FRAME\n"
    " END_OF_FRAMES\nEND_OF_ANIMATION\n";
// One bone with a PIVOT matrix and no track, which loads as a single frame.
const char kExport[] =
    "SKELETON Human\nBONE b0 PIVOT 1 0 0 0 0 1 0 0 0 0 1 5 0 0 0 1 END_OF_BONE b0\nEND_OF_SKELETON\n";

class AnimPoolTest : public ::testing::Test {
protected:
    AnimPoolTest() : skeleton(*type.GetSkeleton()), pool(&type)
    {
        anim_test::BuildChain(skeleton, {-1});
        skeleton.name.Assign("Human");
        files.MakeDirectory("Anims");
        files.Write("Anims/walk.anim", kWalk);
        files.Write("Anims/stand.txt", kExport);
        files.Write("Anims/sequence.anim", "ANIM_SEQUENCE NAME s END_OF_ANIM_SEQUENCE");
        files.Write("Anims/broken.anim", "ANIMATION FRAME_TIMES 1 0");
        // A readable animation outside the folder: a name that climbed out of Anims/ would load
        // it, and the test of refused names would notice.
        files.Write("outside.anim", kWalk);
        pool.SetFolder("Anims/");
    }

    anim_test::CFolderFixture files;
    // Declared before the skeleton reference and the pool, because both are set up from it.
    CSkeletonType type;
    ZYMO::CSkeleton& skeleton;
    CAnimPool pool;
};

TEST_F(AnimPoolTest, LoadsOnceAndCountsReferences)
{
    CNamedAnimSource* first = pool.GetAnimation("walk.anim", nullptr, true);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name.CStr(), "walk.anim");
    EXPECT_STREQ(first->fileName.CStr(), "Anims/walk.anim");
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(first->GetKind(), CAnimSource::kAnimation);
    EXPECT_EQ(static_cast<ZYMO::CAnimation*>(first)->GetFrameCount(), 2);
    EXPECT_EQ(first->skeleton, &skeleton);

    // With false the pool answers from what it already holds; the WALK.anim lookup shows that
    // names are matched by case.
    CNamedAnimSource* second = pool.GetAnimation("walk.anim", nullptr, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(pool.GetAnimation("WALK.anim", nullptr, false), nullptr);

    pool.Release(&second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->refCount, 1);
    EXPECT_TRUE(pool.Contains(first));
    CNamedAnimSource* holder = first;
    pool.Release(&holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST_F(AnimPoolTest, ReaderFollowsTheFirstKeyword)
{
    // The flag is set on the parent alone, so the loaded source must take the node's inherited
    // setting.
    CStdAnimType root(nullptr, nullptr);
    root.useTranslations = true;
    CStdAnimType node(nullptr, &root);
    CNamedAnimSource* stand = pool.GetAnimation("stand.txt", &node, true);
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->useTranslations);
    EXPECT_EQ(static_cast<ZYMO::CAnimation*>(stand)->GetFrameCount(), 1);

    // The second pass shows that a failed load leaves nothing behind for a later call to find.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(pool.GetAnimation("sequence.anim", nullptr, true), nullptr);
        EXPECT_EQ(pool.GetAnimation("broken.anim", nullptr, true), nullptr);
        EXPECT_EQ(pool.GetAnimation("missing.anim", nullptr, true), nullptr);
    }
    EXPECT_EQ(pool.GetCount(), 1);
    pool.Release(&stand);
}

TEST_F(AnimPoolTest, NamesStayInsideTheFolder)
{
    const char* const refused[] = {"../outside.anim",
                                   "/outside.anim",
                                   "\\outside.anim",
                                   "C:outside.anim",
                                   "sub/../../outside.anim",
                                   "sub\\..\\..\\outside.anim",
                                   ".."};
    for (const char* name : refused) EXPECT_EQ(pool.GetAnimation(name, nullptr, true), nullptr) << name;
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST_F(AnimPoolTest, AddReleaseUnknownAndMemoryReport)
{
    EXPECT_STREQ(pool.ReportMemory().CStr(), "Total: 0 blocks, 0 bytes");
    auto* animation = new ZYMO::CAnimation(&skeleton);
    EXPECT_EQ(pool.AddRefIfPresent(animation), nullptr);
    EXPECT_EQ(animation->refCount, 0);

    // This source lives on the stack, so Release must neither delete it nor clear the holder when
    // the pool does not know it.
    ZYMO::CAnimation stranger(&skeleton);
    CNamedAnimSource* strangerHolder = &stranger;
    pool.Release(&strangerHolder);
    EXPECT_EQ(strangerHolder, &stranger);

    // Add takes the first reference (0 to 1) and AddRefIfPresent the second, so two releases are
    // needed before the source leaves the pool.
    pool.Add(animation);
    EXPECT_EQ(animation->refCount, 1);
    EXPECT_EQ(pool.AddRefIfPresent(animation), animation);
    EXPECT_EQ(animation->refCount, 2);
    EXPECT_STREQ(pool.ReportMemory().CStr(), "ZYMO::CAnimation: blocks: 1, bytes: 64\nTotal: 1 blocks, 64 bytes");
    CNamedAnimSource* holder = animation;
    pool.Release(&holder);
    holder = animation;
    pool.Release(&holder);
    EXPECT_FALSE(pool.Contains(animation));
}

}  // namespace
