/*
 * Loads glyphs from a face with FreeType, packs their bitmaps into one alpha texture and draws
 * strings as textured quads. Init opens the face and sets a first size; AddCharRange loads glyphs
 * and marks their codes in charMap, which Rebuild reads to load the same codes again after a
 * change of size or rendering. BuildTexture packs the glyphs, registers the material and builds
 * the quads, and has to run again after the glyphs change, since placements and quads are made
 * there. Drawing and measuring walk the text with the metrics of the font's own size.
 */
#include "jrxkit/core/fonts/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kCodeCount = Font::kCodeCount;
// Glyph indices are stored in 16 bits, so no more glyphs than that load.
constexpr size_t kMaxGlyphs = 65535;
constexpr int kGlyphGap = 2;

// FreeType measures in 1/64 pixel. The shift rounds down, also below zero: 100 gives 1 and -32
// gives -1.
int Pixels(long fixed26_6) { return int(fixed26_6 >> 6); }

bool ValidCode(int code) { return code >= 0 && code < kCodeCount; }

size_t Length16(const char16_t* text)
{
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

}  // namespace

// The FreeType stream over one file of the global file system. FreeType reads
// the tables of a face at scattered offsets, and a seek in a compressed
// archive file inflates again from its start, so the file is read whole
// once and the callbacks serve its bytes; the handle closes right after.
struct Font::SStream {
    // FreeType keeps a pointer to this record while the face is open, so the SStream must stay in
    // place until ReleaseFace has closed the face.
    FT_StreamRec record{};
    std::vector<uint8_t> bytes;

    // False when the file cannot be read whole.
    bool Load(tvk::CVirtualFileSystem& files, int handle)
    {
        const int size = files.GetLength(handle);
        if (size > 0) {
            bytes.resize(size_t(size));
            int done = 0;
            // A read may deliver less than asked, so the loop goes on until the file is complete
            // or a read brings nothing. A partial file is dropped whole.
            while (done < size) {
                const int read = files.Read(handle, bytes.data() + done, size - done);
                if (read <= 0) break;
                done += read;
            }
            if (done != size) bytes.clear();
        }
        files.Close(handle);
        return !bytes.empty();
    }
    // A seek-only call (count 0) answers 0 for success, anything else for
    // failure; a read answers the bytes delivered.
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        const auto* self = static_cast<const SStream*>(stream->descriptor.pointer);
        if (offset > self->bytes.size()) return count ? 0 : 1;
        // A read past the end is cut to what is left: 10 bytes at offset 95 of 100 deliver 5.
        const unsigned long delivered = std::min(count, static_cast<unsigned long>(self->bytes.size() - offset));
        if (delivered) std::memcpy(buffer, self->bytes.data() + offset, delivered);
        return delivered;
    }
    static void Close(FT_Stream) {}
};

// The bitmap buffers lie inside these FreeType objects, so they are usable only while the Glyph
// lives. The library has to outlive it, because FT_Done_Glyph frees through the library's memory.
Glyph::~Glyph()
{
    if (bitmapGlyph) FT_Done_Glyph(bitmapGlyph);
    if (drawn.object) FT_Done_Glyph(drawn.object);
}

// Doubles from 2 until `value` is reached: 100 gives 128, or 64 with roundUp off. The stop at
// 0x80000000 keeps the shift from reaching 0, after which the loop would never end.
unsigned PowerOfTwoSize(unsigned value, bool roundUp)
{
    unsigned size = 2;
    while (size < value && size < 0x80000000u) size <<= 1;
    return roundUp ? size : size / 2;
}

// Picks powers of two whose product holds `area`. An area of 300 has root 17 and width 32, and 32
// * 16 = 512 is enough, so the height is 16. An area of 1050 has root 32.4, cut to 32; the s + 1
// makes c 64, and as 32 * 32 = 1024 is too small, the height is 64.
void FontTextureSize(unsigned area, unsigned& width, unsigned& height)
{
    const unsigned s = unsigned(std::sqrt(double(area)));
    width = PowerOfTwoSize(s, true);
    const unsigned c = s < 2 ? 2 : PowerOfTwoSize(s + 1, true);
    height = uint64_t(width) * (c / 2) >= area ? c / 2 : c;
}

Font::Font(const SFontDevice* device) : device(device) {}

Font::~Font()
{
    if (materialId > 0 && device && device->materials) device->materials->ReleaseMaterial(materialId, true);
    ReleaseFace();
    FreeBlocks();
}

