#include "jrxkit/core/render/textures/TexDesc.h"

#include <cmath>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"

namespace jrx {

namespace {

template <class T>
std::unique_ptr<T> Clone(const std::unique_ptr<T>& p)
{
    return p ? std::make_unique<T>(*p) : nullptr;
}

template <class T>
bool SameOptional(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b)
{
    return a ? (b && *a == *b) : !b;
}

// Mixing an integer key with floats: the key is taken as unsigned, the sum is
// formed in floating point and cut back to 32 bits. Values that cannot be
// represented leave the key unchanged.
uint32_t MixFloat(uint32_t key, double value)
{
    const double sum = double(key) + value;
    if (!std::isfinite(sum) || std::fabs(sum) >= 9.2e18) return key;
    return uint32_t(int64_t(sum));
}

double Weighted(const std::array<float, 4>& c)
{
    return double(c[0]) * 255.0 + double(c[1]) * 65280.0 + double(c[2]) * 16711680.0 + double(c[3]) * 4278190080.0;
}

}  // namespace

SCombinerSetup::SCombinerSetup()
    : combineRGB(GL_MODULATE),
      combineAlpha(GL_MODULATE),
      source0RGB(GL_TEXTURE),
      source1RGB(GL_PREVIOUS_ARB),
      source2RGB(GL_CONSTANT_ARB),
      source0Alpha(GL_TEXTURE),
      source1Alpha(GL_PREVIOUS_ARB),
      source2Alpha(GL_CONSTANT_ARB),
      operand0RGB(GL_SRC_COLOR),
      operand1RGB(GL_SRC_COLOR),
      operand2RGB(GL_SRC_ALPHA),
      operand0Alpha(GL_SRC_ALPHA),
      operand1Alpha(GL_SRC_ALPHA),
      operand2Alpha(GL_SRC_ALPHA),
      scaleRGB(1.0f),
      scaleAlpha(1.0f)
{}

STexDesc::STexDesc(const CTextureManager* textureManager) { Reset(textureManager); }

STexDesc::STexDesc(const STexDesc& other) : STexParams(other) { CopyFrom(other); }

STexDesc& STexDesc::operator=(const STexDesc& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

STexDesc::~STexDesc() = default;

void STexDesc::Reset(const CTextureManager* tm)
{
    fileName.clear();
    image.reset();
    combiner.reset();
    for (auto& p : planes) p.reset();
    texMatrix.reset();
    const STexParams defaults = tm ? tm->GetDefaultParams() : STexParams{};
    static_cast<STexParams&>(*this) = defaults;
    mipmaps = tm ? tm->GetDefaultMipmaps() : true;
    keepMode = tm ? tm->GetDefaultKeepMode() : kmImmutable;
    envColour = {0, 0, 0, 0};
    textureFormat = 0;
    envMode = 1;
    texGen = {0, 0, 0, 0};
    cubeMap = false;
    dontScale = false;
    renderTarget = false;
    pbufferWindow = nullptr;
    pbufferBuffer = 0;
}

void STexDesc::CopyFrom(const STexDesc& other)
{
    if (this == &other) return;
    static_cast<STexParams&>(*this) = other;
    fileName = other.fileName;
    image = other.image ? std::make_unique<RawImageBase>(*other.image) : nullptr;
    mipmaps = other.mipmaps;
    keepMode = other.keepMode;
    envColour = other.envColour;
    textureFormat = other.textureFormat;
    envMode = other.envMode;
    combiner = other.envMode == 5 ? Clone(other.combiner) : nullptr;
    texGen = other.texGen;
    for (size_t i = 0; i < planes.size(); ++i) planes[i] = Clone(other.planes[i]);
    cubeMap = other.cubeMap;
    texMatrix = Clone(other.texMatrix);
    dontScale = other.dontScale;
    renderTarget = other.renderTarget;
    pbufferWindow = other.renderTarget ? other.pbufferWindow : nullptr;
    pbufferBuffer = other.renderTarget ? other.pbufferBuffer : 0;
}

bool STexDesc::IsEqual(const STexDesc& o) const
{
    if (envMode == 5 && o.envMode == 5 && !SameOptional(combiner, o.combiner)) return false;
    if (fileName != o.fileName || !(static_cast<const STexParams&>(*this) == o)) return false;
    if (keepMode != o.keepMode || mipmaps != o.mipmaps || envMode != o.envMode || texGen != o.texGen) return false;
    for (size_t i = 0; i < planes.size(); ++i)
        if (!SameOptional(planes[i], o.planes[i])) return false;
    if (cubeMap != o.cubeMap || envColour != o.envColour || textureFormat != o.textureFormat ||
        dontScale != o.dontScale || !SameOptional(texMatrix, o.texMatrix) || renderTarget != o.renderTarget)
        return false;
    return !renderTarget || (pbufferWindow == o.pbufferWindow && pbufferBuffer == o.pbufferBuffer);
}

uint32_t STexDesc::ComputeHash() const
{
    // The last 20 characters of the name, blanks standing in for missing ones.
    const size_t length = fileName.size();
    int32_t n = length < 20 ? int32_t(20 - length) * 32 : 0;
    for (size_t i = length < 20 ? 0 : length - 20; i < length; ++i) n += static_cast<signed char>(fileName[i]);
    const uint32_t p = uint32_t(anisotropy) + 16u * uint32_t(magFilter) + 32u * uint32_t(minFilter) +
                       256u * uint32_t(wrapS) + 512u * uint32_t(wrapT) + 1024u * uint32_t(keepMode);
    uint32_t k = MixFloat(p * 2540u + uint32_t(n), Weighted(envColour));
    k += (uint32_t(textureFormat) + 5u * uint32_t(envMode) + 30u * uint32_t(mipmaps)) * 7802880u;
    if (combiner) {
        const SCombinerSetup& c = *combiner;
        const uint32_t rgb = uint32_t(c.combineRGB + c.source0RGB + c.source1RGB + c.source2RGB + c.operand0RGB +
                                      c.operand1RGB + c.operand2RGB);
        const uint32_t alpha = uint32_t(c.combineAlpha + c.source0Alpha + c.source1Alpha + c.source2Alpha +
                                        c.operand0Alpha + c.operand1Alpha + c.operand2Alpha);
        k = MixFloat(k + 32768u * rgb + alpha, double(c.scaleRGB) * 262144.0 + double(c.scaleAlpha) * 65536.0);
    }
    double g = 0.0;
    for (const auto& plane : planes)
        if (plane) g += Weighted(*plane);
    k = MixFloat(
        k +
            (uint32_t(texGen[0]) + 6u * uint32_t(texGen[1]) + 36u * uint32_t(texGen[2]) + 216u * uint32_t(texGen[3])) *
                468172800u +
            uint32_t(cubeMap) * 1161560064u,
        g);
    if (texMatrix) {
        const STexMatrix& m = *texMatrix;
        const double rotation = double(m[0]) + m[1] + m[2] + m[4] + m[5] + m[6] + m[8] + m[9] + m[10];
        const double rest = double(m[3]) + m[7] + m[11] + m[12] + m[13] + m[14] + m[15];
        k = MixFloat(k, 100.0 * rotation + rest);
    }
    if (renderTarget) k += 524288u;
    return k;
}

void STexDesc::DropImage() { image.reset(); }

}  // namespace jrx
