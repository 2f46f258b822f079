#include "GameTextures.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/TgaImage.h"

namespace contentgen {

namespace {

struct SColour {
    float r, g, b, a;
};

using PixelFunction = std::function<SColour(float x, float y)>;

uint8_t Byte(float value) { return uint8_t(std::lround(std::fmax(0.0f, std::fmin(1.0f, value)) * 255.0f)); }

// `image` laid out as width x height 32-bit BGRA from `pixel`(x, y) with x
// and y from 0 to 1; false when it cannot be laid out.
bool Paint(jrx::RawImageBase& image, int width, int height, const PixelFunction& pixel)
{
    if (image.Create(width, height, 1, 4, 4, false, GL_UNSIGNED_BYTE, 0, GL_BGRA, GL_RGBA8, false, false, false) != 0)
        return false;
    for (int y = 0; y < height; ++y) {
        uint8_t* out = image.data.get() + size_t(y) * image.pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            const SColour c = pixel((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
            out[0] = Byte(c.b), out[1] = Byte(c.g), out[2] = Byte(c.r), out[3] = Byte(c.a);
        }
    }
    return true;
}

// The file bytes of a painted image in its own format, read back once;
// empty when painting, encoding or reading back fails.
template <typename Image>
std::string Encode(int width, int height, const PixelFunction& pixel)
{
    Image image;
    std::vector<uint8_t> bytes;
    if (!Paint(image, width, height, pixel) || image.Encode(bytes) != 0) return {};
    Image check;
    int decoded = -1;
    if constexpr (std::is_same_v<Image, jrx::TgaImage>) {
        check.requirePowerOfTwo = false;
        decoded = check.Decode(bytes.data(), bytes.size(), false, 0, false);
    } else {
        decoded = check.Decode(bytes.data(), bytes.size(), false);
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

// A dusk sky over a dark ridge.
SColour LoadingPixel(float x, float y)
{
    const float ridge = 0.3f + 0.08f * std::sin(x * 9.0f) + 0.04f * std::sin(x * 23.0f);
    if (y < ridge) return {0.08f, 0.07f, 0.1f, 1.0f};
    return {0.9f - 0.6f * y, 0.45f - 0.2f * y, 0.3f + 0.4f * y, 1.0f};
}

}  // namespace

std::vector<SContentFile> MakeGameTextures()
{
    std::vector<SContentFile> files = {
        {kDebugTexture, Encode<jrx::DdsImage>(64, 64, DebugPixel)},
        {kGui3dTexture, Encode<jrx::DdsImage>(64, 64, MarkerPixel)},
        {kLoadingPicture, Encode<jrx::TgaImage>(640, 480, LoadingPixel)},
    };
    for (const SContentFile& file : files)
        if (file.bytes.empty()) return {};
    return files;
}

}  // namespace contentgen