// Reads the file, opens its first face and selects the Unicode map, by which codes are looked up
// later; a face without one is refused. The font ends at size 10 with no codes loaded, so the
// caller adds ranges next.
bool Font::Init(FT_LibraryRec_* ftLibrary, const char* fileName)
{
    library = ftLibrary;
    charMap = std::make_unique<uint16_t[]>(kCodeCount);
    stream = std::make_unique<SStream>();
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    const int handle = files && fileName ? files->Open(fileName, tvk::fmRead) : -1;
    if (handle == -1) {
        TVK_REPORT("\"%s\": can't open font file", fileName ? fileName : "");
        return false;
    }
    if (!stream->Load(*files, handle) || !library) return false;
    FT_StreamRec& record = stream->record;
    record.descriptor.pointer = stream.get();
    record.size = static_cast<unsigned long>(stream->bytes.size());
    record.pos = 0;
    record.read = &SStream::Read;
    record.close = &SStream::Close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &record;
    if (FT_Open_Face(library, &args, 0, &face) != 0) {
        face = nullptr;
        return false;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        ReleaseFace();
        return false;
    }
    // The face's own size object stays the active one except while the drawn size is set or used;
    // code that reads face->size relies on that.
    nominalSize = face->size;
    return SetSize(10, 0, false);
}

// Width 0 means as wide as high. With faceOnly the face is resized but the glyphs and stored sizes
// stay; otherwise the loaded codes are rendered again.
bool Font::SetSize(int height, int width, bool faceOnly)
{
    if (!face || height < 1 || width < 0) return false;
    const int w = width ? width : height;
    // FreeType takes sizes in 1/64 point, and a resolution of 0 means 72 dpi, where a point is a
    // pixel: 10 becomes 640.
    if (FT_Set_Char_Size(face, FT_F26Dot6(w) * 64, FT_F26Dot6(height) * 64, 0, 0) != 0) return false;
    // The drawn size in whole pixels, so that the hinting puts the strokes
    // on the pixels they are drawn on.
    const float scaleX = device ? device->glyphScaleX : 1.0f, scaleY = device ? device->glyphScaleY : 1.0f;
    const bool scaled = scaleX > 0.0f && scaleY > 0.0f && (scaleX != 1.0f || scaleY != 1.0f);
    if (scaled) {
        if (!drawnSize && FT_New_Size(face, &drawnSize) != 0) drawnSize = nullptr;
        // At least one pixel, since FreeType reads a size of 0 as "same as the other side". Width
        // 10 at scale 1.25 gives 12.5, rounded to 13.
        const long drawnWidth = std::max(1L, std::lround(float(w) * scaleX));
        const long drawnHeight = std::max(1L, std::lround(float(height) * scaleY));
        if (drawnSize &&
            (FT_Activate_Size(drawnSize) != 0 ||
             FT_Set_Char_Size(face, FT_F26Dot6(drawnWidth) * 64, FT_F26Dot6(drawnHeight) * 64, 0, 0) != 0)) {
            FT_Done_Size(drawnSize);
            drawnSize = nullptr;
        }
        // The nominal size must be active again before Rebuild loads glyphs and the line metrics
        // below are read.
        FT_Activate_Size(nominalSize);
    }
    if (faceOnly) return true;
    charHeight = height;
    charWidth = w;
    maxGlyphHeight = maxGlyphWidth = 0;
    Rebuild();
    lineHeight = Pixels(face->size->metrics.height);
    ascender = Pixels(face->size->metrics.ascender);
    return true;
}

// With `rebuild` off the setting waits for the next Rebuild, so several settings can change for
// one reload.
void Font::SetAntialiasing(bool on, bool rebuild)
{
    antialiasing = on ? 1 : 0;
    if (rebuild) Rebuild();
}

void Font::SetForceAutohint(bool on, bool rebuild)
{
    forceAutohint = on ? 1 : 0;
    if (rebuild) Rebuild();
}

// Turning kerning off forgets the pairs; turning it on again does not bring them back.
void Font::SetKerningEnabled(bool on)
{
    kerningEnabled = on ? 1 : 0;
    if (!on) kerningPairs.clear();
}

// Pairs must arrive in ascending order of left, then right, because GetKerning searches the list
// by halving and nothing here sorts it. While kerning is off or no face is open the call is
// ignored.
void Font::AddKerningPair(uint16_t left, uint16_t right)
{
    if (!kerningEnabled || !face) return;
    kerningPairs.push_back({left, right, int8_t(FaceKerning(left, right))});
}

void Font::SetVariantName(int which, const char* name)
{
    if (which >= 0 && which < 2) variantNames[which] = name ? name : "";
}

