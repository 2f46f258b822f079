// Skeleton types through the registry: keys, reference counts, kinds,
// loading with the skeleton, engine skeleton and masks, saving, refused
// names; the engine skeleton manager's shared and private skeletons.
#include "anim/types/SkeletonType.h"

#include "anim/tests/AnimTestUtil.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "anim/tests/types/AnimTreeFixture.h"
#include "anim/types/HumanoidSkeletonType.h"
#include "anim/types/SkeletonTypeFactory.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"

namespace {

using anim_test::CAnimTreeTest;

// Loads skeleton types from text files through the registry and checks what they hold, how long
// they live and which files are refused. SetUp only writes the files; each test opens the system
// itself, because some first add files, choose whether unused types are freed, or remove the
// skeleton manager. Get then asks the registry for a type by file key, and each successful call
// adds a reference. Types get their engine skeletons from the manager, whose count shows whether
// any skeleton is still held.
class SkeletonTypeTest : public CAnimTreeTest {
protected:
    void SetUp() override
    {
        CAnimTreeTest::SetUp();
        WriteTree(TypeFile());
    }
    // Reaches through the system, so it may be used only between Open and system.reset().
    CSkeletonTypeRegistry& Registry() { return *system->GetRegistry(); }
    // The true lets the registry load a type it does not hold yet; with false it only looks among
    // the types it has.
    CSkeletonType* Get(const char* key) { return Registry().GetSkeletonType(tvk::CString(key), true); }
};

TEST(SkeletonTypeRegistryTest, FolderGetsOneSlash)
{
    // A trailing slash of either kind counts as present, and backslashes are kept. An empty folder
    // stays empty, since adding a slash would turn relative keys into paths from the root.
    const char* const cases[][2] = {{"Units/Anims", "Units/Anims/"},
                                    {"Units/Anims/", "Units/Anims/"},
                                    {"Units\\Anims\\", "Units\\Anims\\"},
                                    {"", ""}};
    for (const auto& c : cases) {
        CSkeletonTypeRegistry registry(true);
        registry.SetFolder(c[0]);
        EXPECT_STREQ(registry.GetFolder().CStr(), c[1]) << c[0];
    }
}

TEST_F(SkeletonTypeTest, LoadsTheHumanoidTypeWithSkeletonMasksAndEngineSkeleton)
{
    ASSERT_EQ(Open(), 0);
    CSkeletonType* type = Get("Human.txt");
    ASSERT_NE(type, nullptr);
    auto* humanoid = dynamic_cast<CHumanoidSkeletonType*>(type);
    ASSERT_NE(humanoid, nullptr);
    EXPECT_STREQ(type->name.CStr(), "Human");
    EXPECT_STREQ(type->fileName.CStr(), "human.skel");
    // The name read under JRXFILENAME ends up in fileName, and jrxFileName stays without text.
    EXPECT_EQ(type->jrxFileName.GetText(), nullptr);
    EXPECT_STREQ(type->GetPool()->GetFolder().CStr(), "Units/Anims/Human/");
    EXPECT_EQ(type->GetSkeleton()->GetBoneCount(), anim_test::kTestBoneCount);
    EXPECT_EQ(type->GetWorkingSkeleton()->GetBoneCount(), anim_test::kTestBoneCount);
    // The order is part of the contract: left toe, right toe, finger, left hand.
    const int expectedEnds[] = {anim_test::kLeftToe, anim_test::kRightToe, anim_test::kFinger, anim_test::kLeftHand};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(humanoid->GetEndBone(i), expectedEnds[i]);
    EXPECT_EQ(type->GetAnimTypeCount(), 3);
    EXPECT_NE(type->FindAnimType("Walk/Slow"), nullptr);
    ASSERT_NE(type->FindMask("UpperBodyMask"), nullptr);
    // Mask names are compared with letter case, unlike the registry's keys.
    EXPECT_EQ(type->FindMask("upperbodymask"), nullptr);
    EXPECT_EQ(type->FindMask("UpperBodyMask")->GetWeight(anim_test::kFinger), 1.0f);

    // The engine skeleton is a private instance whose bones follow the
    // type's skeleton's world matrices.
    jrx::BasicSkeleton* engine = type->GetEngineSkeleton();
    ASSERT_NE(engine, nullptr);
    EXPECT_STREQ(engine->GetFileName(), "Units/Anims/Human/human.skel");
    EXPECT_EQ(manager->GetSkeletonCount(), 1);
    // The matrix is written straight into the type's skeleton and no update is called. The engine
    // bone must therefore read it on request and not hold a copy from loading.
    type->GetSkeleton()->GetBone(anim_test::kFinger)->worldMatrix.SetTranslation({1.0f, 2.0f, 3.0f});
    const jrx::SMat4_4& followed = engine->GetBone(anim_test::kFinger)->GetMatrix(0.0f);
    EXPECT_EQ(followed.GetTranslation(), (jrx::SVec3{1.0f, 2.0f, 3.0f}));
}

TEST_F(SkeletonTypeTest, KeysIgnoreLetterCaseAndCountReferences)
{
    // Runs once with the registry keeping unused types and once with it freeing them.
    for (const int freeUnused : {0, 1}) {
        ASSERT_EQ(Open(freeUnused), 0);
        CSkeletonType* first = Get("Human.txt");
        ASSERT_NE(first, nullptr);
        CSkeletonType* second = Get("HUMAN.TXT");
        EXPECT_EQ(second, first);
        // A key that is only the beginning of a held one must not match, and the false keeps the
        // registry from trying to load it.
        EXPECT_EQ(Registry().GetSkeletonType(tvk::CString("Human.tx"), false), nullptr);
        // Two Get calls make two references. When unused types are kept, the registry holds one
        // more of its own, which gives 3.
        EXPECT_EQ(first->refCount, freeUnused ? 2 : 3);
        Registry().Release(&second);
        EXPECT_EQ(second, nullptr);
        // Release clears the pointer it is given, so a copy is passed and first stays available
        // for the check below.
        CSkeletonType* holder = first;
        Registry().Release(&holder);
        EXPECT_EQ(holder, nullptr);
        EXPECT_EQ(Registry().GetCount(), freeUnused ? 0 : 1);
        // When unused types are freed, the last Release has destroyed the object, so first may be
        // read only in the other round.
        if (!freeUnused) {
            EXPECT_EQ(first->refCount, 1);
        }

        // A type that the registry does not hold is left alone: Release neither clears the pointer
        // nor deletes the object, which lives on the stack here, and AddRef returns null.
        CSkeletonType stranger;
        CSkeletonType* outside = &stranger;
        Registry().Release(&outside);
        EXPECT_EQ(outside, &stranger);
        EXPECT_EQ(Registry().AddRef(&stranger), nullptr);
        // The system is closed so that the next round can open it with the other setting.
        system.reset();
    }
}

TEST_F(SkeletonTypeTest, BadFilesAndNamesGiveNoType)
{
    const std::string good = TypeFile();
    // The searched text must occur in the good file; otherwise find returns npos and replace
    // throws.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case breaks one thing: an unknown or empty type, the skeleton given under the wrong
    // word, names that point out of the type's folder, a mask that does not exist, a repeated or
    // stray block, a closing word of another type, and a file cut in half.
    const std::string cases[] = {
        "UNKNOWN_SKELETON_TYPE NAME Human END_OF_SKELETON_TYPE",
        "",
        replaced("JRXFILENAME human.skel", "FILENAME human.skel"),
        replaced("JRXFILENAME human.skel", "JRXFILENAME ../Human/human.skel"),
        replaced("JRXFILENAME human.skel", "JRXFILENAME /etc/human.skel"),
        replaced("NAME Human", "NAME C:Human"),
        replaced("MASK UpperBodyMask", "MASK ../UpperBodyMask"),
        replaced("MASK UpperBodyMask", "MASK NoSuchMask"),
        replaced("  ANIM_TYPES\n", "  MASKS END_OF_MASKS\n  ANIM_TYPES\n"),
        replaced("  ANIM_TYPES\n", "  END_OF_ANIM_TYPES\n  ANIM_TYPES\n"),
        replaced("END_OF_HUMANOID_SKELETON_TYPE", "END_OF_SKELETON_TYPE"),
        good.substr(0, good.size() / 2),
    };
    for (const std::string& text : cases) {
        Write("Units/Anims/Bad.txt", text);
        ASSERT_EQ(Open(), 0);
        EXPECT_EQ(Get("Bad.txt"), nullptr) << text;
        // A type that fails to load must not stay behind in the registry under its key.
        EXPECT_EQ(Registry().GetCount(), 0);
        system.reset();
    }
    ASSERT_EQ(Open(), 0);
    // The file above the folder is valid, so the null result comes from the key that leaves the
    // folder and not from the content.
    Write("Units/Human.txt", good);
    EXPECT_EQ(Get("../Human.txt"), nullptr);
    EXPECT_EQ(Get("Missing.txt"), nullptr);
    // The manager outlives the systems closed in the loop, so a count of 0 also shows that the
    // failed loads there left no skeleton behind.
    EXPECT_EQ(manager->GetSkeletonCount(), 0);
}

TEST_F(SkeletonTypeTest, PlainTypesWithoutSkeletonAndFactories)
{
    // The body template comes from the type's folder; a type whose body
    // file cannot be read does not load.
    Write("Units/Anims/Plain.txt", "SKELETON_TYPE NAME Plain PHYSBODY_FILENAME body.txt END_OF_SKELETON_TYPE");
    Write("Units/Anims/Bodiless.txt", "SKELETON_TYPE NAME Bodiless PHYSBODY_FILENAME missing.txt END_OF_SKELETON_TYPE");
    Write("Units/Anims/Plain/body.txt", body_fixtures::Humanoid15());
    ASSERT_EQ(Open(), 0);
    CSkeletonType* plain = Get("Plain.txt");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CHumanoidSkeletonType*>(plain), nullptr);
    EXPECT_EQ(plain->GetSkeleton()->GetBoneCount(), 0);  // no ANIM_TYPES or MASKS: never loaded
    EXPECT_STREQ(plain->physBodyFileName.CStr(), "body.txt");
    ASSERT_NE(plain->GetBodyTemplate(), nullptr);
    EXPECT_EQ(plain->GetBodyTemplate()->BoneCount(), 15);
    EXPECT_EQ(Get("Bodiless.txt"), nullptr);

