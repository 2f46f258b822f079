// Scene lighting: the LIGHTDATA block, lit variants of the materials with
// the shipped lighting effects, toggling the basic lights, advanced lights
// off, omni lights written only when they change, and the 3D light map.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/core/scene/LightingHandles.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace jrx {
namespace {

using H = SLightingHandles;

// Reads one block and, if asked, also the token that follows it, which shows where the reader left
// the stream. At the end of the input ReadString gives null, which becomes an empty string here,
// as a std::string must not be built from null.
int ReadText(const std::string& text, SLightData& data, std::string* next = nullptr)
{
    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), 0));
    const int status = ReadLightData(*in, data);
    if (next) {
        const char* token = in->ReadString();
        *next = token ? token : "";
    }
    return status;
}

// Copies four floats into a vector, which can be compared in one step and is printed by value when
// a check fails. The pointer must not be null and must lead to at least four floats.
std::vector<float> Four(const float* values) { return {values[0], values[1], values[2], values[3]}; }

TEST(LightDataTest, ReadsTheBlockAndStopsAtDamage)
{
    SLightData data;
    ASSERT_EQ(ReadText("LIGHTDATA_BEGIN DIR0 1 2 3 0 COLOR0 .1 .2 .3 1 INTENSITY0 2 DIR1 4 5 6 0 COLOR1 .4 .5 .6 1 "
                       "INTENSITY1 3 AMBIENT .7 .8 .9 1 INTENSITY_AMB 4 FOG_PARAMS 10 20 .5 0 FOG_COLOR 1 0 0 1 "
                       "LIGHTDATA_END",
                       data),
              0);
    EXPECT_EQ(Four(data.direction0), (std::vector<float>{1, 2, 3, 0}));
    EXPECT_EQ(Four(data.colour0), (std::vector<float>{.1f, .2f, .3f, 1}));
    EXPECT_EQ(Four(data.direction1), (std::vector<float>{4, 5, 6, 0}));
    EXPECT_EQ(Four(data.colour1), (std::vector<float>{.4f, .5f, .6f, 1}));
    EXPECT_EQ(Four(data.ambient), (std::vector<float>{.7f, .8f, .9f, 1}));
    EXPECT_EQ(Four(data.fogParams), (std::vector<float>{10, 20, .5f, 0}));
    EXPECT_EQ(Four(data.fogColour), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ((std::vector<float>{data.intensity0, data.intensity1, data.ambientIntensity}),
              (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(data.enabled, 0) << "not part of the block";

    // The rows take their expected values from a new SLightData, so they still hold when the
    // defaults change.
    const SLightData defaults;
    // Two rules show in the rows. A wrong first keyword goes back to the stream and is the next
    // token, while an unknown one inside the block is used up: after LIGHTS the next token is 1.
    // Values are stored only once they are complete: DIR0 9 9 has two of four numbers, so the old
    // direction stays whole, yet the INTENSITY0 5 before it is kept.
    struct SCase {
        const char* what;
        const char* text;
        int status;
        float dir0x;       // direction 0 x afterwards
        float intensity0;  // afterwards
        const char* next;  // the token read after the block
    } cases[] = {
        {"DIR0 twice keeps the second", "LIGHTDATA_BEGIN DIR0 1 0 0 0 DIR0 7 0 0 0 LIGHTDATA_END after", 0, 7,
         defaults.intensity0, "after"},
        {"no opening keyword is pushed back", "DIR0 1 0 0 0 LIGHTDATA_END", -1, defaults.direction0[0],
         defaults.intensity0, "DIR0"},
        {"an unknown keyword keeps what was read", "LIGHTDATA_BEGIN DIR0 3 0 0 0 LIGHTS 1 LIGHTDATA_END", -1, 3,
         defaults.intensity0, "1"},
        {"the end inside the block keeps what was read", "LIGHTDATA_BEGIN INTENSITY0 5", -1, defaults.direction0[0], 5,
         ""},
        {"cut values keep the old ones", "LIGHTDATA_BEGIN INTENSITY0 5 DIR0 9 9", -1, defaults.direction0[0], 5, ""},
        {"a second opening keyword", "LIGHTDATA_BEGIN LIGHTDATA_BEGIN LIGHTDATA_END", -1, defaults.direction0[0],
         defaults.intensity0, "LIGHTDATA_END"},
    };
    for (const SCase& c : cases) {
        // New for each row, so that nothing read by an earlier row can pass for a default.
        SLightData read;
        std::string next;
        EXPECT_EQ(ReadText(c.text, read, &next), c.status) << c.what;
        EXPECT_EQ(read.direction0[0], c.dir0x) << c.what;
        EXPECT_EQ(read.intensity0, c.intensity0) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
    }
}

TEST(LightDataTest, WritesTheLightingProfiles)
{
    CMemSaveStream out(false);
    // An empty second text is still written, as a pair of quotes, so each PROFILE line keeps two
    // strings. Lines end in a carriage return and a line feed.
    WriteLightingProfiles(out, {{"dawn", "cold light"}, {"noon", ""}});
    EXPECT_EQ(std::string(out.GetBuffer(), size_t(out.GetSize())),
              "LIGHTING_PROFILES_BEGIN\r\n  PROFILE \"dawn\" \"cold light\"\r\n  PROFILE \"noon\" \"\"\r\n"
              "LIGHTING_PROFILES_END\r\n");
}

// A camera whose frustum is the box -100..100, without GL.
class BoxCamera : public SceneCamera {
public:
    BoxCamera()
    {
        // Three pairs of opposite normals, each at distance 100. With the inside at n * p + 100 >=
        // 0, the normal (1, 0, 0) gives x >= -100 and its opposite x <= 100.
        const SVec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int i = 0; i < 6; ++i) frustum.planes[i] = {normals[i], 100.0f};
        frustum.noCulling = 0;
    }
};

// One small 1 x 1 x 1 RGBA volume texture.
std::string VolumeDds()
{
    // 32 words make 128 bytes: the four-byte magic and the 124-byte header that follows it. The
    // index into the array is thus the word's place in the file, counted with the magic as word 0.
    uint32_t header[32] = {};
    std::memcpy(header, "DDS ", 4);
    header[1] = 124;
    header[2] = 0x1 | 0x2 | 0x4 | 0x1000 | 0x800000;  // caps, height, width, pixel format, depth
    header[3] = header[4] = header[6] = 1;            // height, width, depth
    // One pixel of 32 bits takes four bytes.
    header[5] = 4;                                    // pitch
    header[19] = 32;                                  // pixel format size
    header[20] = 0x41;                                // RGB with alpha
    header[22] = 32;
    header[23] = 0x00ff0000;
    header[24] = 0x0000ff00;
    header[25] = 0x000000ff;
    header[26] = 0xff000000;
    header[27] = 0x1000 | 0x8;  // texture, complex
    header[28] = 0x200000;      // volume
    // The size is given because the header is full of zero bytes; without it the string would end
    // at the first of them.
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    return bytes + std::string("\x80\x80\x80\xff", 4);
}

class LightingTest : public scenetest::NodeWorld {
protected:
    LightingTest()
    {
        // The effect list comes from the game archive, which is the global file system for this
        // one call only. The previous one has to be back before the constructor ends, as the
        // archive is a local object and the global pointer would otherwise outlive it.
        tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
        tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
        // EXPECT and not ASSERT: gtest's ASSERT macros cannot be used in a constructor, and
        // leaving early would also skip the restore below.
        EXPECT_EQ(world.programs.LoadEffectList(nullptr, nullptr), 0);
        tvk::SetGlobalFileSystem(previous);
        scene = std::make_unique<UScene>();
        // Fetched after the effect list is loaded, as the handles refer to effects and parameters
        // of that list.
        h = GetLightingHandles();
        // Values that the tests can tell from the defaults. With an intensity of 2 the red of 0.5
        // reaches the material as 1.0.
        data.colour0[0] = 0.5f;
        data.intensity0 = 2.0f;
        data.fogColour[1] = 0.25f;
        // A fog that shows: one of no strength leaves its effect out.
        data.fogParams[2] = 0.5f;
    }

    // Adds a leaf with a mesh and a material to the scene; a material of 0 stands for none. The
    // pointer returned is for use in the test and is not deleted there.
    SceneModelLeaf* AddLeaf(int material, uint32_t flags)
    {
        auto* leaf = new SceneModelLeaf;
        leaf->SetMaterialManager(&world.materials);
        leaf->SetMesh(world.meshes.CreateMesh(0, nullptr));
        leaf->SetMaterial(material, false);
        // Clears all the flag bits first, so the leaf ends up with exactly the flags asked for,
        // whatever a new leaf starts with.
        leaf->SetFlags(~0u, false, false);
        leaf->SetFlags(flags, true, false);
        scene->AddNode(leaf, nullptr);
        return leaf;
    }
    // The value of `parameter` in `effect` of material `id` (null when the
    // material lacks it).
    const float* Value(int id, int effect, int parameter) const
    {
        // The handle is the same for all materials, but the position is looked up for this one, so
        // it must not be reused for another material.
        const int position = world.materials.FindEffectParameter(id, h.effects[effect], h.parameters[parameter]);
        return static_cast<const float*>(world.materials.GetEffectParameterValue(id, h.effects[effect], position));
    }
    // With enabledOnly false an effect counts even while it is switched off. Asking both ways
    // tells an effect that is off from one that is not in the material at all.
    bool Has(int id, int effect, bool enabledOnly) const
    {
        return world.materials.HasEffect(id, h.effects[effect], enabledOnly);
    }
    // Makes the box camera the current one, so that lights placed near the origin lie inside its
    // frustum, and gives the scene's own list. Each call adds another camera, so call it once per
    // test and keep the reference.
    DynamicLightList& LightsInView()
    {
        scene->SetCurrentCamera(scene->AddCamera(new BoxCamera, nullptr));
        return *scene->GetDynamicLightList();
    }

    std::unique_ptr<UScene> scene;
    H h;
    SLightData data;
};

// A negative handle would mean that the shipped effects lack something the lighting code asks for
// by handle; the other tests would then fail in less obvious ways.
TEST_F(LightingTest, EffectListHoldsEveryLightingHandle)
{
    for (const int effect : h.effects) EXPECT_GE(effect, 0);
    for (int i = 0; i < H::kParameterCount; ++i) EXPECT_GE(h.parameters[i], 0) << i;
}

TEST_F(LightingTest, LitVariantsCarryTheEffectsWithTheLightData)
{
    const int plain = Material(0.3f);
    // Takes a further reference, so that the material does not depend on the leaves alone once
    // they move on to their variants.
    world.materials.AddRefMaterial(plain);  // for the records added below
    SceneModelLeaf* lit = AddLeaf(plain, SceneNode::kAdvancedLighting);
    SceneModelLeaf* unlit = AddLeaf(plain, 0);
    SceneModelLeaf* empty = AddLeaf(0, SceneNode::kAdvancedLighting);
    const int litRecord = scene->AddOptimizedMesh(new MeshBase, plain);
    const int emptyRecord = scene->AddOptimizedMesh(new MeshBase, 0);
    // The leaves hold variants of the material for their constants space.
    const int unlitBefore = unlit->GetMaterial();
    // The call reaches what is in the scene already, leaves and optimized records alike, so they
    // are added before it. Things without a material stay without one, and a leaf without the
    // lighting flag keeps its material.
    ASSERT_EQ(scene->SetLightData(&data), 0);
    EXPECT_EQ(scene->GetLightData().enabled, 1);
    EXPECT_EQ(unlit->GetMaterial(), unlitBefore);
    EXPECT_EQ(empty->GetMaterial(), 0);
    const int id = lit->GetMaterial();
    ASSERT_NE(id, unlitBefore);
    const int recordMaterial = scene->GetOptimizedMeshes()[size_t(litRecord)].materialId;
    EXPECT_NE(recordMaterial, plain);
    EXPECT_TRUE(Has(recordMaterial, H::kBasicLights, true));
    EXPECT_EQ(scene->GetOptimizedMeshes()[size_t(emptyRecord)].materialId, 0);
    for (const int effect : {H::kBasicLights, H::kAdvancedLights, H::kFog}) EXPECT_TRUE(Has(id, effect, true));
    EXPECT_FALSE(Has(id, H::kLightMap3D, false)) << "no light map";
    // The colour is multiplied by its intensity before it is written: 0.5 * 2 = 1.0 for red, and
    // the defaults 0.95 and 0.88 doubled for green and blue. The fourth value is not scaled and
    // stays 1.
    const float* colour = Value(id, H::kBasicLights, H::kColorL0);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(Four(colour), (std::vector<float>{1.0f, 0.95f * 2.0f, 0.88f * 2.0f, 1.0f}));
    EXPECT_EQ(Four(Value(id, H::kBasicLights, H::kDirL1)), Four(data.direction1));
    EXPECT_EQ(Four(Value(id, H::kFog, H::kFogColor)), Four(data.fogColour));
    // A slot without a light has its z at the parked value, which is how the tests recognise an
    // empty one.
    EXPECT_EQ(Value(id, H::kAdvancedLights, H::kOmniPosition)[2], SLightData::kParkedZ);
    float colourOut[4];
    world.materials.GetColor(id, colourOut);
    EXPECT_EQ(colourOut[0], 0.3f) << "the variant keeps the material itself";

    // Deriving again from a lit material with new data replaces the values.
    data.intensity0 = 1.0f;
    scene->SetLightData(&data);
    // 0.95 * 1, worked out from the new data. Scaling what the material held before would leave
    // the old factor of 2 in it.
    EXPECT_EQ(Value(lit->GetMaterial(), H::kBasicLights, H::kColorL0)[1], 0.95f);
}

TEST_F(LightingTest, ToggleBasicLightsTwiceRestoresTheLitMaterials)
{
    SceneModelLeaf* leaf = AddLeaf(Material(0.4f), SceneNode::kAdvancedLighting);
    SceneModelLeaf* empty = AddLeaf(0, 0);
    scene->SetLightData(&data);
    const int lit = leaf->GetMaterial();
    // Held here, so the equal material derived again is the same one.
    world.materials.AddRefMaterial(lit);
    scene->ToggleBasicLights();
    EXPECT_EQ(scene->GetLightData().enabled, 0);
    // Taken out of the material, not just switched off, which is why the check also counts
    // disabled effects. The fog stays, so only this one effect depends on the toggle.
    EXPECT_FALSE(Has(leaf->GetMaterial(), H::kBasicLights, false));
    EXPECT_TRUE(Has(leaf->GetMaterial(), H::kFog, true));
    EXPECT_EQ(empty->GetMaterial(), 0);
    scene->ToggleBasicLights();
    EXPECT_EQ(scene->GetLightData().enabled, 1);
    // The same number as before: deriving equal contents again finds the existing material instead
    // of making another.
    EXPECT_EQ(leaf->GetMaterial(), lit);
}

TEST_F(LightingTest, AdvancedLightsOffDisablesTheEffectAndWritesNoOmni)
{
    SceneModelLeaf* leaf = AddLeaf(Material(0.5f), SceneNode::kAdvancedLighting);
    // The effect is still built into the material but switched off, so it can be turned on later
    // without deriving a new material.
    data.advancedLights = 0;
    scene->SetLightData(&data);
    const int id = leaf->GetMaterial();
    EXPECT_TRUE(Has(id, H::kAdvancedLights, false));
    EXPECT_FALSE(Has(id, H::kAdvancedLights, true));
    LightsInView().Add(SVec3{0, 0, 0}, data.colour0, 1.0f, 10.0f, 0);
    scene->UpdateDynamicLights();
    // Changes the slot data behind the scene's back and then asks for the write directly, so that
    // both ways into the material are tried while the advanced lights are off.
    scene->GetLightData().omniPositions[0][0] = 42.0f;
    scene->SetOmniLights(id, scene->GetLightData());
    EXPECT_EQ(Value(id, H::kAdvancedLights, H::kOmniPosition)[2], SLightData::kParkedZ);

    // Works on the existing materials in place: the id taken before both calls is still the one to
    // check.
    scene->SetAdvancedLightsForAll(true);
    EXPECT_TRUE(Has(id, H::kAdvancedLights, true));
    scene->SetAdvancedLightsForAll(false);
    EXPECT_FALSE(Has(id, H::kAdvancedLights, true));
}

// A fog of no strength blends nothing: the lit materials leave its work
// out, and take it back when the fog gets a strength.
TEST_F(LightingTest, AFogOfNoStrengthLeavesItsEffectOut)
{
    SceneModelLeaf* leaf = AddLeaf(Material(0.5f), SceneNode::kAdvancedLighting);
    data.fogParams[2] = 0.0f;
    scene->SetLightData(&data);
    // Asks for the enabled effect only, so the check holds whether the fog is absent or merely
    // off.
    EXPECT_FALSE(Has(leaf->GetMaterial(), H::kFog, true));
    EXPECT_TRUE(Has(leaf->GetMaterial(), H::kBasicLights, true));
    // The leaf's material is read again after each SetLightData, because the call may give it
    // another one.
    data.fogParams[2] = 0.25f;
    scene->SetLightData(&data);
    EXPECT_TRUE(Has(leaf->GetMaterial(), H::kFog, true));
    EXPECT_EQ(Value(leaf->GetMaterial(), H::kFog, H::kFogParams)[2], 0.25f);
}

TEST_F(LightingTest, OmniLightsAreRewrittenOnlyWhenTheyChange)
{
    SceneModelLeaf* leaf = AddLeaf(Material(0.6f), SceneNode::kAdvancedLighting);
    scene->SetLightData(&data);
    const int id = leaf->GetMaterial();
    const float red[3] = {1.0f, 0.0f, 0.0f};
    DynamicLightList& lights = LightsInView();
    lights.Add(SVec3{5, 6, 7}, red, 1.0f, 10.0f, 0);
    scene->UpdateDynamicLights();
    // The position takes the first three floats of a slot. The fourth depends on the light as
    // well, and is 0.09 for this one with its range of 10.
    const float* omni = Value(id, H::kAdvancedLights, H::kOmniPosition);
    EXPECT_EQ((std::vector<float>{omni[0], omni[1], omni[2]}), (std::vector<float>{5, 6, 7}));
    EXPECT_FLOAT_EQ(omni[3], 0.09f);
    EXPECT_EQ(Four(Value(id, H::kAdvancedLights, H::kOmniColor)), (std::vector<float>{1, 0, 0, 1}));

    // A marker in the material survives frames of a steady set.
    const float marker[4] = {-1, -1, -1, -1};
    const int position =
        world.materials.FindEffectParameter(id, h.effects[H::kAdvancedLights], h.parameters[H::kOmniPosition]);
    // Written straight into the material, past the scene. If a frame wrote the slots again, the -1
    // would turn back into the 5 of the light's x.
    world.materials.SetEffectParameter(id, h.effects[H::kAdvancedLights], position, 1, 0, marker);
    for (int frame = 0; frame < 3; ++frame) scene->UpdateDynamicLights();
    EXPECT_EQ(Value(id, H::kAdvancedLights, H::kOmniPosition)[0], -1.0f);

    // A slot is four floats wide, so index 4 is the x of the second light. The new light also
    // brings the first slot back from -1 to 5, as a change in one slot writes them all.
    lights.Add(SVec3{8, 0, 0}, red, 1.0f, 10.0f, 0);
    scene->UpdateDynamicLights();
    EXPECT_EQ(Value(id, H::kAdvancedLights, H::kOmniPosition)[0], 5.0f) << "a change re-applies all slots";
    EXPECT_EQ(Value(id, H::kAdvancedLights, H::kOmniPosition)[4], 8.0f);
}

// Black omni slots still cost every lit pixel their work: the effect is off
// on the lit materials while no slot holds a light and on again, on those
// the scene switched off alone, once one does.
TEST_F(LightingTest, OmniLightsAreShadedOnlyWhileASlotHoldsOne)
{
    // Two different colours, so the leaves get two lit materials; with a single shared one the
    // switch made below on just one of them would show nothing.
    SceneModelLeaf* leaf = AddLeaf(Material(0.2f), SceneNode::kAdvancedLighting);
    SceneModelLeaf* other = AddLeaf(Material(0.25f), SceneNode::kAdvancedLighting);
    scene->SetLightData(&data);
    const std::vector<int> lit = {leaf->GetMaterial(), other->GetMaterial()};
    ASSERT_NE(lit[0], lit[1]);
    const auto shaded = [&](int id) { return Has(id, H::kAdvancedLights, true); };
    const auto all = [&](bool on, const char* what) {
        for (const int id : lit) EXPECT_EQ(shaded(id), on) << what;
    };
    DynamicLightList& lights = LightsInView();
    // SetLightData leaves the effect on although there is no light yet. The first
    // UpdateDynamicLights is what looks at the slots and switches it off.
    all(true, "made with the effect on");
    scene->UpdateDynamicLights();
    all(false, "no slot holds a light");
    EXPECT_TRUE(Has(lit[0], H::kAdvancedLights, false)) << "switched off, not removed";

    const float white[3] = {1.0f, 1.0f, 1.0f};
    // The light is given a life of 100. Expire(0) leaves it in the list, while Expire(200) is past
    // its time and takes it out, after which the next update empties the slot.
    lights.Add(SVec3{0, 0, 0}, white, 1.0f, 50.0f, 100);
    lights.Expire(0);
    scene->UpdateDynamicLights();
    all(true, "a slot holds a light");
    EXPECT_EQ(Value(lit[0], H::kAdvancedLights, H::kOmniColor)[3], 1.0f) << "the light is set into the material";
    lights.Expire(200);
    scene->UpdateDynamicLights();
    all(false, "the light is out");

    // Turned on elsewhere without a light, a material is off again at the
    // next frame; a switch made elsewhere decides from then on.
    world.materials.SetEffectsEnabled(lit[1], {{h.effects[H::kAdvancedLights], true}});
    scene->UpdateDynamicLights();
    all(false, "on again without a light");
    // From here on the effect is off by a call from outside and not by the scene's own rule, so
    // the light added next must not bring it back. The scene has to remember which materials it
    // switched off itself, and that memory has to end with this call.
    scene->SetEffectsEnabledForAll({{h.effects[H::kAdvancedLights], false}});
    lights.Add(SVec3{10, 0, 0}, white, 1.0f, 50.0f, 0);
    scene->UpdateDynamicLights();
    all(false, "switched off for all: left off while a light shines");
    scene->SetEffectsEnabledForAll({{h.effects[H::kAdvancedLights], true}});
    scene->UpdateDynamicLights();
    all(true, "switched on for all with a light");
}

TEST_F(LightingTest, LightMapProfileGivesItsTexturesAndGrid)
{
    // The four files are named after the profile's file name with _0 to _3 added, which is how the
    // light map looks them up.
    for (int i = 0; i < 4; ++i) world.Write("lmtest_" + std::to_string(i) + ".dds", VolumeDds());
    LightMap3D map(4, 2, 1, SVec3{100, 200, 0}, SVec3{50, 25, 10});
    map.AddProfile({7, {{0, 0, 1, 0}}, "other"});
    map.AddProfile({12, {{0, 0, 1, 0}, {1, 0, 0, 0}}, "lmtest"});
    // The 1 is the index of the profile and not its daytime: it picks the second one, with daytime
    // 12. The map is set before SetLightData, which builds it into the materials.
    scene->SetLightMap(&map, 1);
    // The leaves share one material and differ only in the light-map flag, so the difference
    // checked below comes from the flag.
    SceneModelLeaf* mapped = AddLeaf(Material(0.7f), SceneNode::kAdvancedLighting | SceneNode::kLightMap);
    SceneModelLeaf* plain = AddLeaf(Material(0.7f), SceneNode::kAdvancedLighting);
    scene->SetLightData(&data);
    EXPECT_FALSE(Has(plain->GetMaterial(), H::kLightMap3D, false));
    const int id = mapped->GetMaterial();
    ASSERT_TRUE(Has(id, H::kLightMap3D, true));
    // The extent of the grid is resolution times deltas: 4 * 50 = 200, 2 * 25 = 50 and 1 * 10 =
    // 10, and the material gets the reciprocals. The origin is negated and scaled in the same way:
    // -100 / 200 = -0.5 and -200 / 50 = -4. Scaling a position and adding this puts x = 100 at 0
    // and x = 300 at 1.
    const float* reciprocal = Value(id, H::kLightMap3D, H::kL3dSizeReci);
    const float* origin = Value(id, H::kLightMap3D, H::kL3dOrigin);
    EXPECT_EQ((std::vector<float>{reciprocal[0], reciprocal[1], reciprocal[2]}),
              (std::vector<float>{1.0f / 200, 1.0f / 50, 1.0f / 10}));
    EXPECT_EQ((std::vector<float>{origin[0], origin[1], origin[2]}), (std::vector<float>{-0.5f, -4.0f, 0.0f}));
    // The directions are packed with three floats each, without their fourth value, so the second
    // one starts at index 3 and not at 4.
    const float* base = Value(id, H::kLightMap3D, H::kL3dBase);
    EXPECT_EQ((std::vector<float>(base, base + 6)), (std::vector<float>{0, 0, 1, 1, 0, 0}));
    const CMaterialManager::SMatRecord* record = world.materials.GetMaterialRecord(id);
    ASSERT_NE(record, nullptr);
    // The order matters as well as the names: the textures have to stand in the material in the
    // order of their numbers.
    std::vector<std::string> files;
    for (const TexAnimBasic* texture : record->textures) files.push_back(texture->GetDesc().fileName);
    EXPECT_EQ(files, (std::vector<std::string>{"lmtest_0.dds", "lmtest_1.dds", "lmtest_2.dds", "lmtest_3.dds"}));

    // A profile index the map lacks leaves the light map out.
    scene->SetLightMap(&map, 5);
    SceneModelLeaf* later = AddLeaf(Material(0.8f), SceneNode::kAdvancedLighting | SceneNode::kLightMap);
    // This leaf joined after SetLightData had run, so it is lit by a call of its own.
    scene->ApplyLightData(later, false);
    EXPECT_TRUE(Has(later->GetMaterial(), H::kBasicLights, true));
    EXPECT_FALSE(Has(later->GetMaterial(), H::kLightMap3D, false));
}

}  // namespace
}  // namespace jrx