const char* Font::GetVariantName(int which) const { return which >= 0 && which < 2 ? variantNames[which].c_str() : ""; }

void Font::ReserveGlyphs(int count)
{
    // One more than `count` for the missing glyph at index 0.
    if (count > 0) glyphs.reserve(std::min(size_t(count) + 1, kMaxGlyphs + 1));
}

// Turns the outline in the face's glyph slot into a bitmap of its own that outlives the next
// FT_Load_Glyph. `out` may hold an object even when the answer is false, so the caller has to pass
// it to an owner in both cases.
bool Font::RenderSlot(GlyphBitmap& out)
{
    FT_Glyph object = nullptr;
    if (FT_Get_Glyph(face->glyph, &object) != 0) return false;
    const FT_Render_Mode mode = antialiasing ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    // The last argument makes FreeType destroy the outline when it puts the bitmap in its place.
    // On failure the outline is still there, hence the FT_Done_Glyph.
    if (FT_Glyph_To_Bitmap(&object, mode, nullptr, 1) != 0) {
        FT_Done_Glyph(object);
        return false;
    }
    out.object = object;  // owned by the glyph from here on
    const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(object);
    const FT_Bitmap& b = bitmap->bitmap;
    // Only top-down grey or monochrome rows that hold their pixels are copied
    // into the texture; anything else (colour bitmaps of some faces) is
    // refused rather than read past its rows.
    const unsigned rowBytes = b.pixel_mode == FT_PIXEL_MODE_MONO ? (b.width + 7) / 8 : b.width;
    // A monochrome row packs eight pixels into a byte, so 10 pixels need 2 bytes. An empty glyph,
    // such as a space, passes without a buffer.
    const bool usable = (b.pixel_mode == FT_PIXEL_MODE_MONO || b.pixel_mode == FT_PIXEL_MODE_GRAY) && b.pitch >= 0 &&
                        unsigned(b.pitch) >= rowBytes && (b.rows == 0 || b.width == 0 || b.buffer);
    if (!usable) return false;
    out.left = bitmap->left;
    out.top = bitmap->top;
    out.rows = int32_t(b.rows);
    out.width = int32_t(b.width);
    out.pitch = b.pitch;
    out.pixelMode = uint8_t(b.pixel_mode == FT_PIXEL_MODE_MONO ? 1 : 2);
    out.buffer = b.buffer;
    return true;
}

// Appends one glyph: metrics and nominal bitmap, then a second bitmap at the drawn size when the
// font is scaled. A code below 0 loads the face's glyph 0, the missing glyph, while a code the
// face lacks fails so that its charMap entry can stay 0. The nominal size must be active on entry.
// A failure leaves the list and the maxima as they were.
bool Font::LoadGlyph(int code)
{
    // The last index allowed is 65535; with 65536 glyphs held, the next would no longer fit the 16
    // bits of charMap.
    if (!face || glyphs.size() > kMaxGlyphs) return false;
    const FT_UInt faceIndex = code < 0 ? 0 : FT_Get_Char_Index(face, FT_ULong(code));
    if (code >= 0 && faceIndex == 0) return false;
    const FT_Int32 flags = forceAutohint ? FT_LOAD_FORCE_AUTOHINT : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(face, faceIndex, flags) != 0) return false;
    auto glyph = std::make_unique<Glyph>();
    glyph->faceGlyphIndex = faceIndex;
    glyph->advanceX = int32_t(face->glyph->advance.x);
    glyph->advanceY = int32_t(face->glyph->advance.y);
    FT_Glyph outline = nullptr;
    if (FT_Get_Glyph(face->glyph, &outline) != 0) return false;
    FT_BBox box;
    FT_Glyph_Get_CBox(outline, FT_GLYPH_BBOX_PIXELS, &box);
    FT_Done_Glyph(outline);
    glyph->boxWidth = int32_t(std::max(FT_Pos(0), box.xMax - box.xMin));
    glyph->boxHeight = int32_t(std::max(FT_Pos(0), box.yMax - box.yMin));
    GlyphBitmap nominal;
    const bool rendered = RenderSlot(nominal);
    // Handed over before the check so that the Glyph destructor frees the object on the failure
    // path too.
    glyph->bitmapGlyph = nominal.object;
    if (!rendered) return false;
    glyph->bitmapLeft = nominal.left;
    glyph->bitmapTop = nominal.top;
    glyph->rows = nominal.rows;
    glyph->width = nominal.width;
    glyph->pitch = nominal.pitch;
    glyph->pixelMode = nominal.pixelMode;
    glyph->buffer = nominal.buffer;
    if (IsScaled()) {
        // The same glyph at the drawn size; the face goes back to the
        // font's size for the metrics of the next.
        const bool loaded = FT_Activate_Size(drawnSize) == 0 && FT_Load_Glyph(face, faceIndex, flags) == 0;
        const bool drawn = loaded && RenderSlot(glyph->drawn);
        FT_Activate_Size(nominalSize);
        if (!drawn) return false;
    }
    // Taken before the push, so the index equals the glyph's position in the list and finds its
    // eight floats in vertexData.
    glyph->index = int32_t(glyphs.size());
    maxGlyphWidth = std::max(maxGlyphWidth, unsigned(glyph->boxWidth));
    maxGlyphHeight = std::max(maxGlyphHeight, unsigned(glyph->boxHeight));
    glyphs.push_back(std::move(glyph));
    return true;
}

