// What the game scene's modes decide without drawing: the effect-switch
// lists of the vision modes and the shadow passes, the smart-gamma refresh,
// the per-map tuning, the shader quality of the shadows and the star dome.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/scene/MapLightTweaks.h"
#include "VyxLib/scene/ScreenShadows.h"
#include "VyxLib/scene/StarDome.h"
#include "VyxLib/scene/StarSkyBox.h"
#include "VyxLib/scene/VisionModes.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

namespace {

// The switches per column (normal, infra, night, psi, EMP, shadow render,
// matrix, cartoon): '+' on, '-' off.
struct SRow {
    const char* name;
    // One character per column, indexed from 0: in "+++++-++" for diffuse, index 5 is '-', so the
    // shadow render list turns diffuse off, and index 7 is '+', so cartoon keeps it on.
    const char* columns;
};
// The order matters: tests compare row numbers with positions in the switch lists. Rows 0 to 15
// are the ones that the shadow restore list holds; rows 16 to 22, from infra to cartoon, belong to
// single modes.
const SRow kExpected[kSwitchableEffectCount] = {
    {"diffuse", "+++++-++"},
    {"mixColor", "++++----"},
    {"perPixelNS", "+++-+--+"},
    {"paralax", "+-+-----"},
    {"selfIllumination", "+++-----"},
    {"lightMapRGB", "+++++---"},
    {"lightMap3D", "+++-----"},
    {"reflection", "+-+-----"},
    {"basicLights", "+-+-----"},
    {"advancedLights", "+-+-----"},
    {"fog", "+-+-----"},
    {"damaged", "+++-+---"},
    {"groundBlend3", "+++++---"},
    {"perPixelNS3", "+++-----"},
    {"glittering", "+-+-----"},
    {"paralax3", "+-+-----"},
    {"infra", "-+------"},
    {"night", "--+-----"},
    {"psiActive", "---+----"},
    {"psiPassive", "---+----"},
    {"emp", "----+---"},
    {"matrix", "------+-"},
    {"cartoon", "-------+"},
};

TEST(EffectSwitchLists, EveryModeListSwitchesEachEffectAsTabled)
{
    // Registered in reverse so that ids differ from table positions.
    jrx::CProgramManager programs;
    // The first row, diffuse, is registered last. A list that used row numbers as effect ids would
    // then name the wrong effects and fail.
    for (int i = kSwitchableEffectCount - 1; i >= 0; --i) programs.RegisterEffect(kExpected[i].name, false, {});
    // GetEffectSwitchList takes no manager, so the resolved ids are kept outside it. Each test
    // must resolve against its own programs before it reads or builds a list.
    ResolveEffectTable(programs);
    // Column 5, the shadow render, is left out here because its list is checked on its own below:
    // it switches every effect off.
    const struct {
        EEffectSwitchList list;
        int column;
    } modes[] = {{eslNormal, 0}, {eslInfra, 1},  {eslNight, 2},  {eslPsi, 3},
                 {eslEmp, 4},    {eslMatrix, 6}, {eslCartoon, 7}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.column);
        const EffectSwitchList& list = GetEffectSwitchList(mode.list);
        ASSERT_EQ(list.size(), size_t(kSwitchableEffectCount)) << "every effect switched";
        for (int row = 0; row < kSwitchableEffectCount; ++row) {
            // Checks the position as well as the id, so the lists must keep the order of the
            // table.
            EXPECT_EQ(list[size_t(row)].first, programs.GetEffectId(kExpected[row].name)) << kExpected[row].name;
            EXPECT_EQ(list[size_t(row)].second, kExpected[row].columns[mode.column] == '+') << kExpected[row].name;
        }
    }
    const EffectSwitchList& render = GetEffectSwitchList(eslShadowRender);
    ASSERT_EQ(render.size(), size_t(kSwitchableEffectCount));
    for (const auto& entry : render) EXPECT_FALSE(entry.second);
    const EffectSwitchList& restore = GetEffectSwitchList(eslShadowRestore);
    // ASSERT and not EXPECT, because the loop below indexes 16 entries and a shorter list would be
    // read past its end.
    ASSERT_EQ(restore.size(), 16u) << "the vision effects are left as they are";
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(restore[size_t(row)].first, programs.GetEffectId(kExpected[row].name));
        EXPECT_TRUE(restore[size_t(row)].second);
    }
}