    RegisterSkeletonTypeFactory("ODD_TYPE", [] { return new CSkeletonType; });
    // The name is already taken, so this second registration must have no effect. The cast below
    // proves it: the type made for ODD_TYPE is not a humanoid.
    RegisterSkeletonTypeFactory("ODD_TYPE", &CreateHumanoidSkeletonType);
    // The closing word belongs to the class that the factory creates, not to the opening word, so
    // a plain type ends with END_OF_SKELETON_TYPE here.
    Write("Units/Anims/Odd.txt", "ODD_TYPE NAME Odd END_OF_SKELETON_TYPE");
    CSkeletonType* odd = Get("Odd.txt");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(dynamic_cast<CHumanoidSkeletonType*>(odd), nullptr);
    // Factories are registered through free functions and not through the fixture's system, so the
    // entry is removed by name. The null result after it also shows that the second factory was
    // not kept behind the first.
    UnregisterSkeletonTypeFactory("ODD_TYPE");
    EXPECT_EQ(FindSkeletonTypeFactory("ODD_TYPE"), nullptr);
    EXPECT_NE(FindSkeletonTypeFactory("HUMANOID_SKELETON_TYPE"), nullptr);
}

TEST_F(SkeletonTypeTest, SaveWritesTheLoadedSkeletonFileAndReadsBack)
{
    ASSERT_EQ(Open(), 0);
    CSkeletonType* type = Get("Human.txt");
    ASSERT_NE(type, nullptr);
    const std::string text = anim_test::WriteText([type](jrx::CSaveStream& stream) { type->Save(stream); });
    EXPECT_NE(text.find("JRXFILENAME \"human.skel\""), std::string::npos) << text;
    // The leading space matters, because JRXFILENAME and DATA_FILENAME both contain FILENAME.
    EXPECT_EQ(text.find(" FILENAME"), std::string::npos);
    EXPECT_NE(text.find("MASK \"UpperBodyMask\""), std::string::npos);
    EXPECT_NE(text.find("DATA_FILENAME"), std::string::npos);
    // A new key makes the registry read the saved text instead of returning the type it already
    // holds as Human.txt.
    Write("Units/Anims/Again.txt", text);
    CSkeletonType* again = Get("Again.txt");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAnimTypeCount(), 3);
    EXPECT_EQ(again->GetMaskCount(), 1);
}