// Estimates the texture area as if each glyph had the largest box plus 2 pixels each way, with a
// fifth on top. Maxima of 10 by 14 and 100 glyphs give 12 * 16 * 100 * 6 / 5 = 23040, which
// FontTextureSize turns into 256 by 128. The product is formed in 64 bits and cut to UINT_MAX.
void Font::UpdateAreaEstimate(unsigned count)
{
    const uint64_t area = uint64_t(maxGlyphWidth + 2) * uint64_t(maxGlyphHeight + 2) * uint64_t(count) * 6 / 5;
    areaEstimate = unsigned(std::min(area, uint64_t(UINT_MAX)));
}

// The missing glyph loads first to take index 0, which lets 0 in charMap mean "not loaded". The
// nonzero entries are the record of which codes to load again, and they are overwritten with the
// new indices. A code that fails becomes 0, so later rebuilds no longer try it.
void Font::Rebuild()
{
    glyphs.clear();
    if (!face) {
        UpdateStepTable();
        return;
    }
    LoadGlyph(-1);
    unsigned loaded = 0;
    for (int code = 0; code < kCodeCount; ++code) {
        if (charMap[code] == 0) continue;
        charMap[code] = LoadGlyph(code) ? uint16_t(glyphs.size() - 1) : 0;
        loaded += charMap[code] != 0;
    }
    UpdateAreaEstimate(1 + loaded);
    UpdateStepTable();
    if (kerningEnabled) RecomputeKerning();
}

// With reloadLoaded off, loads the codes of the range that have no glyph yet; with it on, renders
// the loaded ones again. A reloaded code points at a new glyph at the end of the list, and
// PackGlyphs, which goes by charMap, passes over the old one. `last` is inclusive and a negative
// `first` counts as 0.
void Font::AddCharRange(int first, int last, bool reloadLoaded)
{
    if (!face || !charMap || first >= kCodeCount || last >= kCodeCount || last < first || last < 0) return;
    unsigned count = reloadLoaded ? 1 : unsigned(glyphs.size());
    for (int code = std::max(first, 0); code <= last; ++code) {
        if ((charMap[code] != 0) != reloadLoaded) continue;
        const bool loaded = LoadGlyph(code);
        charMap[code] = loaded ? uint16_t(glyphs.size() - 1) : 0;
        count += loaded;
    }
    UpdateAreaEstimate(count);
    UpdateStepTable();
}

// FreeType wants the face's glyph indices, so the codes go through their loaded glyphs first. The
// result is cut to whole pixels and to the 8 bits a pair stores: -70 in 1/64 pixel gives -2.
int Font::FaceKerning(int left, int right) const
{
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, GlyphOf(left).faceGlyphIndex, GlyphOf(right).faceGlyphIndex, FT_KERNING_DEFAULT, &delta) !=
        0)
        return 0;
    return int(int8_t(Pixels(delta.x)));
}

void Font::RecomputeKerning()
{
    for (KerningPair& pair : kerningPairs) pair.kerning = int8_t(FaceKerning(pair.left, pair.right));
}

// The face closes before the bytes it reads are freed. FT_Done_Face frees the face's size objects
// too, so both size pointers are only cleared.
void Font::ReleaseFace()
{
    if (face) FT_Done_Face(face);
    face = nullptr;
    nominalSize = drawnSize = nullptr;
    stream.reset();
}

const Glyph& Font::NoGlyph()
{
    static const Glyph none;
    return none;
}

int Font::GetGlyphIndex(int code) const { return ValidCode(code) && charMap ? charMap[code] : 0; }