TEST(EffectSwitchLists, RowsWithBothOrNeitherMaskBitAreSkipped)
{
    jrx::CProgramManager programs;
    for (const SRow& row : kExpected) programs.RegisterEffect(row.name, false, {});
    ResolveEffectTable(programs);
    // The id -7 belongs to no effect and marks an entry that was there before. With 23 rows
    // appended the size must be 24; a builder that cleared the list would give 23.
    EffectSwitchList list{{-7, true}};
    BuildEffectSwitchList(list, 0x1 | 0x2, 0);  // normal's on and off bits: every row has one
    EXPECT_EQ(list.size(), 1u + kSwitchableEffectCount) << "appended after what the list held";
    EffectSwitchList both;
    // A row enters a list only if it matches just one of the two masks. With 0x1 in both, diffuse
    // has the bit and matches twice, while infra has 0x2 instead and matches neither, so no row is
    // left.
    BuildEffectSwitchList(both, 0x1, 0x1);
    EXPECT_TRUE(both.empty());
    EffectSwitchList neither;
    BuildEffectSwitchList(neither, 0, 0);
    EXPECT_TRUE(neither.empty());
}

// A game scene without a window (no materials) and game options of its own.
class SmartGammaRefreshTest : public ::testing::Test {
protected:
    // Changes the options only. The scene notices at a refresh that looks at them, and that delay
    // is what the tests measure.
    void SetOptions(bool on, float gamma)
    {
        options.system->imagePostProcessing = on;
        options.system->smartGamma = gamma;
    }
    // The refresh pushed when Par1's fourth value follows a changed option.
    bool PushedAfterChange(float& gamma)
    {
        // The value moves on with every call, so an earlier push cannot pass for a new one. From
        // 0.1 it goes to 0.2 and a push gives w = 0.4; if the next call does not push, w is still
        // 0.4 while 0.6 is expected.
        gamma += 0.1f;
        SetOptions(true, gamma);
        scene.RefreshSmartGamma();
        return std::fabs(scene.GetSmartGammaPar1().w - 2.0f * gamma) < 1e-6f;
    }

    // Members are built in the order written: the options take the tree's address, so the tree
    // comes first. They are destroyed in reverse, so the scene goes before the options and the
    // options before the tree.
    ConfigFile tree;
    CGameOptions options{nullptr, &tree};
    VyxUScene scene{1024};
};

// Changes the option before each of 30 refreshes and notes which ones took it over. After frame 2
// the pushes are 11 frames apart, at 13 and 24; the next would be 35.
TEST_F(SmartGammaRefreshTest, FirstFramePushesThenEveryEleventhAndAfterMapTweaks)
{
    float gamma = 0.1f;
    std::vector<int> pushed;
    for (int frame = 1; frame <= 30; ++frame)
        if (PushedAfterChange(gamma)) pushed.push_back(frame);
    EXPECT_EQ(pushed, (std::vector<int>{1, 2, 13, 24})) << "the countdown starts at 1, then runs 10 to 0";
    // No mode was set in this test: the refresh itself chose smart gamma because the option is on.
    EXPECT_EQ(scene.GetPostProcessingMode(), VyxUScene::kSmartGamma);

    // By the countdown, frame 31 would not push. The map's tuning makes it do so, once: the call
    // after it must find the countdown running again.
    scene.ApplyMapLightTweaks(tvk::CString("nature_03_save__0"), false);
    EXPECT_TRUE(PushedAfterChange(gamma)) << "the frame after the map's tuning";
    EXPECT_FALSE(PushedAfterChange(gamma));
    // The table's Par1 w never reaches the shader: the option's value does.
    EXPECT_FLOAT_EQ(scene.GetSmartGammaPar1().y, 0.7f);
}

