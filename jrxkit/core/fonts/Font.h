#pragma once
// Font: one typeface at one pixel size, turned into a single 8-bit alpha
// texture holding a bitmap of every character the font carries, and two
// vertex arrays (one quad of 8 floats per glyph) so that a string draws as a
// run of quads with one material bind.
//
// Life: created empty (10 x 10 pixels, antialiasing and forced auto-hinting
// on, kerning off), then Init, the settings, SetSize, AddCharRange,
// BuildTexture and ReleaseFace, in the order the font manager uses. After
// ReleaseFace the font is read-only: sizes, ranges, rebuilds and new kerning
// pairs have no effect; everything built stays usable.
//
// Units: whole pixels, y growing downwards. Character codes are UTF-16 code
// units; a code outside 0..65,535 yields 0 or nothing. Every character that
// was not loaded maps to glyph 0, the face's missing-glyph shape.
//
// A font whose texture would not fit the device (see BuildTexture) has no
// material and no vertex arrays: it still measures, and draws nothing. Main
// thread; building and drawing need the window's OpenGL context current.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_GlyphRec_;
struct FT_StreamRec_;
struct FT_SizeRec_;

namespace jrx {
class CMaterialManager;
class CTextureManager;
class CVertexArrayManager;
class CProgramManager;
}  // namespace jrx

// The window resources fonts are built into and drawn from. Any manager may
// be null: without a material manager no texture is registered (glyphs are
// still packed and measured), without a vertex-array manager no blocks are
// made. `maxTextureSize` is the largest texture side the device accepts.
// `glyphScaleX` / `glyphScaleY` are the window pixels per layout unit the
// text is drawn at: the texture holds each glyph rendered at that size and
// its quad is that bitmap's size in layout units, so a scaled GUI samples
// the texture one texel per pixel instead of dropping thin strokes.
struct SFontDevice {
    jrx::CMaterialManager* materials = nullptr;
    jrx::CTextureManager* textures = nullptr;
    jrx::CProgramManager* programs = nullptr;
    jrx::CVertexArrayManager* vertexArrays = nullptr;
    int maxTextureSize = 0;
    float glyphScaleX = 1.0f, glyphScaleY = 1.0f;
};

// A glyph's rendered bitmap: its pixels and its offset from the pen on the
// base line, in pixels of the size it was rendered at.
struct GlyphBitmap {
    FT_GlyphRec_* object = nullptr;  // owned FreeType bitmap glyph
    int32_t left = 0, top = 0;
    int32_t rows = 0, width = 0, pitch = 0;
    uint8_t pixelMode = 0;            // 1 monochrome, 2 8-bit grey
    const uint8_t* buffer = nullptr;  // the bitmap glyph's pixels
};

// One loaded glyph. The bitmap fields are the glyph at the font's size (its
// metrics, text rendered into images); `drawn` is the bitmap the texture
// holds, rendered at the device's glyph scale (empty at scale 1, where the
// texture holds the bitmap above). The placement is the drawn bitmap's
// rectangle in the texture (all 0 until placed, and for a glyph that found
// no room); the quad is where it is drawn from the pen on the base line, in
// layout units.
struct Glyph {
    Glyph() = default;
    ~Glyph();
    Glyph(const Glyph&) = delete;
    Glyph& operator=(const Glyph&) = delete;

    int32_t index = 0;
    uint32_t faceGlyphIndex = 0;
    int32_t boxWidth = 0, boxHeight = 0;
    int32_t advanceX = 0, advanceY = 0;   // 26.6 units
    FT_GlyphRec_* bitmapGlyph = nullptr;  // owned FreeType bitmap glyph
    int32_t bitmapLeft = 0, bitmapTop = 0;
    int32_t rows = 0, width = 0, pitch = 0;
    uint8_t pixelMode = 0;            // 1 monochrome, 2 8-bit grey
    const uint8_t* buffer = nullptr;  // the bitmap glyph's pixels
    GlyphBitmap drawn;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    float quadLeft = 0, quadTop = 0, quadWidth = 0, quadHeight = 0;

    // The bitmap at the font's size, and the one the texture holds.
    GlyphBitmap Nominal() const { return {nullptr, bitmapLeft, bitmapTop, rows, width, pitch, pixelMode, buffer}; }
    GlyphBitmap Drawn() const { return drawn.object ? drawn : Nominal(); }
};

struct KerningPair {
    uint16_t left = 0;
    uint16_t right = 0;
    int8_t kerning = 0;
};

// The smallest power of two that is at least 2 and not below `value`, or
// half of it when `roundUp` is false.
unsigned PowerOfTwoSize(unsigned value, bool roundUp);