// An advance of 640, 10 pixels, with a left offset of 1 gives {10, 11}; the second is the step
// DrawCodes and MeasureText take.
Font::SSteps Font::StepsOf(int code) const
{
    if (!ValidCode(code)) return {};
    const Glyph& g = GlyphOf(code);
    return {Pixels(g.advanceX), g.bitmapLeft + Pixels(g.advanceX)};
}

// Stores StepsOf for the first codes, so it has to run after each change of glyphs, as Rebuild and
// AddCharRange do.
void Font::UpdateStepTable()
{
    for (int code = 0; code < kStepTableCodes; ++code) stepTable[size_t(code)] = StepsOf(code);
}

int Font::GetPenStep(int code) const { return StepsOf(code).pen; }

int Font::GetAdvance(int code) const { return StepsOf(code).advance; }

// This is the size in texture pixels, 0 for a glyph that found no room.
int Font::GetPlacementWidth(int code) const { return ValidCode(code) ? GlyphOf(code).x1 - GlyphOf(code).x0 : 0; }

int Font::GetPlacementHeight(int code) const { return ValidCode(code) ? GlyphOf(code).y1 - GlyphOf(code).y0 : 0; }

int Font::GetBitmapTop(int code) const { return ValidCode(code) ? GlyphOf(code).bitmapTop : 0; }

int Font::GetBitmapLeft(int code) const { return ValidCode(code) ? GlyphOf(code).bitmapLeft : 0; }

void Font::GetTexCoords(int code, float coords[8]) const
{
    if (!ValidCode(code)) {
        std::fill(coords, coords + 8, 0.0f);
        return;
    }
    const Glyph& g = GlyphOf(code);
    // The corners run top-left, bottom-left, bottom-right, top-right, the order of the quads in
    // BuildVertexArrays, so that positions and coordinates pair up.
    const float corners[8] = {g.uLeft, g.vTop, g.uLeft, g.vBottom, g.uRight, g.vBottom, g.uRight, g.vTop};
    std::copy(corners, corners + 8, coords);
}

// `fromFace` asks FreeType directly, even with kerning off. Otherwise only the added pairs count,
// and a pair that is not listed gives 0.
int Font::GetKerning(int left, int right, bool fromFace) const
{
    if (fromFace) return FaceKerning(left, right);
    if (!kerningEnabled || !ValidCode(left) || !ValidCode(right)) return 0;
    const KerningPair key{uint16_t(left), uint16_t(right), 0};
    const auto less = [](const KerningPair& a, const KerningPair& b) {
        return a.left != b.left ? a.left < b.left : a.right < b.right;
    };
    const auto it = std::lower_bound(kerningPairs.begin(), kerningPairs.end(), key, less);
    return it != kerningPairs.end() && it->left == key.left && it->right == key.right ? it->kerning : 0;
}

// Writes a glyph with its top-left at (x, y), one byte per pixel, or with null `pixels` only tells
// whether it fits. It must end short of the last column and row: 10 pixels at x 0 are refused by
// an image 10 wide and accepted by one 11 wide.
bool Font::CopyGlyph(const GlyphBitmap& g, uint8_t* pixels, int pitch, int imageWidth, int imageHeight, int x, int y,
                     bool orMode)
{
    if (x < 0 || y < 0 || int64_t(x) + g.width >= imageWidth || int64_t(y) + g.rows >= imageHeight) return false;
    if (!pixels) return true;
    for (int row = 0; row < g.rows; ++row) {
        const uint8_t* source = g.buffer + size_t(row) * size_t(g.pitch);
        uint8_t* target = pixels + size_t(y + row) * size_t(pitch) + size_t(x);
        for (int column = 0; column < g.width; ++column) {
            // The leftmost monochrome pixel is the highest bit: column 10 is bit 7 - 2 = 5 of byte
            // 1.
            const uint8_t value = g.pixelMode == 2                                 ? source[column]
                                  : ((source[column / 8] >> (7 - column % 8)) & 1) ? 255
                                                                                   : 0;
            if (!orMode) target[column] = 0;
            target[column] |= value;
        }
    }
    return true;
}

