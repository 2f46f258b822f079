#include "GlobeContent.h"

#include <cmath>
#include <string>

#include "SurfacePaint.h"
#include "TexturePaint.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/math/Angles.h"
#include "tools/contentgen/TexturePaint.h"

namespace contentgen {
namespace {

constexpr float kCameraDistance = 400.0f;

// A texture the globe's materials read with mipmaps must carry the whole
// chain down to 1 x 1: the loader refuses a file that stops short of it.
// The bytes are decoded again as the loader will read them.
std::string EncodeDds(int width, int height, const PixelFunction& pixel, bool mipmaps = false)
{
    jrx::DdsImage image;
    std::vector<uint8_t> bytes;
    if (!Paint(image, width, height, pixel)) return {};
    if (mipmaps) {
        if (image.BuildMipmaps() != 0) return {};
        image.mipmapped = true;
    }
    if (image.Encode(bytes) != 0) return {};
    jrx::DdsImage check;
    if (check.Decode(bytes.data(), bytes.size(), mipmaps) != 0 || check.width != width || check.height != height)
        return {};
    return std::string(bytes.begin(), bytes.end());
}

// Continents of the planet: a field over longitude (x) and latitude (y),
// broad swells with a coastline broken by fractal noise that wraps round
// the globe, the same for every colour set, so that the sets differ only
// in their colours. Positive is land; the higher, the more mountainous.
float Land(float x, float y)
{
    const float lon = x * 2.0f * jrx::kPi, lat = (y - 0.5f) * jrx::kPi;
    const float swell = std::sin(3.0f * lon) * std::cos(2.0f * lat) +
                        0.6f * std::sin(5.0f * lon + 1.3f) * std::sin(3.0f * lat) + 0.3f * std::cos(7.0f * lon - 0.4f);
    return swell + 1.4f * (TileFractal(x, y, 8, 23) - 0.5f);
}

SColour Blend(const SColour& a, const SColour& b, float t)
{
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Before terraforming: rust deserts, dark dry basins and pale salt flats;
// after it: seas deepening from their shallows, green lowlands, brown
// highlands and grey peaks. Ice caps on both, their edge broken by the noise.
SColour ColourSet(float x, float y, bool terraformed, bool second)
{
    const float land = Land(x, y);
    const float polar = std::fabs(y - 0.5f) * 2.0f + 0.12f * (TileFractal(x, y, 16, 5) - 0.5f);
    const float grain = 0.9f + 0.2f * TileFractal(x, y, 32, 9);
    const float shade = (second ? 0.82f : 1.0f) * grain;
    SColour c;
    if (!terraformed) {
        const SColour basin{0.40f, 0.22f, 0.14f, 1}, desert{0.78f, 0.45f, 0.24f, 1}, ridge{0.55f, 0.36f, 0.26f, 1};
        c = land < 0.0f ? Blend(basin, SColour{0.62f, 0.55f, 0.48f, 1}, -land - 0.9f)
                        : Blend(desert, ridge, (land - 0.6f) * 2.0f);
    } else {
        const SColour deep{0.05f, 0.14f, 0.42f, 1}, shallow{0.12f, 0.38f, 0.58f, 1}, green{0.26f, 0.50f, 0.22f, 1},
            highland{0.50f, 0.42f, 0.26f, 1}, peak{0.62f, 0.62f, 0.64f, 1};
        if (land < 0.0f)
            c = Blend(shallow, deep, -land * 2.0f);
        else if (land < 0.6f)
            c = Blend(green, highland, land / 0.6f);
        else
            c = Blend(highland, peak, (land - 0.6f) * 2.5f);
    }
    c = {c.r * shade, c.g * shade, c.b * shade, 1.0f};
    return Blend(c, SColour{0.92f, 0.94f, 0.97f, 1}, (polar - 0.82f) * 12.0f);
}

SColour Height(float x, float y)
{
    const float h = std::fmin(std::fmax(0.5f + 0.3f * Land(x, y), 0.0f), 1.0f);
    return {h, h, h, 1.0f};
}

// Dark to warm along u.
SColour GlobeGradient(float x, float) { return {x, 0.8f * x, 0.6f * x, 1.0f}; }

SColour Detail(float x, float y)
{
    const float d = 0.5f + 0.25f * std::sin(x * 97.0f) * std::sin(y * 89.0f) + 0.2f * std::sin((x + y) * 211.0f);
    return {d, d, d, 1.0f};
}

// Fibres along the ribbon (u runs along it): bright threads fading to the edges.
SColour Fibres(float x, float y)
{
    const float thread = 0.6f + 0.4f * std::fabs(std::sin(y * 9.0f * jrx::kPi + std::sin(x * 2.0f * jrx::kPi)));
    return {thread, thread, thread, 1.0f - std::fabs(y - 0.5f)};
}

std::string GlobeCameraFile()
{
    jrx::SceneCamera camera;
    camera.LookAt(0.0f, -kCameraDistance, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    jrx::CMemSaveStream out(false);
    camera.Save(out);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

}  // namespace

std::vector<SContentFile> MakeGlobeContent()
{
    const char* const folder = "Game/Textures/Geosphere/";
    std::vector<SContentFile> files;
    const struct {
        const char* name;
        bool terraformed, second;
    } sets[] = {{"VeskarA1.dds", false, false},
                {"VeskarA2.dds", false, true},
                {"VeskarB1.dds", true, false},
                {"VeskarB2.dds", true, true}};
    for (const auto& set : sets)
        files.push_back({std::string(folder) + set.name, EncodeDds(512, 256, [&set](float x, float y) {
                             return ColourSet(x, y, set.terraformed, set.second);
                         })});
    files.push_back({std::string(folder) + "VeskarNormal.dds", EncodeDds(128, 64, FlatNormal, true)});
    files.push_back({std::string(folder) + "VeskarHeight.dds", EncodeDds(128, 64, Height)});
    files.push_back({std::string(folder) + "VeskarGrad.dds", EncodeDds(128, 64, GlobeGradient, true)});
    files.push_back({std::string(folder) + "VeskarDetail.dds", EncodeDds(128, 128, Detail, true)});
    files.push_back({"Game/Textures/Effects/Fibres.dds", EncodeDds(128, 64, Fibres, true)});
    for (const SContentFile& file : files)
        if (file.bytes.empty()) return {};
    files.push_back({kGlobeCameraFile, GlobeCameraFile()});
    return files;
}

}  // namespace contentgen