// With the option off, a refresh may only take away the mode that it sets itself. A stereo mode
// chosen elsewhere has to survive.
TEST_F(SmartGammaRefreshTest, PostProcessingOffTurnsSmartGammaToNoneAndLeavesOtherModes)
{
    struct SCase {
        int mode;
        int after;
    } cases[] = {{VyxUScene::kSmartGamma, VyxUScene::kNoPostProcessing},
                 {VyxUScene::kStereoA, VyxUScene::kStereoA},
                 {VyxUScene::kNoPostProcessing, VyxUScene::kNoPostProcessing}};
    SetOptions(false, 0.5f);
    for (const SCase& c : cases) {
        scene.SetPostProcessingMode(c.mode);
        scene.ApplyMapLightTweaks(tvk::CString(""), false);  // the next refresh looks
        scene.RefreshSmartGamma();
        EXPECT_EQ(scene.GetPostProcessingMode(), c.after) << c.mode;
    }
    // The last case left the scene without post-processing, so this shows the way back: the option
    // on turns none into smart gamma.
    SetOptions(true, 0.5f);
    scene.ApplyMapLightTweaks(tvk::CString(""), false);
    scene.RefreshSmartGamma();
    EXPECT_EQ(scene.GetPostProcessingMode(), VyxUScene::kSmartGamma);
}

// Uses EXPECT throughout, so a wrong vector reports all of its bad components together with the
// case given in what.
void ExpectVec4(const jrx::SVec4& v, float x, float y, float z, float w, const char* what)
{
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
    EXPECT_FLOAT_EQ(v.w, w) << what;
}

