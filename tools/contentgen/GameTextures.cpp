#include "GameTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "TexturePaint.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/TgaImage.h"

namespace contentgen {

namespace {

// The file bytes of a painted image in its own format, read back once;
// empty when painting, encoding or reading back fails. The materials that
// name the DDS textures ask for mipmaps: those files carry the chain.
template <typename Image>
std::string Encode(int width, int height, const PixelFunction& pixel)
{
    constexpr bool kDds = std::is_same_v<Image, jrx::DdsImage>;
    Image image;
    std::vector<uint8_t> bytes;
    if (!Paint(image, width, height, pixel)) return {};
    if constexpr (kDds) {
        if (image.BuildMipmaps() != 0) return {};
    }
    if (image.Encode(bytes) != 0) return {};
    Image check;
    int decoded = -1;
    if constexpr (kDds) {
        decoded = check.Decode(bytes.data(), bytes.size(), true);
    } else {
        check.requirePowerOfTwo = false;
        decoded = check.Decode(bytes.data(), bytes.size(), false, 0, false);
    }
    if (decoded != 0 || check.width != width || check.height != height) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Magenta and grey squares with a white grid: plainly a debug view.
SColour DebugPixel(float x, float y)
{
    if (std::fmod(x * 8.0f, 1.0f) < 0.08f || std::fmod(y * 8.0f, 1.0f) < 0.08f) return {1, 1, 1, 1};
    const bool odd = (int(x * 8.0f) + int(y * 8.0f)) % 2 != 0;
    return odd ? SColour{1.0f, 0.0f, 1.0f, 1.0f} : SColour{0.4f, 0.4f, 0.4f, 1.0f};
}

// A white ring marker on transparency; the material tints it.
SColour MarkerPixel(float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    const float ring = 1.0f - std::fabs(d - 0.38f) / 0.08f;
    return {1.0f, 1.0f, 1.0f, std::fmax(0.0f, ring)};
}

// A view over the colony's land at three times of day: a sky with its sun
// or moon, hazy far hills, and on the dark near ridge a cupola with lit
// windows beside the excavation's drilling rig. The sky's colours, the
// sun's place and the ridge's waviness make each picture.
struct SLoadingSky {
    SColour horizon;
    SColour zenith;
    float waves;
    float sunX, sunY;   // the sun's (or moon's) centre, 0 to 1
    float domeX, rigX;  // where the cupola and the rig stand
};

constexpr SLoadingSky kLoadingSkies[] = {
    {{0.9f, 0.45f, 0.3f, 1.0f}, {0.3f, 0.25f, 0.7f, 1.0f}, 9.0f, 0.72f, 0.40f, 0.30f, 0.55f},   // dusk
    {{0.2f, 0.3f, 0.5f, 1.0f}, {0.02f, 0.03f, 0.12f, 1.0f}, 5.0f, 0.20f, 0.78f, 0.62f, 0.35f},  // night
    {{0.95f, 0.8f, 0.5f, 1.0f}, {0.4f, 0.6f, 0.9f, 1.0f}, 14.0f, 0.35f, 0.45f, 0.75f, 0.22f},   // dawn
};

constexpr float kLoadingAspect = 640.0f / 480.0f;
constexpr SColour kSilhouette = {0.08f, 0.07f, 0.1f, 1.0f};

SColour BlendLoadingColour(const SColour& a, const SColour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

float NearRidge(const SLoadingSky& sky, float x)
{
    return 0.3f + 0.06f * std::sin(x * sky.waves) + 0.03f * std::sin(x * 23.0f);
}

// The rig: two legs leaning together over its foot, braced across, and a
// crown; true where its steel covers (x, y).
bool RigCovers(const SLoadingSky& sky, float x, float y)
{
    const float foot = NearRidge(sky, sky.rigX) - 0.01f, top = foot + 0.30f, spread = 0.035f;
    if (y < foot || y > top + 0.02f) return false;
    const float rise = (y - foot) / (top - foot), half = spread * (1.0f - 0.8f * std::min(rise, 1.0f));
    const float dx = std::fabs(x - sky.rigX) * kLoadingAspect;
    if (y > top) return dx < 0.012f;
    if (std::fabs(dx - half) < 0.004f) return true;
    const float brace = std::fmod(rise * 6.0f, 1.0f);
    return dx < half && std::fabs(brace - dx / half) < 0.06f;
}

SColour LoadingPixel(const SLoadingSky& sky, float x, float y)
{
    const float ridge = NearRidge(sky, x);
    // The cupola: a half ellipse on the ridge with a band of lit windows.
    const float domeBase = NearRidge(sky, sky.domeX) - 0.01f;
    const float dx = (x - sky.domeX) * kLoadingAspect / 0.11f, dy = (y - domeBase) / 0.12f;
    if (dy >= 0.0f && dx * dx + dy * dy < 1.0f) {
        const bool window = dy > 0.25f && dy < 0.33f && std::fmod(std::fabs(dx) * 9.0f, 1.0f) < 0.45f;
        return window ? SColour{1.0f, 0.82f, 0.45f, 1.0f} : SColour{0.12f, 0.12f, 0.16f, 1.0f};
    }
    if (y < ridge || RigCovers(sky, x, y)) return kSilhouette;
    const auto mix = [y](float low, float high) { return low + (high - low) * y; };
    const SColour air = {mix(sky.horizon.r, sky.zenith.r), mix(sky.horizon.g, sky.zenith.g),
                         mix(sky.horizon.b, sky.zenith.b), 1.0f};
    const float far = 0.40f + 0.05f * std::sin(x * 5.0f + 1.0f) + 0.02f * std::sin(x * 13.0f + 2.0f);
    if (y < far) return BlendLoadingColour(air, kSilhouette, 0.45f + 0.3f * (far - y) / far);
    const float sun = std::hypot((x - sky.sunX) * kLoadingAspect, y - sky.sunY);
    if (sun < 0.05f) return BlendLoadingColour(sky.horizon, {1.0f, 0.97f, 0.85f, 1.0f}, 0.8f);
    return BlendLoadingColour(air, {1.0f, 0.9f, 0.7f, 1.0f}, 0.35f * std::exp(-sun * 6.0f));
}

// The geosphere window's panel pictures: a terrain under three flood levels
// (land giving way to water), and a station or slot icon (a coloured disc
// on a dark square, a lighter rim for the major stations).
constexpr const char* kTerrains[] = {"Plains", "Highlands", "Wastes"};
constexpr SColour kTerrainLand[] = {{0.45f, 0.6f, 0.3f, 1.0f}, {0.55f, 0.5f, 0.4f, 1.0f}, {0.7f, 0.6f, 0.4f, 1.0f}};
constexpr const char* kSlotIcons[] = {"Geosonde",       "Excavation",     "Terraform",     "Millitary",    "FuelLarge",
                                      "FuelSmall",      "MetalLarge",     "MetalSmall",    "NobleLarge",   "NobleSmall",
                                      "ChemicalsLarge", "ChemicalsSmall", "CrystalsLarge", "CrystalsSmall"};
constexpr const char* kStationIcons[] = {
    "Geosonde",           "Excavations",        "TerraformMinor",   "TerraformMajor",
    "MilitaryMinor",      "MilitaryMajor",      "MineFuelMinor",    "MineFuelMajor",
    "MineMetalMinor",     "MineMetalMajor",     "MineNobleMinor",   "MineNobleMajor",
    "MineChemicalsMinor", "MineChemicalsMajor", "MineCrystalMinor", "MineCrystalMajor"};

SColour TerrainPixel(const SColour& land, int flood, float x, float y)
{
    const float shore = 0.25f * float(flood + 1) + 0.05f * std::sin(x * 17.0f);
    if (y < shore) return {0.15f, 0.3f, 0.6f, 1.0f};
    return land;
}

SColour IconPixel(float hue, bool major, float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    if (d > 0.42f) return {0.1f, 0.12f, 0.16f, 1.0f};
    if (major && d > 0.34f) return {0.95f, 0.9f, 0.7f, 1.0f};
    return {0.5f + 0.5f * std::sin(hue), 0.5f + 0.5f * std::sin(hue + 2.1f), 0.5f + 0.5f * std::sin(hue + 4.2f), 1.0f};
}

void AddPanelPictures(std::vector<SContentFile>& files)
{
    for (size_t terrain = 0; terrain < std::size(kTerrains); ++terrain)
        for (int flood = 0; flood < 3; ++flood)
            files.push_back({TerrainPicturePath(kTerrains[terrain], flood),
                             Encode<jrx::TgaImage>(128, 64, [terrain, flood](float x, float y) {
                                 return TerrainPixel(kTerrainLand[terrain], flood, x, y);
                             })});
    const auto addIcons = [&files](const auto& names, const char* prefix) {
        for (size_t i = 0; i < std::size(names); ++i) {
            const std::string name = names[i];
            const bool major = name.find("Major") != std::string::npos || name.find("Large") != std::string::npos;
            files.push_back(
                {PanelIconPath(prefix, names[i]), Encode<jrx::TgaImage>(48, 48, [i, major](float x, float y) {
                     return IconPixel(float(i) * 0.7f, major, x, y);
                 })});
        }
    };
    addIcons(kSlotIcons, "Slot");
    addIcons(kStationIcons, "Station");
}

// The diplomacy window's background at terraforming stage `stage` (0 to
// 4): a planet's limb whose ground turns from rust to green and whose sky
// from pale to blue as the stages pass.
SColour DiplomacyPixel(int stage, float x, float y)
{
    const float t = float(stage) / 4.0f;
    const float d = std::hypot(x - 0.5f, y - 1.6f);
    if (d < 1.0f) return {0.45f - 0.3f * t, 0.25f + 0.25f * t, 0.15f + 0.05f * t, 1.0f};
    const float glow = std::fmax(0.0f, 1.0f - (d - 1.0f) * 3.0f);
    return {0.05f + 0.2f * glow * (1.0f - t), 0.05f + 0.15f * glow, 0.1f + 0.3f * glow * t + 0.1f * t, 1.0f};
}

void AddDiplomacyBackgrounds(std::vector<SContentFile>& files)
{
    for (int stage = 0; stage <= 4; ++stage) {
        const std::string path =
            stage == 0 ? "Interface/Textures/Diplomacy/Diplomacy_background.tga"
                       : "Interface/Textures/Diplomacy/Diplomacy_background_terraform" + std::to_string(stage) + ".tga";
        files.push_back(
            {path, Encode<jrx::TgaImage>(320, 240, [stage](float x, float y) { return DiplomacyPixel(stage, x, y); })});
    }
}

// The backdrop of the bars a display of another shape leaves beside the
// GUI: the dark slate of the game's panels with a faint diagonal weave and
// a slow swell of light, periodic so that it tiles.
SColour BackdropPixel(float x, float y)
{
    constexpr float kTurn = 6.2831853f;
    const float weave = 0.5f + 0.25f * std::sin(kTurn * 16.0f * (x + y)) + 0.25f * std::sin(kTurn * 16.0f * (x - y));
    const float swell = 0.5f + 0.5f * std::sin(kTurn * x) * std::sin(kTurn * y);
    const float light = 0.018f * weave + 0.014f * swell;
    return {0.075f + light, 0.086f + light, 0.11f + 1.3f * light, 1.0f};
}

}  // namespace

std::string EncodeTga(int width, int height, const PixelFunction& pixel)
{
    return Encode<jrx::TgaImage>(width, height, pixel);
}

std::string TerrainPicturePath(const char* terrain, int flood)
{
    return std::string("Interface/Textures/Globe/Terrain_") + terrain + "_" + std::to_string(flood) + ".tga";
}

std::string PanelIconPath(const char* kind, const char* name)
{
    return std::string("Interface/Textures/Globe/") + kind + "_" + name + ".tga";
}

std::string LoadingPicturePath(int number)
{
    char path[64];
    std::snprintf(path, sizeof path, "Interface/Textures/Loading/Loading_%02d.tga", number);
    return path;
}

std::vector<SContentFile> MakeGameTextures()
{
    std::vector<SContentFile> files = {
        {kDebugTexture, Encode<jrx::DdsImage>(64, 64, DebugPixel)},
        {kGui3dTexture, Encode<jrx::DdsImage>(64, 64, MarkerPixel)},
    };
    for (size_t index = 0; index < std::size(kLoadingSkies); ++index) {
        const SLoadingSky& sky = kLoadingSkies[index];
        files.push_back({LoadingPicturePath(int(index) + 1), Encode<jrx::TgaImage>(640, 480, [&sky](float x, float y) {
                             return LoadingPixel(sky, x, y);
                         })});
    }
    AddPanelPictures(files);
    AddDiplomacyBackgrounds(files);
    files.push_back({kBackdropTexture, Encode<jrx::TgaImage>(128, 128, BackdropPixel)});
    for (const SContentFile& file : files)
        if (file.bytes.empty()) return {};
    return files;
}

}  // namespace contentgen
