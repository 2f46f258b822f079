// The parameter file and parameter sets: types, interpretations, separated
// slots, fields carried from entry to entry, malformed files, scaling.
#include "anim/system/AnimParams.h"

#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "anim/tests/types/AnimTreeFixture.h"

namespace {

using anim_test::CAnimTreeTest;

class AnimParamsTest : public CAnimTreeTest {
protected:
    int OpenWith(const std::string& text)
    {
        Write("Units/Anims/AnimParams.txt", text);
        return Open();
    }
};

TEST_F(AnimParamsTest, EntriesCarryOmittedFieldsAndKeepFileOrder)
{
    ASSERT_EQ(OpenWith("ANIM_PARAMS\n"
                       " ANIM_PARAM END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME A TYPE INT INTERPRETATION NEAREST SCALABLE TRUE END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME B INTERPRETATION INTERPOLATION PREVNEXT_SEPARATED 1 END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME A TYPE FLOAT INTERPRETATION MATCH SCALABLE false END_OF_ANIM_PARAM\n"
                       "END_OF_ANIM_PARAMS\n"),
              0);
    struct SExpected {
        const char* name;
        int type, interpretation;
        bool separated, scalable;
    };
    const SExpected expected[] = {
        {"", SAnimParamDef::kFloat, SAnimParamDef::kMatch, false, false},
        {"A", SAnimParamDef::kInt, SAnimParamDef::kNearest, false, true},
        {"B", SAnimParamDef::kInt, SAnimParamDef::kInterpolation, true, true},
        {"A", SAnimParamDef::kFloat, SAnimParamDef::kMatch, true, false},
    };
    ASSERT_EQ(GetAnimParamCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const SAnimParamDef& def = g_animParamDefs[static_cast<size_t>(i)];
        EXPECT_STREQ(def.name.CStr(), expected[i].name) << i;
        EXPECT_EQ(def.type, expected[i].type) << i;
        EXPECT_EQ(def.interpretation, expected[i].interpretation) << i;
        EXPECT_EQ(def.prevNextSeparated, expected[i].separated) << i;
        EXPECT_EQ(def.scalable, expected[i].scalable) << i;
    }
    EXPECT_EQ(FindAnimParam("A"), 1);
    EXPECT_EQ(FindAnimParam("a"), -1);
    system.reset();
    EXPECT_EQ(GetAnimParamCount(), 0);
    EXPECT_EQ(g_animSystem, nullptr);
}

TEST_F(AnimParamsTest, MalformedFilesFailAndKeepWhatWasRead)
{
    struct SCase {
        const char* text;
        int count;  // definitions kept
    };
    const SCase cases[] = {
        {"ANIM_PARAMS ANIM_PARAM NAME A TYPE DOUBLE END_OF_ANIM_PARAM END_OF_ANIM_PARAMS", 1},
        {"ANIM_PARAMS ANIM_PARAM NAME A END_OF_ANIM_PARAM ANIM_PARAM MATCH END_OF_ANIM_PARAM END_OF_ANIM_PARAMS", 2},
        {"ANIM_PARAMS ANIM_PARAM NAME A END_OF_ANIM_PARAM BOGUS", 1},
        {"ANIM_PARAMS ANIM_PARAM NAME A INTERPRETATION", 1},
        {"PARAMS", 0},
        {"", 0},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(OpenWith(c.text), -1) << c.text;
        EXPECT_EQ(GetAnimParamCount(), c.count) << c.text;
        system.reset();
    }
    EXPECT_EQ(OpenWith("ANIM_PARAMS END_OF_ANIM_PARAMS"), 0);
    EXPECT_EQ(AnimParams().GetCount(), 0);
}

TEST_F(AnimParamsTest, MissingFileIsReported)
{
    EXPECT_EQ(Open(), -1);
    EXPECT_NE(system->GetRegistry(), nullptr);
    EXPECT_STREQ(system->GetRegistry()->GetFolder().CStr(), "Units/Anims/");
}

TEST_F(AnimParamsTest, SlotsNextValuesAndScaling)
{
    ASSERT_EQ(OpenWith("ANIM_PARAMS\n"
                       " ANIM_PARAM NAME F TYPE FLOAT SCALABLE TRUE PREVNEXT_SEPARATED TRUE END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME F_NEXT PREVNEXT_SEPARATED FALSE SCALABLE FALSE END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME I TYPE INT END_OF_ANIM_PARAM\n"  // not scalable: carried from F_NEXT

                       " ANIM_PARAM NAME U TYPE FLOAT SCALABLE FALSE END_OF_ANIM_PARAM\n"
                       "END_OF_ANIM_PARAMS\n"),
              0);
    AnimParams params;
    EXPECT_EQ(params.SetFloat(0, 1.5f, 1, false), 0);
    EXPECT_EQ(params.SetFloat(0, 2.5f, 1, true), 1);
    EXPECT_EQ(params.SetInt(2, 7, 4, true), 2);
    params.SetFloat(3, 3.0f, 1, false);
    EXPECT_EQ(params.GetFloat(0, true), 2.5f);
    EXPECT_EQ(params.GetFloat(1, true), 2.5f);
    EXPECT_EQ(params.GetInt(2, true), 7);
    EXPECT_EQ(params.GetFloat(9), 0.0f);
    EXPECT_EQ(params.SetInt(-1, 1, 1, false), -1);

    AnimParams copy(params);
    copy.Scale(1.0f);
    EXPECT_EQ(copy.GetFloat(0), 1.5f);
    copy.Scale(2.0f);
    EXPECT_EQ(copy.GetFloat(0), 3.0f);  // marked, scalable
    EXPECT_EQ(copy.GetFloat(1), 2.5f);  // F_NEXT is not scalable
    EXPECT_EQ(copy.GetInt(2), 7);       // not scalable
    EXPECT_EQ(copy.GetFloat(3), 3.0f);  // not scalable

    g_animParamDefs[2].scalable = true;
    copy.Scale(1.5f);
    EXPECT_EQ(copy.GetInt(2), 11);  // 10.5 rounded as an integer
    copy.Reset();
    EXPECT_EQ(copy.GetMark(0), 0);
    EXPECT_EQ(copy.GetFloat(0), 0.0f);
    copy.SetFloat(0, 4.0f, 0, false);
    copy.Scale(2.0f);
    EXPECT_EQ(copy.GetFloat(0), 4.0f);  // unmarked

    SAnimParamHolder holder;
    EXPECT_EQ(holder.value, 0);
    EXPECT_EQ(holder.params.GetCount(), 4);
}

TEST(AnimTuningTest, InitialValues)
{
    EXPECT_TRUE(g_animDiffSmoothing);
    EXPECT_EQ(g_animMaxDiffLength, 200u);
    EXPECT_EQ(g_animDiffLengthFactor, 0.25f);
    EXPECT_EQ(g_animFastQuatTolerance, 0.1f);
    EXPECT_EQ(g_animPhysRequestDefaultSpan, 10);
    EXPECT_FALSE(g_animSavePhysicsState);
    EXPECT_STREQ(g_animPacksFolderName, "_AnimPacks/");
}

}  // namespace