// A name found in the table of the chosen variant gives its own tuning; any other name gives the
// defaults of that variant. The same name can be tuned differently in each, as base_02_t05_save__0
// shows: par0 starts with 0.15 when off and with -0.05 when on.
TEST(MapLightTweaks, NamesAreComparedByteForByteWithEachVariantsDefaults)
{
    struct SCase {
        const char* name;
        bool variant;
        // Only the parts that vary are listed: x, y and z of par0, and y and z of par1. The first
        // case thus stands for par0 (0.18, 1, 1, 1) and par1 (0, 0.9, 0.5, 1).
        float par0[3];
        float par1[2];
    } cases[] = {
        {"base_02_save__0", false, {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}},
        {"base_02_t05_save__0", false, {0.15f, 0.9f, 0.5f}, {0.75f, 0.35f}},
        {"base_02_t05_save__0", true, {-0.05f, 1.0f, 1.0f}, {1.0f, 0.35f}},
        {"military_02_save__1", true, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
        {"beast-final_save__0", false, {0.25f, 0.9f, 2.4f}, {0.9f, 0.35f}},
        {"Base_02_save__0", false, {0.25f, 0.9f, 0.8f}, {0.75f, 0.35f}},  // letter case: the defaults
        {"BASE_02_SAVE__0", true, {0.0f, 0.9f, 0.9f}, {1.0f, 0.35f}},
        {"base_02_save__0 ", false, {0.25f, 0.9f, 0.8f}, {0.75f, 0.35f}},
        {"", true, {0.0f, 0.9f, 0.9f}, {1.0f, 0.35f}},
    };
    for (const SCase& c : cases) {
        const std::string what = std::string(c.name) + (c.variant ? " (on)" : " (off)");
        const SMapLightTweak tweak = FindMapLightTweak(tvk::CString(c.name), c.variant);
        ExpectVec4(tweak.par0, c.par0[0], c.par0[1], c.par0[2], 1.0f, what.c_str());
        ExpectVec4(tweak.par1, 0.0f, c.par1[0], c.par1[1], 1.0f, what.c_str());
    }
}

// Only a small 'l' gives low and a small 'm' medium; everything else is high. So "Low" and " low"
// are high because of their first character, and an empty value is high as well.
TEST(ShadowQuality, TheFirstLetterOfTheShaderSettingDecides)
{
    struct SCase {
        const char* value;
        EShadowQuality quality;
    } cases[] = {{"low", sqLow},        {"l", sqLow}, {"medium", sqMedium}, {"m", sqMedium},   {"high", sqHigh},
                 {"very_high", sqHigh}, {"", sqHigh}, {"Low", sqHigh},      {"ultra", sqHigh}, {" low", sqHigh}};
    for (const SCase& c : cases) {
        // A new config per case keeps one value from reaching the next.
        ConfigFile config;
        config.AddOrSetString("system/shaders", c.value);
        EXPECT_EQ(ReadShadowQuality(&config), c.quality) << '"' << c.value << '"';
    }
    // Reading a missing key has a side effect: "very_high" is stored, so the later read returns it
    // and not its own default "other". Its first letter is neither 'l' nor 'm', which agrees with
    // the high quality returned.
    ConfigFile missing;
    EXPECT_EQ(ReadShadowQuality(&missing), sqHigh);
    EXPECT_STREQ(missing.GetStringDefault("system/shaders", "other"), "very_high") << "the default is stored";
    EXPECT_EQ(ReadShadowQuality(nullptr), sqHigh);
}

class StarDomeTest : public ::testing::Test {
protected:
    // Built at the first call and then shared by the tests as a const reference, so no test can
    // change the dome for the others.
    static const std::vector<SStarSkyVertex>& Dome()
    {
        static const std::vector<SStarSkyVertex> vertices = [] {
            std::vector<SStarSkyVertex> built;
            CStarDomeBuilder().Build(built);
            return built;
        }();
        return vertices;
    }
};

TEST_F(StarDomeTest, TheDomeIsTheSameEveryTimeWithItsValuesInRange)
{
    const std::vector<SStarSkyVertex>& dome = Dome();
    ASSERT_EQ(dome.size(), 3840u);
    std::vector<SStarSkyVertex> again;
    // A second builder must give the same bytes, so the random numbers may depend on nothing that
    // carries over from the first build.
    CStarDomeBuilder().Build(again);
    ASSERT_EQ(again.size(), dome.size());
    EXPECT_EQ(std::memcmp(again.data(), dome.data(), dome.size() * sizeof(SStarSkyVertex)), 0);
    for (const SStarSkyVertex& v : dome) {
        // The bounds follow from the brightness formula, 0.19 plus 0.72 times a share from 0 to 1,
        // which gives 0.19 to 0.91; the limits are inclusive because both ends can be reached.
        ASSERT_GE(v.brightness, 0.19f);
        ASSERT_LE(v.brightness, 0.91f);
        for (const float channel : {v.red, v.green, v.blue}) {
            ASSERT_GE(channel, 0.0f);
            ASSERT_LE(channel, 1.0f);
        }
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 2000.0f, 0.5f);
        ASSERT_GE(v.sphereV, -0.5f - 1e-5f);
        ASSERT_LE(v.sphereV, 1.5f + 1e-5f);  // the constants end a hair beyond the poles
    }
    // Equal positions, equal brightness: it depends on nothing else.
    for (size_t i = 0; i < dome.size(); i += 97) {
        // Corners shared by triangles are stored once per triangle, so equal positions do occur.
        // Starting only from every 97th vertex leaves 40 starts and about 78,000 pairs in place of
        // some 7.4 million.
        for (size_t j = i + 1; j < dome.size(); ++j) {
            if (dome[i].x == dome[j].x && dome[i].y == dome[j].y && dome[i].z == dome[j].z) {
                ASSERT_EQ(dome[i].brightness, dome[j].brightness);
            }
        }
    }
}

