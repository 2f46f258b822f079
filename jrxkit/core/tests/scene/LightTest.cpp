// The LIGHT block, the light node around it, the light's circles and the
// 3DLMAPINFO light-map block with its lookups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "jrxkit/core/scene/Light.h"
#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/core/scene/SceneLightNode.h"
#include "jrxkit/core/tests/scene/StreamRoundTrip.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {
namespace {

using streamtest::Read;
using streamtest::Write;

// A light with a type set, which Save needs: a newly made Light has none and fails. The shadows
// field is left at its default, so a test that cares about it sets it itself.
Light MakeSpot()
{
    Light light;
    light.name = "lamp 1";
    light.enabled = true;
    light.intensity = 1.5f;
    light.position = {10.0f, -20.0f, 30.5f};
    light.direction = {0.0f, 0.6f, -0.8f};
    light.color[0] = 0.25f, light.color[1] = 0.5f, light.color[2] = 1.0f;
    light.fullRadius = 100.0f;
    light.endRadius = 400.0f;
    light.cutoff = 20.0f;
    light.cutoff2 = 35.0f;
    light.type = Light::kSpot;
    return light;
}

// Compares field by field, so a failure names the field that differs. A field added to Light has
// to be added here too, or the round trips and the clone test will not notice its loss.
void ExpectSameLight(const Light& a, const Light& b)
{
    EXPECT_STREQ(a.name.CStr(), b.name.CStr());
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.shadows, b.shadows);
    EXPECT_FLOAT_EQ(a.intensity, b.intensity);
    EXPECT_TRUE(a.position == b.position);
    EXPECT_TRUE(a.direction == b.direction);
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(a.color[c], b.color[c]);
    EXPECT_FLOAT_EQ(a.fullRadius, b.fullRadius);
    EXPECT_FLOAT_EQ(a.endRadius, b.endRadius);
    EXPECT_FLOAT_EQ(a.cutoff, b.cutoff);
    EXPECT_FLOAT_EQ(a.cutoff2, b.cutoff2);
    EXPECT_EQ(a.type, b.type);
}

TEST(Light, RoundTripsEveryTypeInTextAndBinary)
{
    for (const bool binary : {false, true})
        for (const int type : {Light::kSpot, Light::kParallel, Light::kOmni, Light::kOmniFlare}) {
            Light light = MakeSpot();
            light.type = type;
            // Shadows are on for even type numbers and off for odd ones, which varies the switch
            // without a further loop.
            light.shadows = type % 2 == 0;
            // Starts at 1, which is neither the 0 of success nor the -1 of failure, so a callback
            // that never ran would fail the check below.
            int saved = 1;
            const std::string bytes = Write(binary, [&](CSaveStream& s) { saved = light.Save(s); });
            EXPECT_EQ(saved, 0);
            Light back;
            EXPECT_EQ(Read(binary, bytes, [&](CLoadStream& s) { return back.Load(s); }), 0)
                << "type " << type << (binary ? " binary" : " text");
            ExpectSameLight(light, back);
        }
}

// Save finds out about the missing type only when it gets there: the TYPE keyword is already in
// the stream when it returns -1, and nothing after it follows. Output of a failed Save is
// therefore a cut block, not an empty one.
TEST(Light, NewLightWritesUpToTypeAndFails)
{
    const Light light;
    // Starts at the success value, so the -1 expected below can only come from Save.
    int saved = 0;
    const std::string text = Write(false, [&](CSaveStream& s) { saved = light.Save(s); });
    EXPECT_EQ(saved, -1);
    EXPECT_NE(text.find("TYPE"), std::string::npos);
    EXPECT_EQ(text.find("CUTOFF"), std::string::npos);
    EXPECT_EQ(text.find("END_OF_LIGHT"), std::string::npos);
}

