/*
 * Checks LinkInfo, which ties geometry to named bones, through its text and binary forms, its
 * table of weight combinations and its binding to a skeleton. The free helpers build rigid poses
 * and pass a LinkInfo through a stream, so that a test can compare what comes back with what went
 * in. The fixture adds a two-bone skeleton whose arm reads its matrix from a fixture member. A
 * test changes that member, calls Update and then reads transformed vertices, because the matrices
 * are computed in Update and not when a vertex is transformed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/LinkInfo.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/BinSaveStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {
namespace {

// Gives a rotation and a translation without scale. The axes passed in this file have unit length,
// for example (0, 0.6, 0.8), since 0.36 + 0.64 = 1.
SMat4_4 Pose(float degrees, const SVec3& axis, float x, float y, float z)
{
    SMat4_4 m;
    m.SetRotationDeg(degrees, axis);
    m.SetTranslation({x, y, z});
    return m;
}

int LoadTextLinkInfo(LinkInfo& link, const std::string& text)
{
    // The stream is deleted on return, while the caller's text it was created from still exists.
    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), 0));
    return link.Load(*in);
}

std::string SaveTextLinkInfo(const LinkInfo& link)
{
    CMemSaveStream out(false);
    // ASSERT macros return without a value and do not compile in a function that returns a string.
    // A failed save is therefore recorded and the text is returned all the same.
    EXPECT_EQ(link.Save(out), 0);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// Returns the result of Load. Text passes through memory, while the binary form passes through a
// real file that is read back whole.
int RoundTrip(const LinkInfo& link, bool binary, LinkInfo& back)
{
    if (!binary) return LoadTextLinkInfo(back, SaveTextLinkInfo(link));
    const char* name = "models_linkinfo.bin";
    tvk::CVirtualFileSystem fs;
    {
        // The block destroys the save stream before the file is opened for reading, so whatever
        // the stream does on destruction is done before the length is taken.
        CBinSaveStream out(name, &fs);
        EXPECT_EQ(link.Save(out), 0);
    }
    const int handle = fs.Open(name, 1, 1);
    std::string bytes(size_t(fs.GetLength(handle)), '\0');
    fs.Read(handle, bytes.data(), int(bytes.size()));
    fs.Close(handle);
    // Every link in the loop below uses the same file name, so the file is removed before the next
    // one is written.
    fs.Remove(name);
    CBinLoadStream in(bytes.data(), bytes.size());
    return back.Load(in);
}

TEST(LinkInfo, RoundTripsEveryTypeInTextAndBinary)
{
    LinkInfo none;
    LinkInfo normal;
    normal.SetLinkType(LinkInfo::kNormal);
    normal.AddBoneLink("Hand", Pose(30.0f, {0.0f, 0.6f, 0.8f}, 1.0f, -2.0f, 3.5f));
    LinkInfo skin;
    skin.SetLinkType(LinkInfo::kSkin);
    skin.AddBoneLink("Upper", Pose(-20.0f, {1.0f, 0.0f, 0.0f}, 5.0f, -7.0f, 2.0f));
    // The blank and the quotes inside the name test the text form, which writes names between
    // quotes.
    skin.AddBoneLink("Fore \"arm\"", Pose(70.0f, {0.0f, 0.0f, 1.0f}, 10.0f, 20.0f, 30.0f));
    LinkInfo emptySkin;
    emptySkin.SetLinkType(LinkInfo::kSkin);
    const LinkInfo* links[] = {&none, &normal, &skin, &emptySkin};

    for (bool binary : {false, true}) {
        for (const LinkInfo* link : links) {
            LinkInfo back;
            ASSERT_EQ(RoundTrip(*link, binary, back), 0) << SaveTextLinkInfo(*link);
            EXPECT_EQ(back.GetLinkType(), link->GetLinkType());
            // This must stop the test on failure, because the loop indexes both objects with the
            // count of one.
            ASSERT_EQ(back.GetBoneLinkCount(), link->GetBoneLinkCount());
            for (int i = 0; i < back.GetBoneLinkCount(); ++i) {
                EXPECT_EQ(back.GetBoneLink(i).boneName, link->GetBoneLink(i).boneName);
                EXPECT_TRUE(back.GetBoneLink(i).pivot.EqualsWithin(link->GetBoneLink(i).pivot, 1e-5f)) << i;
                EXPECT_TRUE(back.GetBoneLink(i).offset.EqualsWithin(link->GetBoneLink(i).offset, 1e-4f)) << i;
            }
        }
    }
}

TEST(LinkInfo, ReadsPivotsRigidAndAnEmptySkin)
{
    // Row by row: a 90 degree turn about z scaled by 2, moved to (4, 5, 6).
    LinkInfo normal;
    ASSERT_EQ(LoadTextLinkInfo(normal,
                               "LINK_TYPE NORMAL PARENT \"Hand\" PIVOT 0 -2 0 4  2 0 0 5  0 0 2 6  0 0 0 1 "
                               "END_OF_PARENT END_OF_LINKINFO"),
              0);
    ASSERT_EQ(normal.GetBoneLinkCount(), 1);
    // The first column (0, 2, 0) is brought to length 1 as (0, 1, 0), but the translation (4, 5,
    // 6) is kept and not halved.
    EXPECT_TRUE(normal.GetBoneLink(0).pivot.EqualsWithin(Pose(90.0f, {0.0f, 0.0f, 1.0f}, 4.0f, 5.0f, 6.0f), 1e-5f));
    const std::string written = SaveTextLinkInfo(normal);
    // A factor of 2 left in the matrix would show up as a number of its own in the text.
    EXPECT_EQ(written.find(" 2 "), std::string::npos) << written;

    LinkInfo skin;
    ASSERT_EQ(LoadTextLinkInfo(skin, "LINK_TYPE SKIN BONES 0 END_OF_BONES END_OF_LINKINFO"), 0);
    EXPECT_EQ(skin.GetLinkType(), LinkInfo::kSkin);
    EXPECT_EQ(skin.GetBoneLinkCount(), 0);
}

TEST(LinkInfo, DamagedBlocksFail)
{
    // The blanks at both ends let the block be joined to the words around it.
    const char* const identity = " PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";
    // The texts break off after successive words, leave out or swap a closing word, or give a bad
    // bone count. The count 2147483647 is followed by one unfinished bone, so Load must fail on
    // the missing data however large the promised number is.
    const std::string cases[] = {
        "",
        "NORMAL",
        "LINK_TYPE",
        "LINK_TYPE PARENT",
        "LINK_TYPE NONE",
        "LINK_TYPE NONE END_OF_PARENT",
        "LINK_TYPE NORMAL PARENT a PIVOT 1 0 0",
        std::string("LINK_TYPE NORMAL PARENT a") + identity + "END_OF_LINKINFO",
        std::string("LINK_TYPE NORMAL PARENT a") + identity + "END_OF_PARENT",
        "LINK_TYPE SKIN BONES -1 END_OF_BONES END_OF_LINKINFO",
        "LINK_TYPE SKIN BONES 2147483647 BONE a",
        "LINK_TYPE SKIN BONES x",
        std::string("LINK_TYPE SKIN BONES 2 BONE a") + identity + "END_OF_BONE END_OF_BONES END_OF_LINKINFO",
        std::string("LINK_TYPE SKIN BONES 1 BONE a") + identity + "END_OF_BONE END_OF_LINKINFO",
        std::string("LINK_TYPE SKIN BONES 1 BONE a") + identity + "END_OF_PARENT END_OF_BONES END_OF_LINKINFO",
    };
    for (const std::string& text : cases) {
        // A new object for each text keeps the remains of one failed load out of the next.
        LinkInfo link;
        EXPECT_EQ(LoadTextLinkInfo(link, text), -1) << text;
    }
}

TEST(LinkInfo, WeightCombinationsAreSharedBitForBit)
{
    LinkInfo link;
    link.SetLinkType(LinkInfo::kSkin);
    link.AddBoneLink("a", Pose(0.0f, {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f));
    link.AddBoneLink("b", Pose(0.0f, {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f));
    const int bones[2] = {0, 1};
    const float half[2] = {0.5f, 0.5f};
    // The next float above 0.5 differs in the last bit only, about 0.00000006, which is enough to
    // make another combination.
    const float nudged[2] = {0.5f, std::nextafter(0.5f, 1.0f)};
    // Two links have the indices 0 and 1, so 2 is the first index out of range.
    const int badBones[2] = {0, 2};
    EXPECT_EQ(link.AddWeightCombination(2, half, bones), 0);
    EXPECT_EQ(link.AddWeightCombination(2, half, bones), 0);
    EXPECT_EQ(link.AddWeightCombination(2, nudged, bones), 1);
    // With a count of 1 just the first weight and bone are read. That is a new combination,
    // although its weight is 0.5 and not 1.
    EXPECT_EQ(link.AddWeightCombination(1, half, bones), 2);
    EXPECT_EQ(link.AddWeightCombination(2, half, badBones), -1);
    // The arrays hold two entries, so the count has to be refused before any are read.
    EXPECT_EQ(link.AddWeightCombination(5, half, bones), -1);
    EXPECT_EQ(link.GetCombinationCount(), 3);

    // Unbound links are the identity, and so is their even blend.
    link.Update(0.0f);
    SMat4_4 identity;
    identity.SetIdentity();
    EXPECT_TRUE(link.GetCombination(0).matrix.EqualsWithin(identity, 1e-6f));

    LinkInfo single;
    ASSERT_EQ(LoadTextLinkInfo(single,
                               "LINK_TYPE SKIN BONES 1 BONE a PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 END_OF_BONE "
                               "END_OF_BONES END_OF_LINKINFO"),
              0);
    const int first = 0;
    const float whole = 1.0f;
    single.AddWeightCombination(1, &whole, &first);
    // One bone with full weight moves rigidly, so the skin becomes a normal link to the same bone
    // and its combinations are dropped.
    single.SimplifySingleBoneSkin();
    EXPECT_EQ(single.GetLinkType(), LinkInfo::kNormal);
    EXPECT_EQ(single.GetCombinationCount(), 0);
    const std::string written = SaveTextLinkInfo(single);
    EXPECT_NE(written.find("NORMAL"), std::string::npos) << written;
    EXPECT_NE(written.find("PARENT \"a\""), std::string::npos) << written;
}

// Two bones: "Root" fixed, "Arm" turning about z from 0 to 90 degrees around
// the point (10, 0, 0), where its pivot sits.
class LinkInfoSkinTest : public testing::Test {
protected:
    void SetUp() override
    {
        skeleton.AddBone("Root");
        skeleton.AddBone("Arm");
        root = pose(0.0f);
        root.SetTranslation({0.0f, 0.0f, 5.0f});
        skeleton.GetBone(0)->SetMatrix(root, 0);
        // The bone is given the address of arm, so a later assignment to arm moves the bone. The
        // cast is unchecked and relies on AddBone having made a Bone.
        static_cast<Bone*>(skeleton.GetBone(1))->SetMatrixSource(&arm);
        arm = pose(0.0f);
        link.SetLinkType(LinkInfo::kSkin);
        // Both pivots equal the present bone matrices, so the links move nothing until arm
        // changes.
        link.AddBoneLink("Root", root);
        link.AddBoneLink("Arm", arm);
    }
    static SMat4_4 pose(float degrees) { return Pose(degrees, {0.0f, 0.0f, 1.0f}, 10.0f, 0.0f, 0.0f); }

    Skeleton skeleton;
    SMat4_4 root, arm;
    // Declared last and so destroyed first, while the skeleton whose bones it points to still
    // exists.
    LinkInfo link;
};

TEST_F(LinkInfoSkinTest, UpdateCarriesBindPoseToThePresentPose)
{
    const int armOnly = 1, both[2] = {0, 1};
    const float whole = 1.0f, weights[2] = {0.25f, 0.75f};
    ASSERT_EQ(link.AddWeightCombination(1, &whole, &armOnly), 0);
    ASSERT_EQ(link.AddWeightCombination(2, weights, both), 1);
    ASSERT_EQ(link.BindSkeleton(skeleton), 0);
    arm = pose(90.0f);
    // Clearing the flag first proves that the following Update sets it.
    link.ClearUpdated();
    link.Update(1.0f);
    EXPECT_TRUE(link.IsUpdated());
    EXPECT_FLOAT_EQ(link.GetTime(), 1.0f);

    // (12, 1, 3) is (2, 1, 3) from the arm's pivot; a quarter turn gives
    // (-1, 2, 3) from it.
    SVec3 position, normal;
    link.TransformVertex({12.0f, 1.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, position, normal, 0);
    EXPECT_NEAR(position.x, 9.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
    // The root does not move: a quarter of the point stays, three quarters turn.
    link.TransformVertex({12.0f, 1.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, position, normal, 1);
    // This gives x = 3 + 6.75 = 9.75 and y = 0.25 + 1.5 = 1.75.
    EXPECT_NEAR(position.x, 0.25f * 12.0f + 0.75f * 9.0f, 1e-4f);
    EXPECT_NEAR(position.y, 0.25f * 1.0f + 0.75f * 2.0f, 1e-4f);
    // The plain blend (0.25, 0.75, 0) is only about 0.79 long, so the result must have been
    // normalized.
    EXPECT_NEAR(normal.Length(), 1.0f, 1e-5f);
    SVec3 turned{0.0f, 2.0f, 0.0f};
    link.TransformNormal(turned, 0);
    // The turn gives (-2, 0, 0), and normalizing makes it (-1, 0, 0).
    EXPECT_NEAR(turned.x, -1.0f, 1e-5f);

    LinkInfo copy(link);
    EXPECT_TRUE(copy.IsUpdated() && copy.IsBound());
    EXPECT_EQ(copy.GetBoneLink(1).bone, skeleton.GetBone(1));
    // A tolerance of 0 asks for the computed matrix itself, without another Update on the copy.
    EXPECT_TRUE(copy.GetCombination(1).matrix.EqualsWithin(link.GetCombination(1).matrix, 0.0f));

    link.UnbindSkeleton();
    EXPECT_FALSE(link.IsBound());
    // Unbinding is followed by an Update, which brings the matrices back to the identity, so x
    // stays 12.
    link.Update(1.0f);
    link.TransformVertex({12.0f, 1.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, position, normal, 0);
    EXPECT_NEAR(position.x, 12.0f, 1e-5f);
}

TEST_F(LinkInfoSkinTest, MissingBonesAndBindPose)
{
    LinkInfo partial;
    partial.AddBoneLink("Arm", arm);
    partial.AddBoneLink("Leg", arm);
    partial.AddBoneLink("Root", arm);
    EXPECT_EQ(partial.BindSkeleton(skeleton), -1);
    EXPECT_FALSE(partial.IsBound());
    // The link ahead of the missing "Leg" keeps its bone even though the bind as a whole fails.
    EXPECT_EQ(partial.GetBoneLink(0).bone, skeleton.GetBone(1));
    EXPECT_EQ(partial.GetBoneLink(1).bone, nullptr);

    arm = pose(45.0f);
    const SMat4_4 before = partial.GetBoneLink(2).offset;
    EXPECT_EQ(partial.SetBindPose(skeleton, 0.0f), -1);
    SMat4_4 inverse;
    arm.Inverse(inverse);
    EXPECT_TRUE(partial.GetBoneLink(0).offset.EqualsWithin(inverse, 1e-6f));
    // SetBindPose stops at "Leg", so the "Root" link behind it keeps its old offset exactly.
    EXPECT_TRUE(partial.GetBoneLink(2).offset.EqualsWithin(before, 0.0f));

    // Bound to the pose it is bound at, a bone moves nothing.
    ASSERT_EQ(link.SetBindPose(skeleton, 0.0f), 0);
    ASSERT_EQ(link.BindSkeleton(skeleton), 0);
    link.Update(0.0f);
    SMat4_4 identity;
    identity.SetIdentity();
    EXPECT_TRUE(link.GetBoneMatrix(1)->EqualsWithin(identity, 1e-5f));
    // The old entry shows that the list is replaced: two names come back, not three.
    std::vector<tvk::CString> names{tvk::CString("old")};
    link.GetBoneNames(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[1].GetText(), "Arm");
    EXPECT_EQ(link.FindBoneLink("Arm"), 1);
    EXPECT_EQ(link.FindBoneLink("arm"), -1);
}

}  // namespace
}  // namespace jrx