// The first texture size for glyphs estimated to cover `area` pixels: with
// s = floor(sqrt(area)), the width is the power of two not below s (at least
// 2) and the height half the next power of two above s when that covers the
// area, else all of it.
void FontTextureSize(unsigned area, unsigned& width, unsigned& height);

class Font {
public:
    // `device` is borrowed for the font's life (may be null: no texture).
    explicit Font(const SFontDevice* device);
    // Releases the material, the face, the stream, both vertex blocks and
    // every glyph.
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads `fileName` whole through the global file system and opens it as a
    // FreeType face (a stream over those bytes) with
    // its Unicode map and sets the size to 10 pixels. False when the file
    // cannot be opened (after the report "\"%s\": can't open font file") or
    // FreeType refuses it.
    bool Init(FT_LibraryRec_* library, const char* fileName);
    // Face size `width` x `height` pixels (width 0: the height). With
    // `faceOnly` only the face changes; otherwise the stored size follows and
    // every loaded glyph is loaded again. False without a face or when
    // FreeType refuses the size.
    bool SetSize(int height, int width, bool faceOnly);
    void SetAntialiasing(bool on, bool rebuild);
    void SetForceAutohint(bool on, bool rebuild);
    // Off empties the kerning pairs.
    void SetKerningEnabled(bool on);
    // Appends {left, right, the face's kerning now}; nothing while kerning
    // is off or without a face. Lookups need the pairs in ascending order.
    void AddKerningPair(uint16_t left, uint16_t right);
    // which 0 bold, 1 italic.
    void SetVariantName(int which, const char* name);
    void ReserveGlyphs(int count);
    // Loads codes first..last (inclusive): with `reloadLoaded` false only
    // codes not yet loaded, else only loaded ones. Nothing without a face,
    // for a bound above 65,535 or last < first.
    void AddCharRange(int first, int last, bool reloadLoaded);
    // Packs every glyph into a new texture named "font_texture_<number>" and
    // builds the vertex arrays. The size comes from the area estimate; when a
    // glyph does not fit, the texture grows (powers of two) and the glyphs
    // are packed again, up to the device's maximum; beyond it the glyphs
    // left over get an empty quad. False when even the estimate exceeds the
    // maximum: the font then keeps no texture.
    bool BuildTexture(int textureNumber);
    void ReleaseFace();

    // Queries by character code (0 or nothing above 65,535).
    int GetGlyphIndex(int code) const;
    // Bitmap left bearing plus advance, in pixels.
    int GetPenStep(int code) const;
    // The advance alone, in pixels.
    int GetAdvance(int code) const;
    int GetPlacementWidth(int code) const;
    int GetPlacementHeight(int code) const;
    int GetBitmapTop(int code) const;
    int GetBitmapLeft(int code) const;
    // Corners (uLeft, vTop), (uLeft, vBottom), (uRight, vBottom), (uRight,
    // vTop); all 0 for a code above 65,535.
    void GetTexCoords(int code, float coords[8]) const;
    // With `fromFace` the face's kerning now (0 without a face); otherwise
    // the stored pair's value, 0 while kerning is off or for no such pair.
    int GetKerning(int left, int right, bool fromFace) const;

    int GetLineHeight() const { return lineHeight; }
    int GetAscender() const { return ascender; }
    int GetCharHeight() const { return charHeight; }
    int GetCharWidth() const { return charWidth; }
    int GetMaterialId() const { return materialId; }
    int GetVertexBlock() const { return vertexBlock; }
    int GetTexCoordBlock() const { return texCoordBlock; }
    const float* GetVertexData() const { return vertexData.empty() ? nullptr : vertexData.data(); }
    const float* GetTexCoordData() const { return texCoordData.empty() ? nullptr : texCoordData.data(); }
    bool HasVariant(int which) const { return which >= 0 && which < 2 && !variantNames[which].empty(); }
    const char* GetVariantName(int which) const;
    bool IsKerningEnabled() const { return kerningEnabled != 0; }
    bool HasFace() const { return face != nullptr; }
    // Whether the font has vertex data to draw from.
    bool HasTexture() const { return !vertexData.empty(); }