TEST_F(StarDomeTest, EveryTriangleKeepsItsLongitudesWithinHalfATurnOfItsFirstVertex)
{
    const std::vector<SStarSkyVertex>& dome = Dome();
    for (size_t t = 0; t + 2 < dome.size(); t += 3) {
        const float first = dome[t].sphereU;
        ASSERT_GE(first, -0.5f) << t;
        ASSERT_LE(first, 0.5f) << t;
        for (size_t k = 1; k < 3; ++k) ASSERT_LE(std::fabs(dome[t + k].sphereU - first), 0.5f) << t + k;
    }
    float u = 0.0f, v = 0.0f;
    CStarDomeBuilder::SphereTexCoords({0.0f, -1.0f, 0.0f}, 0.0f, u, v);  // atan2(0, -1): half a turn
    EXPECT_NEAR(u, 0.0f, 1e-5f) << "1 is moved to within 0.5 of the reference";
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    // On the axis atan2(0, 0) is 0, which gives u = 0.5. That is 0.4 from the reference 0.9, so it
    // is not moved. With v = 0.5 on the equator and 1.5 here, the other pole is at -0.5.
    CStarDomeBuilder::SphereTexCoords({0.0f, 0.0f, 5.0f}, 0.9f, u, v);
    EXPECT_NEAR(u, 0.5f, 1e-5f);
    EXPECT_NEAR(v, 1.5f, 1e-5f) << "two texture heights from pole to pole";
}

// The seed comes from the product of the three coordinates, so one zero among them is enough to
// make it 0, whatever the other two are.
TEST_F(StarDomeTest, APositionWithAZeroCoordinateSeedsTheGeneratorWithZero)
{
    CStarDomeBuilder builder;
    tvk::CRandomLcg fromZero(0);
    const float r1 = float(fromZero.Next()), r2 = float(fromZero.Next());
    for (const jrx::SVec3& position :
         {jrx::SVec3{0.0f, 5.0f, 7.0f}, jrx::SVec3{3.0f, 0.0f, -9.0f}, jrx::SVec3{1.5f, 2.5f, 0.0f}}) {
        // A different seed is set first, so a call that failed to seed the generator would end in
        // another state.
        builder.Random().Seed(12345);
        const float brightness = builder.VertexBrightness(position);
        EXPECT_EQ(builder.Random().GetState(), fromZero.GetState());
        // Each of the two draws is divided by 32767, so their product is a share from 0 to 1
        // before it is scaled by 0.72 and raised by 0.19.
        EXPECT_FLOAT_EQ(brightness, r1 * r2 / (32767.0f * 32767.0f) * 0.72f + 0.19f);
    }
    // Otherwise the truncated product, shifted by 4 (arithmetically).
    builder.VertexBrightness({-10.0f, 20.0f, 30.5f});  // -6100
    // -10 * 20 * 30.5 is -6100. The arithmetic shift rounds down, so -381.25 becomes -382, where a
    // division by 16 would give -381. The cast to unsigned then wraps it to 4294966914.
    tvk::CRandomLcg expected(uint32_t(int32_t(-6100) >> 4));
    // Two numbers are drawn because the brightness uses two; the states match only after the same
    // number of draws.
    expected.Next();
    expected.Next();
    EXPECT_EQ(builder.Random().GetState(), expected.GetState());
}

// The vectors have lengths from 0.5 to 4, yet only the angle between them counts. Opposite
// directions give 1, equal ones 0, and a right angle gives 0.125 and not 0.5, so the factor does
// not grow linearly with the cosine.
TEST(StarSkyLight, TheFactorGrowsAsTheCameraLooksAwayFromTheLight)
{
    const float light[4] = {0.0f, 0.0f, 3.0f, 0.0f};
    EXPECT_FLOAT_EQ(CStarSkyBox::LightFactor({0.0f, 0.0f, -2.0f}, light), 1.0f);
    EXPECT_FLOAT_EQ(CStarSkyBox::LightFactor({0.0f, 0.0f, 0.5f}, light), 0.0f);
    EXPECT_FLOAT_EQ(CStarSkyBox::LightFactor({4.0f, 0.0f, 0.0f}, light), 0.125f);
}

}  // namespace