TEST(Light, DamagedBlocksFail)
{
    // Each text breaks one rule of the block. NAME as a type is a separate case from LAMP, because
    // NAME is itself a keyword of the block and a lookup that took any known word would let it
    // through.
    const struct {
        const char* text;
        const char* what;
    } cases[] = {
        {"NAME \"x\" END_OF_LIGHT", "first keyword not LIGHT"},
        {"LIGHT TYPE LAMP END_OF_LIGHT", "unknown type word"},
        {"LIGHT TYPE NAME END_OF_LIGHT", "a keyword that is no type"},
        {"LIGHT COLOR 1 2", "values cut short"},
        {"LIGHT ENABLED", "a switch without value"},
        {"LIGHT INTENSITY 2", "no end"},
        {"LIGHT FOO 1 END_OF_LIGHT", "unknown keyword"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        Light light;
        EXPECT_EQ(Read(false, c.text, [&](CLoadStream& s) { return light.Load(s); }), -1) << c.what;
    }
    // Load works on the light as it stands and does not reset it first. The block names only
    // INTENSITY, so 1.5 becomes 3 while the end radius stays 400; a block without TYPE is
    // accepted.
    Light kept = MakeSpot();
    EXPECT_EQ(Read(false, "LIGHT INTENSITY 3 END_OF_LIGHT", [&](CLoadStream& s) { return kept.Load(s); }), 0);
    EXPECT_FLOAT_EQ(kept.intensity, 3.0f);
    EXPECT_FLOAT_EQ(kept.endRadius, 400.0f) << "fields not named keep their values";
}

// The counts fit 4 plus one point for each full 25 units of radius: 100 gives 4 + 4 = 8, 1000
// gives 4 + 40 = 44, and 24.9 stays at 4 while 25 makes 5. A radius of -50 would come to 2 and is
// held at 4. The upper limit is 4096; 1e30 does not fit an int, so the limit has to apply before
// the conversion.
TEST(Light, CirclePointsGrowWithTheRadius)
{
    const struct {
        float radius;
        int points;
    } cases[] = {{0.0f, 4}, {100.0f, 8}, {1000.0f, 44}, {24.9f, 4}, {25.0f, 5}, {-50.0f, 4}, {1e30f, 4096}};
    for (const auto& c : cases) EXPECT_EQ(Light::CirclePoints(c.radius), c.points) << c.radius;
}

TEST(SceneLightNode, ClonesItsLightAndWord)
{
    SceneLightNode node;
    EXPECT_EQ(node.GetKind(), 64u);
    node.SetLight(new Light(MakeSpot()));
    node.SetLightWord(7);
    std::unique_ptr<SceneNode> copy(node.Clone());
    auto* light = static_cast<SceneLightNode*>(copy.get());
    ASSERT_NE(light->GetLight(), nullptr);
    // The clone must hold a Light of its own; equal values behind one shared pointer would not
    // pass.
    EXPECT_NE(light->GetLight(), node.GetLight());
    ExpectSameLight(*light->GetLight(), *node.GetLight());
    EXPECT_EQ(light->GetLightWord(), 7u);
}

TEST(SceneLightNode, RoundTripsWithAndWithoutLight)
{
    for (const bool binary : {false, true})
        for (const bool withLight : {true, false}) {
            SceneLightNode node;
            node.SetName("lamp", false);
            if (withLight) node.SetLight(new Light(MakeSpot()));
            int saved = 1;
            const std::string bytes = Write(
                binary, [&](CSaveStream& s) { saved = node.Save(s, nullptr, nullptr, nullptr, nullptr, binary); });
            // Stops the test here, since bytes of a failed Save would only make the load below
            // fail for a misleading reason.
            ASSERT_EQ(saved, 0);
            SceneLightNode back;
            EXPECT_EQ(Read(binary, bytes, [&](CLoadStream& s) { return back.Load(s, nullptr, nullptr, nullptr); }), 0)
                << (binary ? "binary" : "text") << (withLight ? " with light" : " without light");
            EXPECT_STREQ(back.GetName().CStr(), "lamp");
            // Also guards the next line, which dereferences both lights.
            ASSERT_EQ(back.GetLight() != nullptr, withLight);
            if (withLight) ExpectSameLight(*node.GetLight(), *back.GetLight());
        }
}

// An error in the inner LIGHT block has to reach the caller of the node, both on saving and on
// loading. The further texts cover a keyword without its value, a node of another kind and a
// missing end.
TEST(SceneLightNode, LightWithoutTypeFailsTheSave)
{
    SceneLightNode node;
    node.SetLight(new Light);
    int saved = 0;
    Write(false, [&](CSaveStream& s) { saved = node.Save(s, nullptr, nullptr, nullptr, nullptr, false); });
    EXPECT_EQ(saved, -1);
    const char* damaged[] = {"LIGHT_NODE LIGHT TYPE LAMP END_OF_LIGHT_NODE", "LIGHT_NODE NAME", "NODE END_OF_NODE",
                             "LIGHT_NODE"};
    for (const char* text : damaged) {
        SceneLightNode back;
        EXPECT_EQ(Read(false, text, [&](CLoadStream& s) { return back.Load(s, nullptr, nullptr, nullptr); }), -1)
            << text;
    }
}

// --- 3DLMAPINFO --------------------------------------------------------------------------

const char kLightMap[] =
    "3DLMAPINFO\n"
    "  ORIGIN -100 -200 0\n"
    "  RESOLUTION 32 16 8\n"
    "  DELTAS 50 50 25\n"
    "  PROFILES\n"
    "    PROFILE DAYTIME 1 DIRS 2 0 0 1 0.5 0.5 0.7 FILENAME \"maps/day\" END_OF_PROFILE\n"
    "    junk 17\n"
    "    PROFILE DAYTIME 2 FILENAME \"maps/night\" 99 END_OF_PROFILE\n"
    "    PROFILE DAYTIME 1 DIRS 1 1 0 0 FILENAME \"maps/second\" END_OF_PROFILE\n"
    "  END_OF_PROFILES\n"
    "END_OF_3DLMAPINFO\n";

// A grid of zeros without profiles, so the values found after a Load can only come from the
// stream.
LightMap3D EmptyMap() { return LightMap3D(0, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}); }