    // Draw with the font's arrays bound and the model-view matrix at the pen
    // on the base line; the total pen advance in pixels. An 8-bit byte maps
    // to the code unit of its unsigned value, kerned like any other code.
    int DrawText(const char* text) const;
    int DrawTextW(const char16_t* text) const;
    // A code's advance and pen step (bitmap left bearing plus advance), in
    // pixels; both 0 for a code above 65,535.
    struct SSteps {
        int32_t advance = 0;
        int32_t pen = 0;
    };
    // Codes below this answer from a table the font keeps in step with its
    // glyphs, the rest from their glyph: layout asks once per character, and
    // most text is Latin-1.
    static constexpr int kStepTableCodes = 256;
    SSteps GetSteps(int code) const
    {
        return code >= 0 && code < kStepTableCodes ? stepTable[size_t(code)] : StepsOf(code);
    }
    // Width of characters first..end-1 (end < first: to the end; first below
    // 0 counts as 0): advances plus kerning between them; 0 for null text.
    int GetTextWidthRange(const char16_t* text, int first, int end) const;
    // The tallest glyph box of the text; `width` gets the pen steps plus
    // kerning and `maxTop` the largest bitmap top.
    int MeasureText(const char16_t* text, int& width, int& maxTop) const;
    // Rasterises `text` into the 8-bit image of texture `textureId` of the
    // device's texture manager (alignment 0 left with `margin`, 1 centred in
    // `boxWidth`, 2 right with `margin`). The measured width plus 1; 0 when
    // the texture has no 8-bit image.
    int RenderTextToImage(const char16_t* text, int textureId, int alignment, int margin, int boxWidth) const;

    // For tests and tools.
    int GetGlyphCount() const { return int(glyphs.size()); }
    const Glyph& GetGlyph(int index) const { return *glyphs[size_t(index)]; }
    unsigned GetTextureAreaEstimate() const { return areaEstimate; }
    unsigned GetTextureWidth() const { return textureWidth; }
    unsigned GetTextureHeight() const { return textureHeight; }
    const std::vector<KerningPair>& GetKerningPairs() const { return kerningPairs; }

    // Codes 0..65,535 have glyphs.
    static constexpr int kCodeCount = 65536;

    // The glyph drawn for `code`: glyph 0 for a code not loaded or out of
    // range, an empty glyph while the font has none. Inline because layout
    // and text meshes ask once per character.
    const Glyph& GlyphOf(int code) const
    {
        if (glyphs.empty()) return NoGlyph();
        const size_t index = code >= 0 && code < kCodeCount && charMap ? charMap[code] : 0;
        return index < glyphs.size() ? *glyphs[index] : *glyphs[0];
    }

private:
    struct SStream;

    static const Glyph& NoGlyph();
    SSteps StepsOf(int code) const;
    // Fills the step table anew: after every change of the loaded glyphs.
    void UpdateStepTable();
    bool LoadGlyph(int code);
    // Renders the glyph loaded in the face's slot into `out`.
    bool RenderSlot(GlyphBitmap& out);
    // Whether the texture holds glyphs rendered at another size than the
    // font's.
    bool IsScaled() const { return drawnSize != nullptr; }
    void Rebuild();
    void RecomputeKerning();
    int FaceKerning(int left, int right) const;
    void UpdateAreaEstimate(unsigned count);
    // Places every glyph in a width x height texture (into `pixels` when
    // given); how many found no room.
    int PackGlyphs(unsigned width, unsigned height, uint8_t* pixels);
    void RegisterMaterial(int textureNumber, std::unique_ptr<uint8_t[]> pixels);
    void BuildVertexArrays();
    void FreeBlocks();
    void DrawQuads(const std::vector<float>& positions, const std::vector<float>& coords) const;
    int DrawCodes(const char16_t* wide, const char* narrow) const;
    // Copies glyph `g` to (x, y) of an 8-bit image of `pitch` bytes a row
    // (only the check when `pixels` is null). False, nothing copied, when it
    // would reach the image's right or bottom edge.
    static bool CopyGlyph(const GlyphBitmap& g, uint8_t* pixels, int pitch, int imageWidth, int imageHeight, int x,
                          int y, bool orMode);

    const SFontDevice* device;
    FT_LibraryRec_* library = nullptr;
    std::unique_ptr<SStream> stream;
    FT_FaceRec_* face = nullptr;
    // The face's size at the font's size, and at the drawn size (null at
    // glyph scale 1); both belong to the face.
    FT_SizeRec_* nominalSize = nullptr;
    FT_SizeRec_* drawnSize = nullptr;
    std::unique_ptr<uint16_t[]> charMap;
    int32_t materialId = -1;
    unsigned areaEstimate = 0;
    unsigned textureWidth = 0, textureHeight = 0;
    int32_t charHeight = 10, charWidth = 10;
    int32_t lineHeight = 0, ascender = 0;
    unsigned maxGlyphHeight = 0, maxGlyphWidth = 0;
    std::vector<float> vertexData;
    int32_t vertexBlock = -1;
    std::vector<float> texCoordData;
    int32_t texCoordBlock = -1;
    std::vector<std::unique_ptr<Glyph>> glyphs;
    std::array<SSteps, kStepTableCodes> stepTable{};
    std::vector<KerningPair> kerningPairs;
    std::string variantNames[2];
    uint8_t kerningEnabled = 0;
    uint8_t antialiasing = 1;
    uint8_t forceAutohint = 1;
};