TEST_F(SkeletonTypeTest, TypesWithoutEngineSkeletonStillSaveTheirSkeletonFile)
{
    // The manager is removed before Open, so the type loads without an engine skeleton. Saving
    // must then get the file name from the type itself.
    g_animSkeletonManager = nullptr;
    ASSERT_EQ(Open(), 0);
    CSkeletonType* type = Get("Human.txt");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetEngineSkeleton(), nullptr);
    const std::string text = anim_test::WriteText([type](jrx::CSaveStream& stream) { type->Save(stream); });
    EXPECT_NE(text.find("JRXFILENAME \"human.skel\""), std::string::npos) << text;
    Write("Units/Anims/Again.txt", text);
    CSkeletonType* again = Get("Again.txt");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSkeleton()->GetBoneCount(), anim_test::kTestBoneCount);
}

// Two shared requests for one file return the same object with two references, while a request
// with false gets an object of its own. A missing file gives null and adds nothing to the count.
TEST_F(SkeletonTypeTest, ManagerSharesByFileAndCountsReferences)
{
    const char* file = "Units/Anims/Human/human.skel";
    jrx::BasicSkeleton* a = manager->GetSkeleton(file, true);
    jrx::BasicSkeleton* b = manager->GetSkeleton(file, true);
    jrx::BasicSkeleton* c = manager->GetSkeleton(file, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(a->GetBoneCount(), anim_test::kTestBoneCount);
    EXPECT_EQ(manager->GetSkeleton("Units/none.skel", true), nullptr);
    // ReleaseSkeleton clears the caller's pointer. The count stays 2, because a still holds the
    // shared skeleton and c is the private one.
    manager->ReleaseSkeleton(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(manager->GetSkeletonCount(), 2);
    manager->ReleaseSkeleton(a);
    manager->ReleaseSkeleton(c);
    EXPECT_EQ(manager->GetSkeletonCount(), 0);
}

}  // namespace