// The lookups take a daytime, not an index. Only FindProfile turns one into the other, and of
// equal daytimes the first in the list wins, so "maps/second" cannot be reached by its daytime.
TEST(LightMap3D, ReadsGridAndProfilesAndAnswersLookups)
{
    LightMap3D map = EmptyMap();
    ASSERT_EQ(Read(false, kLightMap, [&](CLoadStream& s) { return map.Load(s); }), 0);
    EXPECT_EQ(map.GetResolution()[0], 32);
    EXPECT_EQ(map.GetResolution()[2], 8);
    EXPECT_FLOAT_EQ(map.GetOrigin().y, -200.0f);
    EXPECT_FLOAT_EQ(map.GetDeltas().z, 25.0f);
    ASSERT_EQ(map.GetProfiles().size(), 3u) << "tokens of no use in the list are skipped";

    EXPECT_EQ(map.FindProfile(1), 0) << "the first of two profiles with that daytime";
    EXPECT_STREQ(map.GetFileName(1), "maps/day");
    ASSERT_EQ(map.GetDirCount(1), 2);
    // The text gives three numbers per direction but four floats come back, the last one 0. Index
    // 1 is the second direction, and index 2, one past the end, gives null.
    const float* dir = map.GetDir(1, 1);
    ASSERT_NE(dir, nullptr);
    EXPECT_FLOAT_EQ(dir[0], 0.5f);
    EXPECT_FLOAT_EQ(dir[2], 0.7f);
    EXPECT_FLOAT_EQ(dir[3], 0.0f);
    EXPECT_EQ(map.GetDir(1, 2), nullptr);

    EXPECT_EQ(map.GetDirCount(2), 0) << "a profile without DIRS";
    EXPECT_EQ(map.GetDir(2, 0), nullptr);
    EXPECT_STREQ(map.GetFileName(2), "maps/night");

    // An unknown daytime gives the number of profiles, here 3, and not -1, so test the result
    // against the size before using it as an index. GetDirCount does answer -1, which tells a
    // missing profile from one without directions, where it is 0.
    EXPECT_EQ(map.FindProfile(5), 3);
    EXPECT_EQ(map.GetFileName(5), nullptr);
    EXPECT_EQ(map.GetDirCount(5), -1);
    EXPECT_EQ(map.GetDir(5, 0), nullptr);
}

TEST(LightMap3D, LeavesTheStreamOnAForeignKeyword)
{
    LightMap3D map = EmptyMap();
    // The length covers the whole text: seven letters, a blank and a digit.
    CTextLoadStream in("TERRAIN 5", 9);
    EXPECT_EQ(map.Load(in), -1);
    EXPECT_STREQ(in.ReadString(), "TERRAIN") << "pushed back for the next reader";
    EXPECT_TRUE(map.GetProfiles().empty());
}

TEST(LightMap3D, StopsAndFailsOnDamage)
{
    const std::string full = kLightMap;
    // The first cut searches for END_OF_PROFILE with its line break, since the bare word is also
    // the start of END_OF_PROFILES. The huge count has to be refused without reserving room for it
    // first: a billion directions of four floats would take 16 GB. Two directions need six
    // numbers, so the four given run into the end keyword.
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {full.substr(0, full.find("END_OF_PROFILE\n")), "ends inside a profile"},
        {full.substr(0, full.find("END_OF_PROFILES")), "ends inside the profile list"},
        {"3DLMAPINFO PROFILES PROFILE DIRS 1000000000 1 2 3", "a direction count beyond the input"},
        {"3DLMAPINFO PROFILES PROFILE DIRS -1 END_OF_PROFILE", "a negative direction count"},
        {"3DLMAPINFO PROFILES PROFILE DIRS 2 1 2 3 4 END_OF_PROFILE", "directions cut short"},
        {"3DLMAPINFO RESOLUTION 1 2", "resolution cut short"},
        {"3DLMAPINFO DAYTIME 3 END_OF_3DLMAPINFO", "a profile keyword outside the list"},
        {"3DLMAPINFO ORIGIN 1 2 3", "no end"},
    };
    for (const auto& c : cases) {
        LightMap3D map = EmptyMap();
        EXPECT_EQ(Read(false, c.text, [&](CLoadStream& s) { return map.Load(s); }), -1) << c.what;
    }
    // Cuts the text just before the third profile; the search text matches there alone, as the
    // first profile has DIRS 2. A failed Load does not roll back, so a caller that sees -1 may
    // still hold a partly filled map.
    LightMap3D partial = EmptyMap();
    EXPECT_EQ(Read(false, full.substr(0, full.find("    PROFILE DAYTIME 1 DIRS 1")),
                   [&](CLoadStream& s) { return partial.Load(s); }),
              -1);
    EXPECT_EQ(partial.GetProfiles().size(), 2u) << "profiles read before the failure stay";
    EXPECT_FLOAT_EQ(partial.GetDeltas().x, 50.0f);
}

}  // namespace
}  // namespace jrx