// Shelves: the missing glyph first, then every loaded code's glyph in code
// order. The pen wraps before a glyph that would reach the right edge; rows
// step by the tallest glyph so far. The step uses the larger of the control
// box and the rendered bitmap so that neighbours never overlap.
int Font::PackGlyphs(unsigned width, unsigned height, uint8_t* pixels)
{
    int missed = 0;
    int64_t x = 0, y = 0, tallest = 0;
    const auto place = [&](Glyph& g) {
        // The glyph's box counts at the font's size only: a scaled bitmap
        // steps by its own size.
        const GlyphBitmap b = g.Drawn();
        const int64_t stepWidth = IsScaled() ? b.width : std::max(g.boxWidth, b.width);
        const int64_t stepHeight = IsScaled() ? b.rows : std::max(g.boxHeight, b.rows);
        // At width 64, steps of 20 put glyphs at x 0 and 22; the third would run from 44 to 64, so
        // it wraps. The comparison matches CopyGlyph, which refuses a glyph that touches the edge.
        if (x + stepWidth >= int64_t(width)) x = 0, y += tallest + kGlyphGap;
        g.x0 = g.y0 = g.x1 = g.y1 = 0;
        const bool fits =
            y < INT_MAX && CopyGlyph(b, pixels, int(width), int(width), int(height), int(x), int(y), true);
        if (fits) {
            g.x0 = int32_t(x), g.y0 = int32_t(y), g.x1 = int32_t(x) + b.width, g.y1 = int32_t(y) + b.rows;
        } else if (b.width > 0 && b.rows > 0) {
            // Blank glyphs do not count, since nothing of theirs is lost and a larger texture
            // would not help.
            ++missed;
        }
        x += stepWidth + kGlyphGap;
        tallest = std::max<int64_t>(tallest, stepHeight);
    };
    if (!glyphs.empty()) place(*glyphs[0]);
    for (int code = 0; code < kCodeCount && charMap; ++code) {
        if (charMap[code] != 0 && charMap[code] < glyphs.size()) place(*glyphs[charMap[code]]);
    }
    return missed;
}

// Finds the size with dry runs of PackGlyphs, then packs for real at the same size, which gives
// the same places. Glyphs that still find no room at the limit get an empty quad, and the answer
// is true all the same.
bool Font::BuildTexture(int textureNumber)
{
    unsigned width = 0, height = 0;
    FontTextureSize(areaEstimate, width, height);
    const unsigned limit = device ? unsigned(std::max(device->maxTextureSize, 0)) : 0;
    // Without a device the limit is 0, which even the smallest texture exceeds, so the code below
    // can use `device` unchecked.
    if (width > limit || height > limit) return false;
    // Grow the smaller side (the width first) until everything fits or both
    // sides reach the device's limit.
    while (PackGlyphs(width, height, nullptr) > 0 && (width < limit || height < limit)) {
        // From 256 by 128 the height grows to 256 first, then the width to 512.
        if (width <= height && width < limit)
            width *= 2;
        else if (height < limit)
            height *= 2;
        else
            width *= 2;
    }
    // make_unique zeroes the pixels, which leaves the gaps transparent and gives the OR in
    // CopyGlyph a clean start.
    auto pixels = std::make_unique<uint8_t[]>(size_t(width) * height);
    PackGlyphs(width, height, pixels.get());
    textureWidth = width;
    textureHeight = height;
    const float scaleX = IsScaled() ? device->glyphScaleX : 1.0f, scaleY = IsScaled() ? device->glyphScaleY : 1.0f;
    for (auto& g : glyphs) {
        g->uLeft = float(g->x0) / float(width), g->vTop = float(g->y0) / float(height);
        g->uRight = float(g->x1) / float(width), g->vBottom = float(g->y1) / float(height);
        const GlyphBitmap drawn = g->Drawn();
        // Quads are in the font's units: a bitmap 20 pixels wide at scale 2 gives a quad 10 wide.
        // The minus turns FreeType's upward `top` into an offset down the page.
        g->quadLeft = float(drawn.left) / scaleX, g->quadTop = float(-drawn.top) / scaleY;
        g->quadWidth = float(g->x1 - g->x0) / scaleX, g->quadHeight = float(g->y1 - g->y0) / scaleY;
    }
    RegisterMaterial(textureNumber, std::move(pixels));
    BuildVertexArrays();
    return true;
}

