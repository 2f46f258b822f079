// Choosing children by parameter values: match, nearest, interpolation with
// snapping, clamping and extrapolation, and the blended parameter value.
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/types/AnimTreeFixture.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/AnimType.h"

namespace {

using anim_test::CAnimTreeTest;

// Checks how a CAnimType picks children for a requested parameter value and what value it then
// reports. Each test writes a short type as text, has Build read and activate it, and asks
// SelectChildren for a choice of none, one or two children. GetParamValue is compared with the
// same choice, since it blends the chosen children or descends into a chosen type. SetUp has to
// open the parameter file first, because Request and the tests look up parameters by name.
class SelectionTest : public CAnimTreeTest {
protected:
    void SetUp() override
    {
        CAnimTreeTest::SetUp();
        Write("Units/Anims/AnimParams.txt", ParamFile());
        // A fatal failure in SetUp makes the framework skip the test body, so no test looks up
        // parameters after a failed Open.
        ASSERT_EQ(Open(), 0);
    }
    // A type read from `body` (after its header), every node active.
    std::unique_ptr<CAnimType> Build(const std::string& body)
    {
        auto stream = anim_test::ReadText(body);
        auto type = std::make_unique<CAnimType>(nullptr, nullptr);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one. A failed read prints the text and the type is still
        // returned.
        EXPECT_EQ(type->Read(*stream), 0) << body;
        Activate(*type);
        return type;
    }
    // Walks the whole tree, since selection passes over inactive children at the level where it
    // chooses. A type that stayed inactive deep down would change the expected choice.
    static void Activate(CStdAnimType& type)
    {
        type.active = true;
        for (int i = 0; i < type.GetChildCount(); ++i) {
            type.GetChild(i)->active = true;
            // The IsType check has to come before the cast, as children can also be plain infos.
            if (type.GetChild(i)->IsType()) Activate(*static_cast<CStdAnimType*>(type.GetChild(i)));
        }
    }
    // The text ends with a space so that several infos can be joined directly. Values are written
    // with six decimals, and STEP_LENGTH is written even when it is 0.
    static std::string Info(const char* name, float value, float step = 0.0f)
    {
        return "ANIM_INFO PARAM " + std::string(name) + " " + std::to_string(value) + " PARAM STEP_LENGTH " +
               std::to_string(step) + " END_OF_ANIM_INFO ";
    }
    // Sets one current value with the setter that fits the parameter's type; for an integer
    // parameter 2.9 would become 2. The index is used unchecked, so the name must be one that the
    // parameter file defines.
    static AnimParams Request(const char* name, float value)
    {
        AnimParams params;
        const int p = FindAnimParam(name);
        if (g_animParamDefs[static_cast<size_t>(p)].type == SAnimParamDef::kInt)
            params.SetInt(p, static_cast<int>(value), 4, false);
        else
            params.SetFloat(p, value, 4, false);
        return params;
    }
};

TEST_F(SelectionTest, InterpolationBracketsSnapsClampsAndExtrapolates)
{
    // The step rises by 10 between the first two children and by 20 between the last two, so
    // blending the wrong pair shows up in the step length.
    auto type = Build("DIFF_BY SPEED ANIMS " + Info("SPEED", 0, 10) + Info("SPEED", 1, 20) + Info("SPEED", 2, 40) +
                      "END_OF_ANIMS END_OF_ANIM_TYPE");
    struct SCase {
        float request;
        int first, second;
        float fraction, stepLength;
    };
    // With children at 0, 1 and 2, a request of 1.02 lies 0.02 into the pair 1 and 2 and snaps to
    // 0, while 0.98 snaps up to 1. A request of 5 would give fraction 4 and is held at 2; -9 is
    // held at -1.
    const SCase cases[] = {
        {1.02f, 1, 2, 0.0f, 20.0f}, {5.0f, 1, 2, 2.0f, 60.0f}, {-1.0f, 0, 1, -1.0f, 0.0f}, {0.5f, 0, 1, 0.5f, 15.0f},
        {0.98f, 0, 1, 1.0f, 20.0f}, {1.5f, 1, 2, 0.5f, 30.0f}, {-9.0f, 0, 1, -1.0f, 0.0f},
    };
    const int step = FindAnimParam("STEP_LENGTH");
    for (const SCase& c : cases) {
        const CAnimType::SChoice choice = type->SelectChildren(Request("SPEED", c.request), false);
        EXPECT_EQ(choice.count, 2) << c.request;
        EXPECT_EQ(choice.first, c.first) << c.request;
        EXPECT_EQ(choice.second, c.second) << c.request;
        EXPECT_NEAR(choice.fraction, c.fraction, 1e-5f) << c.request;
        float value = 0.0f;
        // The value is first + fraction * (second - first), also outside the pair. For 5 that is
        // 20 + 2 * (40 - 20) = 60, and for -1 it is 10 - (20 - 10) = 0.
        EXPECT_TRUE(type->GetParamValue(Request("SPEED", c.request), step, value, false));
        EXPECT_NEAR(value, c.stepLength, 1e-3f) << c.request;
    }
    // A single active child is taken whole.
    type->GetChild(0)->active = false;
    // With only the middle child active there is no pair to blend. The expected index 1 counts
    // inactive children too, so it still works with GetChild.
    type->GetChild(2)->active = false;
    const CAnimType::SChoice single = type->SelectChildren(Request("SPEED", 5.0f), false);
    EXPECT_EQ(single.count, 1);
    EXPECT_EQ(single.first, 1);
    type->GetChild(1)->active = false;
    EXPECT_EQ(type->SelectChildren(Request("SPEED", 5.0f), false).count, 0);
    float value = 0.0f;
    // With no active child there is no value to report, and the call says so by returning false.
    EXPECT_FALSE(type->GetParamValue(Request("SPEED", 1.0f), step, value, false));
}

// Both children sit at 1, so the pair has no width and (3 - 1) / (1 - 1) would divide by zero. The
// fraction must be exactly 0, which means the first child alone.
TEST_F(SelectionTest, EqualBracketValuesGiveFractionZero)
{
    auto type =
        Build("DIFF_BY SPEED ANIMS " + Info("SPEED", 1, 10) + Info("SPEED", 1, 20) + "END_OF_ANIMS END_OF_ANIM_TYPE");
    const CAnimType::SChoice choice = type->SelectChildren(Request("SPEED", 3.0f), false);
    EXPECT_EQ(choice.count, 2);
    EXPECT_EQ(choice.fraction, 0.0f);
}

TEST_F(SelectionTest, NearestMatchAndNoParameter)
{
    auto nearest = Build("DIFF_BY AIM ANIMS " + Info("AIM", 1) + Info("AIM", 3) + "END_OF_ANIMS END_OF_ANIM_TYPE");
    // Pairs of request and expected child. A request of 2 is equally far from 1 and 3, and the
    // earlier child wins; values beyond either end take the end child.
    const float requests[][2] = {{2.0f, 0}, {2.5f, 1}, {-7.0f, 0}, {30.0f, 1}};
    for (const auto& r : requests) {
        const CAnimType::SChoice choice = nearest->SelectChildren(Request("AIM", r[0]), false);
        EXPECT_EQ(choice.count, 1);
        EXPECT_EQ(choice.first, static_cast<int>(r[1])) << r[0];
    }

    // Children 0 and 1 are infos, child 2 is a type holding 3 and 4, and child 3 is a type holding
    // only 5.
    auto match =
        Build("DIFF_BY WEAPON_TYPE ANIMS " + Info("WEAPON_TYPE", 1) + Info("WEAPON_TYPE", 2) + "ANIM_TYPE ANIMS " +
              Info("WEAPON_TYPE", 3) + Info("WEAPON_TYPE", 4) + "END_OF_ANIMS END_OF_ANIM_TYPE " + "ANIM_TYPE ANIMS " +
              Info("WEAPON_TYPE", 5) + "END_OF_ANIMS END_OF_ANIM_TYPE END_OF_ANIMS END_OF_ANIM_TYPE");
    // Here -1 means that nothing may match. A request of 5 finds child 3 because its content
    // agrees on 5, while 3 finds nothing, since child 2 mixes 3 with 4.
    const int requestsMatch[][2] = {{2, 1}, {1, 0}, {5, 3}, {3, -1}, {9, -1}};
    for (const auto& r : requestsMatch) {
        const CAnimType::SChoice choice = match->SelectChildren(Request("WEAPON_TYPE", float(r[0])), false);
        EXPECT_EQ(choice.count, r[1] < 0 ? 0 : 1) << r[0];
        if (r[1] >= 0) {
            EXPECT_EQ(choice.first, r[1]) << r[0];
        }
    }
    // Asked for an integer, the mixed child 2 answers -1; asked for a float, it answers 3.5,
    // halfway between 3 and 4.
    EXPECT_EQ(match->GetChildInt(FindAnimParam("WEAPON_TYPE"), 2, false), -1);
    EXPECT_EQ(match->GetChildFloat(FindAnimParam("WEAPON_TYPE"), 1, false), 2.0f);
    EXPECT_EQ(match->GetChildFloat(FindAnimParam("WEAPON_TYPE"), 2, false), 3.5f);

    auto none = Build("DIFF_BY NO_PARAM ANIMS " + Info("AIM", 1) + Info("AIM", 3) + "END_OF_ANIMS END_OF_ANIM_TYPE");
    // Without a parameter to compare, the first active child is taken. Switching off child 0 shows
    // that the choice is not simply index 0.
    none->GetChild(0)->active = false;
    const CAnimType::SChoice choice = none->SelectChildren(AnimParams(), false);
    EXPECT_EQ(choice.count, 1);
    EXPECT_EQ(choice.first, 1);
}

// The outer type chooses by AIM and the inner one by SPEED. With AIM 0 the inner type is chosen,
// and SPEED 1 lies halfway between 0 and 2, so the step is 10 + 0.5 * (30 - 10) = 20. With AIM 40
// the info at 50 wins and its 99 comes back unblended.
TEST_F(SelectionTest, ChoiceDescendsIntoTypesForParameterValues)
{
    auto type = Build("DIFF_BY AIM ANIMS ANIM_TYPE DIFF_BY SPEED ANIMS " + Info("SPEED", 0, 10) + Info("SPEED", 2, 30) +
                      "END_OF_ANIMS END_OF_ANIM_TYPE " + Info("AIM", 50, 99) + "END_OF_ANIMS END_OF_ANIM_TYPE");
    ASSERT_EQ(type->GetChildCount(), 2);
    AnimParams params = Request("SPEED", 1.0f);
    params.SetFloat(FindAnimParam("AIM"), 0.0f, 4, false);
    float value = 0.0f;
    ASSERT_TRUE(type->GetParamValue(params, FindAnimParam("STEP_LENGTH"), value, false));
    EXPECT_NEAR(value, 20.0f, 1e-4f);
    params.SetFloat(FindAnimParam("AIM"), 40.0f, 4, false);
    ASSERT_TRUE(type->GetParamValue(params, FindAnimParam("STEP_LENGTH"), value, false));
    EXPECT_EQ(value, 99.0f);
}

TEST_F(SelectionTest, SeparatedParametersChooseByTheNextValue)
{
    auto type = Build(
        "DIFF_BY AIM ANIMS ANIM_INFO PARAM AIM 1 PARAM AIM_NEXT 9 END_OF_ANIM_INFO"
        " ANIM_INFO PARAM AIM 9 PARAM AIM_NEXT 1 END_OF_ANIM_INFO END_OF_ANIMS END_OF_ANIM_TYPE");
    AnimParams params;
    params.SetFloat(FindAnimParam("AIM"), 1.0f, 4, false);
    // The last argument selects the next value rather than the current one. A next value of 9 must
    // be compared with AIM_NEXT, which picks child 0; compared with AIM it would pick child 1.
    params.SetFloat(FindAnimParam("AIM"), 9.0f, 4, true);
    EXPECT_EQ(type->SelectChildren(params, false).first, 0);
    EXPECT_EQ(type->SelectChildren(params, true).first, 0);
    // Current and next values are now both 1, so only the comparison with AIM_NEXT can lead to
    // child 1.
    params.SetFloat(FindAnimParam("AIM"), 1.0f, 4, true);
    EXPECT_EQ(type->SelectChildren(params, true).first, 1);
}

}  // namespace
