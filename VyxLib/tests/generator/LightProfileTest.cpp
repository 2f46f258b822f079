// Light profiles and camera limits as their blocks read them, and the two
// profiles every map has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/CameraLimits.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/LightProfile.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

// A stream over a text that lives as long as the stream (memory streams
// read in place).
struct STextStream {
    // The stream is made from the member text, not from the parameter source, which has been moved
    // from and ends with the constructor.
    explicit STextStream(std::string source)
        : text(std::move(source)), stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0))
    {}
    // A copy's stream would still read the first object's text. Deleting the copy also leaves the
    // type without a move, which matters as much: a short string keeps its characters inside the
    // object, so moving it changes their address.
    STextStream(const STextStream&) = delete;
    STextStream& operator=(const STextStream&) = delete;
    jrx::CLoadStream& operator*() { return *stream; }
    jrx::CLoadStream* operator->() { return stream.get(); }

    // Has to stay declared before stream: members are built in this order and destroyed in
    // reverse, so the text is there before the stream reads it and until the stream is gone.
    std::string text;
    std::unique_ptr<jrx::CLoadStream> stream;
};

// The result is built directly in the caller's variable, which is why this works for a type that
// can be neither copied nor moved.
STextStream Stream(const std::string& text) { return STextStream(text); }

TEST(LightProfile, ProfilesAreRead)
{
    const std::string text =
        "LIGHT_PROFILES\n"
        "  LIGHT_PROFILE\n"
        "    SKYBOX_SKY_COLOR 0.1 0.2 0.3 0.4\n"
        "    ENABLED TRUE\n"
        "    CONFIG_FILE \"cfg.txt\"\n"
        "    MUSIC_FILES 0\n"
        "    SOUND_FILES 2\n"
        "      \"a.wav\"\n"
        "      \"b.wav\"\n"
        "    SKYBOX_FILE \"sky.mdl\"\n"
        "    FADE_COLOR 0.5 0.6 0.7\n"
        "    SKYBOX_MAIN_INTENSITY 0.8\n"
        "    SKYBOX_AMBIENT_INTENSITY 0.9\n"
        "    SKYBOX_FOG_MIX_COEF 0.25\n"
        "  END_OF_LIGHT_PROFILE\n"
        "END_OF_LIGHT_PROFILES\n";
    auto stream = Stream(text);
    // Three entries to begin with, so that a reader which only appended would end with four
    // instead of one.
    std::vector<LightProfile> profiles(3);
    ASSERT_EQ(ReadLightProfiles(*stream, profiles, false), 0);
    ASSERT_EQ(profiles.size(), 1u) << "the list is emptied first";
    const LightProfile& p = profiles[0];
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ(p.configFile, "cfg.txt");
    EXPECT_TRUE(p.musicFiles.empty()) << "MUSIC_FILES 0 adds nothing";
    // The count takes exactly the next two strings; SKYBOX_FILE after them is read as a keyword
    // again.
    EXPECT_EQ(p.soundFiles, (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(p.skyBoxFile, "sky.mdl");
    // Compared exactly: the number read has to be the same float as the literal 0.7f.
    EXPECT_EQ(p.fadeColor[2], 0.7f);
    EXPECT_EQ(p.skyBoxMainIntensity, 0.8f);
    EXPECT_EQ(p.skyBoxAmbientIntensity, 0.9f);
    EXPECT_EQ(p.skyBoxFogMixCoef, 0.25f);
    EXPECT_EQ(p.skyColor[3], 0.4f);
}

// A fault does not undo the profiles completed before it, but the one being read is dropped. An
// unknown keyword in the second profile thus leaves 1, and input ending inside the first leaves 0.
// The count of 2000000000 has to fail at the end of the input; a reader that made room by the
// count first would ask for that many strings.
TEST(LightProfile, AbsentAndFaultyBlocks)
{
    const struct {
        const char* what;
        const char* text;
        // Decides what another first keyword means: success with no profiles when the block is
        // optional, -1 when it is required.
        bool optional;
        int result;
        size_t profiles;
    } cases[] = {
        {"optional block absent", "CAMERA_LIMITS", true, 0, 0},
        {"required block absent", "CAMERA_LIMITS", false, -1, 0},
        {"empty input", "", true, 0, 0},
        {"unknown keyword in the second profile",
         "LIGHT_PROFILES LIGHT_PROFILE END_OF_LIGHT_PROFILE LIGHT_PROFILE SKYBOX_GLOW 1 END_OF_LIGHT_PROFILE "
         "END_OF_LIGHT_PROFILES",
         true, -1, 1},
        {"unknown keyword between profiles", "LIGHT_PROFILES LIGHT_PROFILE END_OF_LIGHT_PROFILE PROFILE", true, -1, 1},
        {"end of input inside a profile", "LIGHT_PROFILES LIGHT_PROFILE ENABLED 1", true, -1, 0},
        {"a count beyond the input", "LIGHT_PROFILES LIGHT_PROFILE SOUND_FILES 2000000000 a", true, -1, 0},
    };
    for (const auto& c : cases) {
        auto stream = Stream(c.text);
        // One entry to begin with shows that the list is emptied even when the block is absent or
        // the input is empty.
        std::vector<LightProfile> profiles(1);
        EXPECT_EQ(ReadLightProfiles(*stream, profiles, c.optional), c.result) << c.what;
        EXPECT_EQ(profiles.size(), c.profiles) << c.what;
    }
    // The reader has to look at the keyword to know the block is absent, and must leave it for
    // whoever reads the next block from the same stream.
    auto stream = Stream("CAMERA_LIMITS");
    std::vector<LightProfile> profiles;
    ASSERT_EQ(ReadLightProfiles(*stream, profiles, true), 0);
    EXPECT_STREQ(stream->ReadString(), "CAMERA_LIMITS") << "an absent optional block leaves its keyword";
}

// Profiles 0 and 1 can be asked for whatever the map holds: missing ones are filled up with
// defaults.
TEST(LightProfile, EveryMapHasTwoProfiles)
{
    // Nothing is loaded here, so both profiles are defaults.
    Generator none;
    const LightProfile& first = none.GetLightProfile(0);
    EXPECT_TRUE(first.skyBoxFile.empty());
    EXPECT_TRUE(first.soundFiles.empty());
    EXPECT_EQ(first.fadeColor[0], 1.0f);
    EXPECT_EQ(first.fadeColor[1], 0.5f);
    EXPECT_EQ(first.fadeColor[2], 0.25f);
    EXPECT_EQ(none.GetLightProfiles().size(), 2u);

    Generator one;
    auto stream = Stream(
        "CAMERA_LIMITS END_OF_CAMERA_LIMITS LIGHT_PROFILES LIGHT_PROFILE SKYBOX_FILE \"s\" "
        "END_OF_LIGHT_PROFILE END_OF_LIGHT_PROFILES");
    // Reads the camera limits and then the profiles from one stream. The block holds a single
    // profile, so the second is added as a default and does not repeat the "s" of the first.
    one.LoadLightData(*stream);
    EXPECT_EQ(one.GetLightProfile(1).skyBoxFile, "") << "a kind-2 mission gets a default second profile";
    EXPECT_EQ(one.GetLightProfile(0).skyBoxFile, "s");
}

// Each keyword writes its field as soon as it is read, and nothing is rolled back on failure:
// ZOOM_RANGE 5 6 before the unknown TILT stays, while the angles keep their default of 20 to 70.
// Callers that get -1 may therefore hold partly changed limits.
TEST(CameraLimits, Blocks)
{
    const struct {
        const char* what;
        const char* text;
        int result;
        float box[6];  // min x y z, max x y z
        int zoom[2];
        int angle[2];
    } cases[] = {
        {"empty block keeps the defaults",
         "CAMERA_LIMITS END_OF_CAMERA_LIMITS",
         0,
         {0, 0, 0, 0, 0, 0},
         {1000, 3000},
         {20, 70}},
        {"any order, the last wins",
         "CAMERA_LIMITS ANGLE_RANGE 1 2 BBOX_TO 9 9 9 ZOOM_RANGE 5 6 BBOX_FROM -1 -2 -3 ANGLE_RANGE 10 80 "
         "END_OF_CAMERA_LIMITS",
         0,
         {-1, -2, -3, 9, 9, 9},
         {5, 6},
         {10, 80}},
        {"an inverted box is kept",
         "CAMERA_LIMITS BBOX_FROM 10 10 10 BBOX_TO -10 -10 -10 END_OF_CAMERA_LIMITS",
         0,
         {10, 10, 10, -10, -10, -10},
         {1000, 3000},
         {20, 70}},
        {"another first keyword",
         "LIMITS ZOOM_RANGE 5 6 END_OF_CAMERA_LIMITS",
         -1,
         {0, 0, 0, 0, 0, 0},
         {1000, 3000},
         {20, 70}},
        {"an unknown keyword keeps what was read",
         "CAMERA_LIMITS ZOOM_RANGE 5 6 TILT 3 END_OF_CAMERA_LIMITS",
         -1,
         {0, 0, 0, 0, 0, 0},
         {5, 6},
         {20, 70}},
        {"end of input", "CAMERA_LIMITS ZOOM_RANGE 5 6", -1, {0, 0, 0, 0, 0, 0}, {5, 6}, {20, 70}},
    };
    for (const auto& c : cases) {
        // Fresh limits for each case, because fields a block does not name keep the values they
        // had.
        CameraLimits limits;
        auto stream = Stream(c.text);
        EXPECT_EQ(limits.ReadCameraLimits(*stream), c.result) << c.what;
        const float box[6] = {limits.box.min.x, limits.box.min.y, limits.box.min.z,
                              limits.box.max.x, limits.box.max.y, limits.box.max.z};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], c.box[i]) << c.what << " coordinate " << i;
        EXPECT_EQ(limits.zoomRange[0], c.zoom[0]) << c.what;
        EXPECT_EQ(limits.zoomRange[1], c.zoom[1]) << c.what;
        EXPECT_EQ(limits.angleRange[0], c.angle[0]) << c.what;
        EXPECT_EQ(limits.angleRange[1], c.angle[1]) << c.what;
    }
}

// The empty box has to start with its minimum above its maximum, so that the first point replaces
// both. Starting from a box of zeros, as default limits have, the point's x of 3 would give 0 to 3
// instead of 3 to 3.
TEST(CameraLimits, ExtendingAnEmptyBoxByAPointGivesThatPoint)
{
    jrx::SAABox3 box = jrx::SAABox3::Empty();
    ExtendBox(box, 3.0f, -4.0f, 5.0f);
    EXPECT_EQ(box.min.x, 3.0f);
    EXPECT_EQ(box.max.x, 3.0f);
    EXPECT_EQ(box.min.y, -4.0f);
    EXPECT_EQ(box.max.y, -4.0f);
    // Each axis grows by itself: x becomes -5000 to 3, y becomes -4 to 5000, and z stays at 5
    // because the point lies on it.
    ExtendBox(box, -5000.0f, 5000.0f, 5.0f);
    EXPECT_EQ(box.min.x, -5000.0f);
    EXPECT_EQ(box.max.y, 5000.0f);
    EXPECT_EQ(box.min.z, 5.0f);
}

}  // namespace