void Font::RegisterMaterial(int textureNumber, std::unique_ptr<uint8_t[]> pixels)
{
    jrx::CMaterialManager* materials = device->materials;
    if (materialId > 0 && materials) materials->ReleaseMaterial(materialId, true);
    // From here until the new material is in, the id says "none", so an early return cannot leave
    // a released id behind.
    materialId = -1;
    if (!materials) return;
    jrx::CMaterialDesc desc(device->textures, device->programs);
    desc.name = "font material";
    desc.blendMode = 1;
    desc.textureCount = 1;
    jrx::STexDesc& texture = desc.Texture(0);
    char name[32];
    std::snprintf(name, sizeof(name), "font_texture_%d", textureNumber);
    texture.fileName = name;
    // Glyphs are drawn at whole pixels: no filtering, no wrapping, no
    // mipmaps; the material's colour modulates the alpha.
    texture.minFilter = 0;
    texture.magFilter = 0;
    texture.wrapS = texture.wrapT = texture.wrapR = 0;
    texture.mipmaps = false;
    texture.keepMode = 1;
    texture.envMode = 1;
    texture.textureFormat = 3;
    texture.image = std::make_unique<jrx::RawImageBase>();
    jrx::RawImageBase& image = *texture.image;
    if (image.Create(int(textureWidth), int(textureHeight), 1, 1, 1, false, GL_UNSIGNED_BYTE, 0, GL_ALPHA, GL_ALPHA8,
                     false, false, false) != 0)
        return;
    // Rows are copied one by one because the image's pitch may differ from the texture width.
    for (unsigned row = 0; row < textureHeight; ++row)
        std::memcpy(image.data.get() + size_t(row) * image.pitch, pixels.get() + size_t(row) * textureWidth,
                    textureWidth);
    const int id = materials->AddMaterial(desc);
    if (id <= 0) return;
    // The font holds this reference until its next texture or its destructor releases the
    // material.
    materials->AddRefMaterial(id);
    materialId = id;
}

// Each glyph takes four corners of two floats, 32 bytes, at its index: glyph 3 starts at float 24.
// The vectors stay as members because DrawCodes reads them and because a block in system memory
// only points at them.
void Font::BuildVertexArrays()
{
    // The old blocks may point into the vectors that the next lines refill, so they go first.
    FreeBlocks();
    vertexData.assign(glyphs.size() * 8, 0.0f);
    texCoordData.assign(glyphs.size() * 8, 0.0f);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = *glyphs[i];
        const float w = g.quadWidth, h = g.quadHeight;
        const float quad[8] = {0, 0, 0, h, w, h, w, 0};
        const float uv[8] = {g.uLeft, g.vTop, g.uLeft, g.vBottom, g.uRight, g.vBottom, g.uRight, g.vTop};
        std::copy(quad, quad + 8, vertexData.begin() + ptrdiff_t(i * 8));
        std::copy(uv, uv + 8, texCoordData.begin() + ptrdiff_t(i * 8));
    }
    jrx::CVertexArrayManager* arrays = device->vertexArrays;
    if (!arrays || glyphs.empty()) return;
    const int bytes = int(glyphs.size() * 32);
    vertexBlock = arrays->AllocVertexMem(bytes, vertexData.data(), 3);
    texCoordBlock = arrays->AllocVertexMem(bytes, texCoordData.data(), 3);
}

void Font::FreeBlocks()
{
    jrx::CVertexArrayManager* arrays = device ? device->vertexArrays : nullptr;
    if (arrays && vertexBlock != -1) arrays->FreeMem(vertexBlock);
    if (arrays && texCoordBlock != -1) arrays->FreeMem(texCoordBlock);
    vertexBlock = texCoordBlock = -1;
}

// The pen is on the base line: a glyph's quad has its top-left at the pen
// plus (left, -top), then the pen moves on by the advance (and the kerning
// to the next character). A string's quads are drawn from client memory in
// one call; the vertex-array state, buffer bindings included, is restored
// and the model-view matrix ends translated to the final pen, as a
// glyph-by-glyph walk leaves it.
int Font::DrawCodes(const char16_t* wide, const char* narrow) const
{
    // Narrow characters pass through unsigned char so that bytes from 128 up give codes 128..255,
    // not negative ones.
    const auto code = [&](size_t i) { return wide ? int(wide[i]) : int(static_cast<unsigned char>(narrow[i])); };
    const bool draws = HasTexture();
    // Kept between calls, so later strings reuse the memory already allocated.
    thread_local std::vector<float> positions, coords;
    positions.clear();
    coords.clear();
    int total = 0;
    float penX = 0.0f, penY = 0.0f;
    for (size_t i = 0; code(i) != 0; ++i) {
        const Glyph& g = GlyphOf(code(i));
        if (draws) {
            const float left = penX + g.quadLeft, top = penY + g.quadTop;
            const float* quad = vertexData.data() + size_t(g.index) * 8;
            const float* uv = texCoordData.data() + size_t(g.index) * 8;
            for (int k = 0; k < 4; ++k) {
                positions.push_back(left + quad[2 * k]);
                positions.push_back(top + quad[2 * k + 1]);
            }
            coords.insert(coords.end(), uv, uv + 8);
        }
        // MeasureText adds up the same steps and kerning, so measured and drawn widths agree; a
        // change here belongs there too.
        penX += float(g.bitmapLeft + Pixels(g.advanceX));
        penY += float(Pixels(g.advanceY));
        total += g.bitmapLeft + Pixels(g.advanceX);
        if (code(i + 1) == 0 || !kerningEnabled) continue;
        const int kerning = GetKerning(code(i), code(i + 1), false);
        penX += float(kerning);
        total += kerning;
    }
    if (draws && !positions.empty()) DrawQuads(positions, coords);
    if (draws) glTranslatef(penX, penY, 0.0f);
    return total;
}

