#pragma once
// Texture descriptions: everything about one texture unit of a material
// (image file, inline image or render target, filters and wraps, keep mode,
// environment mode and colour, combiner set-up, texture-coordinate
// generation and texture matrix), with their keyword format.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "jrxkit/core/render/textures/TextureKeepMode.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace jrx {

class CLoadStream;
class CSaveStream;
class RawImageBase;

// The combiner set-up of environment mode 5, with the OpenGL defaults.
struct SCombinerSetup {
    SCombinerSetup();
    bool operator==(const SCombinerSetup&) const = default;

    int32_t combineRGB, combineAlpha;
    int32_t source0RGB, source1RGB, source2RGB;
    int32_t source0Alpha, source1Alpha, source2Alpha;
    int32_t operand0RGB, operand1RGB, operand2RGB;
    int32_t operand0Alpha, operand1Alpha, operand2Alpha;
    float scaleRGB, scaleAlpha;
};

using SPlane = std::array<float, 4>;
using STexMatrix = std::array<float, 16>;

// The six texture parameters open the description (wrapS, wrapT and wrapR
// are the U, V and W wraps), so a description is passed to the texture
// manager as its parameter record.
struct STexDesc : public STexParams {
    // Takes the defaults of `textureManager` (built-in defaults when null).
    explicit STexDesc(const CTextureManager* textureManager = nullptr);
    // Deep copies (CopyFrom).
    STexDesc(const STexDesc& other);
    STexDesc& operator=(const STexDesc& other);
    ~STexDesc();

    // Back to the defaults of `textureManager` (built-in when null); owned
    // parts are deleted.
    void Reset(const CTextureManager* textureManager);
    // Deep copy; the combiner is copied only for environment mode 5.
    void CopyFrom(const STexDesc& other);
    // Whether a request with `other` may share what this one made. Inline
    // images take no part; file names compare exactly.
    bool IsEqual(const STexDesc& other) const;
    // A 32-bit key, summed into the material key.
    uint32_t ComputeHash() const;
    void DropImage();

    // Reads keywords up to "END_OF_TEXTURE"; 0, or -1 at the first keyword
    // that does not belong at its place or at the end of input.
    int Read(CLoadStream& stream, int maxAnisotropy);
    // Writes the description (slotNumber -1: no number line first).
    int Write(CSaveStream& stream, int slotNumber, int maxAnisotropy) const;

    int32_t keepMode = kmImmutable;  // ETextureKeepMode; an inline image keeps until its upload
    std::array<float, 4> envColour{};
    int32_t textureFormat = 0;  // 0 default, 1 RGB, 2 RGBA, 3 ALPHA, 4 LUMINANCE
    int32_t envMode = 1;        // 0 replace, 1 modulate, 2 decal, 3 blend, 4 add, 5 combine
    std::unique_ptr<SCombinerSetup> combiner;
    bool mipmaps = true;
    std::string fileName;
    std::unique_ptr<RawImageBase> image;
    // Coordinate generation of S, T, R and Q: 0 off, 1 object linear, 2 eye
    // linear, 3 sphere map, 4 reflection map, 5 normal map; planes for 1 and 2.
    std::array<int32_t, 4> texGen{};
    std::array<std::unique_ptr<SPlane>, 4> planes;
    bool cubeMap = false;
    std::unique_ptr<STexMatrix> texMatrix;
    bool dontScale = false;
    bool renderTarget = false;
    ITexturePixelBuffer* pbufferWindow = nullptr;  // not owned
    int32_t pbufferBuffer = 0;
};

}  // namespace jrx