void Font::DrawQuads(const std::vector<float>& positions, const std::vector<float>& coords) const
{
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // With a buffer bound, the client pointers below would be taken as offsets into it.
    if (jrx::glBindBufferARB) jrx::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    if (jrx::glClientActiveTextureARB) jrx::glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, coords.data());
    // A vertex is two floats: three glyphs make 24 floats and 12 vertices.
    glDrawArrays(GL_QUADS, 0, GLsizei(positions.size() / 2));
    glPopClientAttrib();
}

int Font::DrawText(const char* text) const { return text ? DrawCodes(nullptr, text) : 0; }

int Font::DrawTextW(const char16_t* text) const { return text ? DrawCodes(text, nullptr) : 0; }

// `end` is exclusive and cut to the text's length; an `end` below `first` means the rest of the
// text. For "ABCD" with 1 and 3 the advances of B and C count, and the kerning between them but
// not that from C to D. Unlike MeasureText it leaves bitmapLeft out.
int Font::GetTextWidthRange(const char16_t* text, int first, int end) const
{
    if (!text) return 0;
    const int64_t length = int64_t(Length16(text));
    int64_t stop = end < first ? length : std::min<int64_t>(end, length);
    const int64_t start = std::max(first, 0);
    int width = 0;
    for (int64_t i = start; i < stop; ++i) {
        width += Pixels(GlyphOf(text[i]).advanceX);
        if (kerningEnabled && i + 1 < stop) width += GetKerning(text[i], text[i + 1], false);
    }
    return width;
}

// Answers the tallest glyph box and sets `maxTop` to the highest rise above the base line, at
// least 0. Null text gives zeros.
int Font::MeasureText(const char16_t* text, int& width, int& maxTop) const
{
    width = maxTop = 0;
    int tallest = 0;
    for (size_t i = 0; text && text[i]; ++i) {
        const Glyph& g = GlyphOf(text[i]);
        width += g.bitmapLeft + Pixels(g.advanceX);
        if (kerningEnabled && text[i + 1]) width += GetKerning(text[i], text[i + 1], false);
        maxTop = std::max(maxTop, int(g.bitmapTop));
        tallest = std::max(tallest, int(g.boxHeight));
    }
    return tallest;
}

// Draws into an 8-bit texture image, as CopyGlyph writes one byte per pixel. Empty text answers 1,
// so 0 is left for an unusable image. A glyph that does not fit is skipped and the pen still moves
// on.
int Font::RenderTextToImage(const char16_t* text, int textureId, int alignment, int margin, int boxWidth) const
{
    jrx::RawImageBase* image = device && device->textures ? device->textures->GetImage(textureId) : nullptr;
    if (!image || !image->data || image->bitsPerPixel != 8) return 0;
    int width = 0, maxTop = 0;
    // `maxTop` becomes the row of the base line: with 12, a glyph whose top is 9 starts at row 3.
    MeasureText(text, width, maxTop);
    const int starts[3] = {margin, boxWidth / 2 - width / 2, boxWidth - width - margin};
    // With boxWidth 200, width 60 and margin 5 the text starts at 5, 70 or 135 for alignments 0, 1
    // and 2; another alignment starts at 0.
    int x = alignment >= 0 && alignment < 3 ? starts[alignment] : 0;
    for (size_t i = 0; text && text[i]; ++i) {
        const Glyph& g = GlyphOf(text[i]);
        // A first glyph that reaches left of the pen would get a negative x, which CopyGlyph
        // refuses.
        x = std::max(0, x + g.bitmapLeft);
        // Unlike packing, the glyph's placement in the font texture stays.
        CopyGlyph(g.Nominal(), image->data.get(), int(image->pitch), image->width, image->height, x,
                  maxTop - g.bitmapTop, false);
        x += Pixels(g.advanceX);
    }
    return width + 1;
}
