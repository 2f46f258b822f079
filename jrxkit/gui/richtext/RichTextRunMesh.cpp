// The geometry of a laid-out run: one quad per character, in meshes of at
// most kMaxMeshChars characters so that 16-bit indices never wrap.
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/richtext/FontTableCache.h"
#include "jrxkit/core/math/Float4.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/richtext/RichTextDrawing.h"
#include "jrxkit/gui/richtext/RichTextRun.h"

namespace {

constexpr int kVertexFloats = 5;  // x, y, z, u, v
constexpr int kQuadFloats = 4 * kVertexFloats;
// A glyph's template: its quad's five vectors, then its advance.
constexpr int kTemplateFloats = kQuadFloats + 4;
constexpr size_t kTemplateBytes = kTemplateFloats * sizeof(float);
constexpr int kAdvanceFloat = kQuadFloats;
constexpr int kQuadIndices = 6;

std::vector<uint16_t> MakeQuadIndices()
{
    std::vector<uint16_t> all;
    all.reserve(size_t(CRichTextRun::kMaxMeshChars) * kQuadIndices);
    for (int quad = 0; quad < CRichTextRun::kMaxMeshChars; ++quad) {
        const uint16_t base = uint16_t(quad * 4);
        const uint16_t corners[kQuadIndices] = {
            base, uint16_t(base + 1), uint16_t(base + 3), uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3)};
        all.insert(all.end(), corners, corners + kQuadIndices);
    }
    return all;
}

// The indices of kMaxMeshChars quads, made once and never changed: a mesh
// copies the first of them instead of building its own, or keeps them from
// its last use. Made apart, so that asking for them stays a few
// instructions in every mesh's finish.
inline const uint16_t* QuadIndices()
{
    static const std::vector<uint16_t> indices = MakeQuadIndices();
    return indices.data();
}

// The quad writer loads a glyph's texture box and coordinates four at a time.
static_assert(offsetof(Glyph, y0) == offsetof(Glyph, x0) + 4 && offsetof(Glyph, y1) == offsetof(Glyph, x0) + 12);
static_assert(offsetof(Glyph, vTop) == offsetof(Glyph, uLeft) + 4 &&
              offsetof(Glyph, vBottom) == offsetof(Glyph, uLeft) + 12);

// Whole numbers below this magnitude, and sums of a few of them, are exact
// in a float: they add up to the same bits in any order.
constexpr float kExactLimit = float(1 << 21);

// Whether all four are whole numbers within the exact range; checked side
// by side, as one vector, for every line.
bool ExactWhole(float a, float b, float c, float d)
{
    const __m128 values = _mm_setr_ps(a, b, c, d);
    const __m128 magnitudes = _mm_andnot_ps(_mm_set1_ps(-0.0f), values);
    const __m128 whole = _mm_cmpeq_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(values)), values);
    return _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(magnitudes, _mm_set1_ps(kExactLimit)), whole)) == 0xF;
}

}  // namespace

// A font's glyph quads at pen 0 on base line 0, each in the twenty floats a
// text mesh holds for it (see SMeshWriter::AddQuads), so that a quad is its
// glyph's floats plus the pen and the line in the position lanes. Kept per
// font while its glyphs stay as they are.
struct SRichTextQuadTemplates {
    const Font* font = nullptr;
    uint64_t generation = 0;
    // kTemplateFloats per glyph, by glyph index, then the glyph of u'\n'
    // without its size: a line break ends its line and shows nothing.
    // Vectors, so that each lies on a vector boundary. The advance, in
    // pixels, follows a quad in its own vector.
    std::vector<jrx::simd::Float4> quads;
    size_t glyphCount = 0;  // where the line break's entries are
    // Where the template of each of the first codes starts, in bytes: most
    // text needs no more, and then no glyph lookup, clamp or line break
    // test per character.
    static constexpr char16_t kListedCodes = 256;
    std::array<uint32_t, kListedCodes> listed{};
    // The font's glyph table, valid as long as the templates.
    Font::SGlyphTable glyphs;
    // False when some glyph does not fit (see Fits) or the font has no
    // character map: the font's quads are then worked out one by one.
    bool exact = true;
    float maxStep = 0;  // the largest advance, in pixels

    static void Write(float* to, const Glyph& g, bool sized)
    {
        const float x0 = float(g.bitmapLeft), y0 = float(-g.bitmapTop);
        const float x1 = sized ? float(g.bitmapLeft + (g.x1 - g.x0)) : x0;
        const float y1 = sized ? float(-g.bitmapTop + (g.y1 - g.y0)) : y0;
        const float quad[kQuadFloats] = {x0, y0, 0, g.uLeft,  g.vTop,    x0, y1, 0, g.uLeft,  g.vBottom,
                                         x1, y1, 0, g.uRight, g.vBottom, x1, y0, 0, g.uRight, g.vTop};
        std::memcpy(to, quad, sizeof quad);
        const float advance[4] = {float(g.advanceX >> 6), 0, 0, 0};
        std::memcpy(to + kAdvanceFloat, advance, sizeof advance);
    }
    void Build(const Font& of)
    {
        font = &of;
        generation = of.GetGlyphGeneration();
        glyphs = of.GetGlyphTable();
        const int count = of.GetGlyphCount();
        glyphCount = size_t(count);
        quads.resize(size_t(count + 1) * kTemplateFloats / 4);
        exact = glyphs.charMap != nullptr;
        maxStep = 0;
        for (int i = 0; i <= count && exact; ++i) {
            const Glyph& g = i < count ? of.GetGlyph(i) : of.GlyphOf(u'\n');
            exact = Fits(g);
            float* to = reinterpret_cast<float*>(quads.data()) + size_t(i) * kTemplateFloats;
            Write(to, g, i < count);
            maxStep = std::max(maxStep, std::abs(to[kAdvanceFloat]));
        }
        for (char16_t code = 0; code < kListedCodes; ++code) {
            const size_t mapped = glyphs.charMap ? glyphs.charMap[code] : 0;
            const size_t index = code == u'\n' ? glyphCount : mapped < glyphCount ? mapped : 0;
            listed[code] = uint32_t(index * kTemplateBytes);
        }
    }
    // Where the template of `unit` starts, in bytes; a line break's is the
    // one after the glyphs. Needs the font's character map.
    size_t OffsetOf(char16_t unit) const
    {
        if (unit < kListedCodes) return listed[unit];
        const size_t mapped = glyphs.charMap[unit];
        return (mapped < glyphCount ? mapped : 0) * kTemplateBytes;
    }
    // Whether the glyph's numbers stay small enough for exact sums, no
    // texture coordinate is -0, which adding +0 would turn into +0, and the
    // quad's right and bottom edges do not lie before its left and top ones
    // (the box then grows by those alone).
    static bool Fits(const Glyph& g)
    {
        const auto small = [](int64_t value) { return value > -(1 << 20) && value < (1 << 20); };
        const float uv[] = {g.uLeft, g.vTop, g.uRight, g.vBottom};
        return small(g.bitmapLeft) && small(g.bitmapTop) && small(int64_t(g.x1) - g.x0) &&
               small(int64_t(g.y1) - g.y0) && g.x1 >= g.x0 && g.y1 >= g.y0 && small(g.advanceX >> 6) &&
               std::none_of(uv, uv + 4, [](float f) { return f == 0 && std::signbit(f); });
    }
};

namespace {

// What the quads of one line share.
struct SLineQuads {
    // Of the run's font.
    const SRichTextQuadTemplates* templates = nullptr;
    float x = 0, y = 0;    // the line's origin
    float baseline = 0;    // of the run
    bool stretch = false;  // blanks share the free width (justified)
    float share = 0;       // the free width per blank when stretching
    // Whether the line's quads come from templates, and the largest step
    // of its pen.
    bool exact = false;
    float step = 0;

    // Works out `exact` and `step` once the line's own values are set, for
    // `count` characters from pen `penX` on. Quads come from templates when
    // every sum of one is a whole number within the exact range, so that
    // adding the pen and the line to the template gives the bits the
    // formula of SMeshWriter::AddQuadsOneByOne does: the pen stays within
    // twice the range over the line's characters, whichever meshes they
    // fall in, and the quads' sums within the range of exact floats.
    void Settle(float penX, int count)
    {
        step = stretch ? std::max(templates->maxStep, std::abs(share) + 2) : templates->maxStep;
        exact = templates->exact && ExactWhole(x, y, baseline, penX) && std::abs(share) < kExactLimit &&
                step * float(count) < kExactLimit;
    }
};

// The pen along a line: stretched blanks carry the fractions of a pixel
// their shares leave over.
struct SPen {
    float x = 0;
    float carried = 0;
};

// A stretched blank moves the pen by the whole pixels of its share and of
// what earlier blanks carried; the fractions carry on to the next blank.
inline void StepOverStretchedBlank(float share, float& penX, float& carried)
{
    penX += std::trunc(share) + std::trunc(carried);
    carried = (share - std::trunc(share)) + (carried > 1 ? carried - 1 : carried);
}

// The mesh being filled: quads go straight into its vertex storage, sized
// for all of them when it is made; the box grows as the quads are written.
struct SMeshWriter {
    jrx::MeshBase* mesh = nullptr;
    float* out = nullptr;
    int chars = 0;  // quads written
    int room = 0;   // quads the mesh holds
    // The box so far: the largest x and y in the last two lanes of `high`,
    // the smallest in the first two of `low`; the other lanes mean nothing.
    __m128 high = _mm_set1_ps(-FLT_MAX), low = _mm_set1_ps(FLT_MAX);

    // A new mesh with room for `count` characters.
    void Start(jrx::MeshManager& meshes, int count)
    {
        static constexpr int32_t kFormat[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
        mesh = meshes.CreateShapedMesh(kFormat, count * 4, 1);
        out = mesh->GetVertices();
        chars = 0;
        room = count;
        high = _mm_set1_ps(-FLT_MAX);
        low = _mm_set1_ps(FLT_MAX);
    }
    // Quads for `count` characters of one line from `units` on, the pen
    // moving after each. Corners in the order top-left, bottom-left,
    // bottom-right, top-right, with the glyph's texture coordinates in the
    // same order. The room is there.
    void AddQuads(const char16_t* units, int count, const SLineQuads& line, SPen& pen)
    {
        if (count <= 0) return;
        if (!line.exact)
            pen = AddQuadsOneByOne(units, count, line, pen);
        else if (line.stretch)
            AddTemplateQuads<true>(units, count, line, pen);
        else
            AddTemplateQuads<false>(units, count, line, pen);
    }
    // A quad is its glyph's template plus (pen + line x) in the x lanes and
    // (baseline + line y) in the y lanes; +0 elsewhere leaves the other
    // floats as they are (no template holds -0 there). The x lane is one
    // further in each next vector of the five, so the first four get the
    // first's offset moved up by whole lanes, zeros coming in.
    template <bool kStretch>
    void AddTemplateQuads(const char16_t* units, int count, const SLineQuads& line, SPen& pen)
    {
        const SRichTextQuadTemplates& templates = *line.templates;
        const char* quads = reinterpret_cast<const char*>(templates.quads.data());
        const float down = line.baseline + line.y;
        const __m128 origin = _mm_setr_ps(line.x, down, 0, 0);
        const __m128 last = _mm_setr_ps(down, 0, 0, 0);
        // Right and bottom edges never lie before left and top ones (see
        // SRichTextQuadTemplates::Fits): the box's far corner grows by x1
        // and y1, the last two lanes of the third vector, its near corner
        // by x0 and y0, the first two of the first.
        __m128 far = high, near = low;
        __m128 penX = _mm_set_ss(pen.x);  // in the first lane, zeros in the others
        float carried = pen.carried;
        float* to = out;
        for (int i = 0; i < count; ++i) {
            const char16_t unit = units[i];
            // On a vector boundary.
            const float* from = reinterpret_cast<const float*>(quads + templates.OffsetOf(unit));
            const __m128 at = _mm_add_ps(penX, origin);  // pen + line x, down, 0, 0
            const __m128i lanes = _mm_castps_si128(at);
            const __m128 first = _mm_add_ps(_mm_load_ps(from), at);
            const __m128 third = _mm_add_ps(_mm_load_ps(from + 8), _mm_castsi128_ps(_mm_slli_si128(lanes, 8)));
            _mm_storeu_ps(to, first);
            _mm_storeu_ps(to + 4, _mm_add_ps(_mm_load_ps(from + 4), _mm_castsi128_ps(_mm_slli_si128(lanes, 4))));
            _mm_storeu_ps(to + 8, third);
            _mm_storeu_ps(to + 12, _mm_add_ps(_mm_load_ps(from + 12), _mm_castsi128_ps(_mm_slli_si128(lanes, 12))));
            _mm_storeu_ps(to + 16, _mm_add_ps(_mm_load_ps(from + 16), last));
            to += kQuadFloats;
            // Whole numbers, never NaN nor -0 (no template holds one): the
            // lane-wise maximum and minimum pick what comparing would.
            far = _mm_max_ps(far, third);
            near = _mm_min_ps(near, first);
            if (kStretch && unit == u' ') {
                float x = _mm_cvtss_f32(penX);
                StepOverStretchedBlank(line.share, x, carried);
                penX = _mm_set_ss(x);
            } else {
                penX = _mm_add_ss(penX, _mm_load_ps(from + kAdvanceFloat));
            }
        }
        high = far;
        low = near;
        out = to;
        chars += count;
        pen = {_mm_cvtss_f32(penX), carried};
    }
    // A quad is worked out as the vector (x0, y0, x1, y1) beside the
    // glyph's (u left, v top, u right, v bottom), and its twenty floats go
    // out as five vectors: each lane rounds as the scalar formula would.
    // Out of line, taking its line and pen by value: the fallback's many
    // constants would otherwise crowd the common path's registers, and its
    // line and pen would live in memory.
    [[gnu::noinline]] SPen AddQuadsOneByOne(const char16_t* units, int count, const SLineQuads line, SPen pen)
    {
        using jrx::simd::Float4;
        using jrx::simd::Int4;
        // Locals, so that the loop keeps them in registers.
        const Font::SGlyphTable font = line.templates->glyphs;
        const Float4 origin = {line.x, line.y, 0.0f, 0.0f};
        const Float4 zero = {};
        const Int4 noSize = {};
        const float baseline = line.baseline;
        const bool stretch = line.stretch;
        const float share = line.share;
        float* to = out;
        // Each lane pair holds the extremes of both corners on its axis.
        Float4 far = JRX_SHUFFLE(Float4(high), 2, 3, 2, 3), near = JRX_SHUFFLE(Float4(low), 0, 1, 0, 1);
        float penX = pen.x, carried = pen.carried;
        for (int i = 0; i < count; ++i) {
            const char16_t unit = units[i];
            const Glyph& g = font.Of(unit);
            Int4 box;  // the glyph's texture box: x0, y0, x1, y1
            std::memcpy(&box, &g.x0, sizeof box);
            Float4 uv;  // u left, v top, u right, v bottom
            std::memcpy(&uv, &g.uLeft, sizeof uv);
            // (0, 0, width, height); a line break ends its line and has no
            // glyph to show.
            const Int4 size =
                unit == u'\n' ? noSize : JRX_SHUFFLE2(box, noSize, 4, 5, 2, 3) - JRX_SHUFFLE2(box, noSize, 4, 5, 0, 1);
            const Int4 bearing = {g.bitmapLeft, -g.bitmapTop, 0, 0};
            // (pen + left) + line x, (baseline - top) + line y.
            const Float4 start =
                (Float4{penX, baseline, 0.0f, 0.0f} + __builtin_convertvector(bearing, Float4)) + origin;
            const Float4 quad = JRX_SHUFFLE(start, 0, 1, 0, 1) + __builtin_convertvector(size, Float4);
            // Every lane pick below takes its first two lanes from one
            // vector and its last two from another, a single instruction
            // even without newer vector extensions.
            const Float4 heights = JRX_SHUFFLE2(quad, zero, 1, 3, 4, 4);  // y0, y1, 0, 0
            const Float4 us = JRX_SHUFFLE2(uv, zero, 0, 2, 4, 4);         // u left, u right, 0, 0
            const Float4 mixed = JRX_SHUFFLE2(uv, quad, 1, 3, 4, 6);      // v top, v bottom, x0, x1
            jrx::simd::Store(to, JRX_SHUFFLE2(quad, us, 0, 1, 6, 4));
            jrx::simd::Store(to + 4, JRX_SHUFFLE2(mixed, heights, 0, 2, 5, 6));
            jrx::simd::Store(to + 8, JRX_SHUFFLE2(uv, quad, 0, 3, 6, 7));
            jrx::simd::Store(to + 12, JRX_SHUFFLE2(us, mixed, 2, 1, 5, 7));
            jrx::simd::Store(to + 16, JRX_SHUFFLE2(heights, uv, 0, 2, 6, 5));
            to += kQuadFloats;
            far = far < quad ? quad : far;
            near = quad < near ? quad : near;
            if (stretch && unit == u' ')
                StepOverStretchedBlank(share, penX, carried);
            else
                penX += float(g.advanceX >> 6);
        }
        high = _mm_setr_ps(0, 0, std::max(far[0], far[2]), std::max(far[1], far[3]));
        low = _mm_setr_ps(std::min(near[0], near[2]), std::min(near[1], near[3]), 0, 0);
        out = to;
        chars += count;
        return {penX, carried};
    }
};

// The meshes of one run, each added to the model as it fills.
struct SRunMeshes {
    SRunMeshes(jrx::MeshManager& meshes, jrx::DummyModel& model) : meshes(meshes), model(model) {}

    jrx::MeshManager& meshes;
    jrx::DummyModel& model;
    int material = 0;
    bool upload = false;  // to the vertex array manager
    // The box spans the lines, not the ink: from the first line's top to
    // `bottom`, that far only when `toBottom`.
    float top = 0, bottom = 0;
    bool toBottom = false;
    int left = 0;  // characters not yet in a mesh
    SMeshWriter data;

    void Start() { data.Start(meshes, std::min(left, CRichTextRun::kMaxMeshChars)); }
    // Finishes the mesh being filled and starts the next while characters
    // are left.
    void Flush()
    {
        if (data.chars == 0) return;
        jrx::MeshBase* mesh = data.mesh;
        mesh->SetPatternGroup16(0, jrx::gtList, QuadIndices(), data.chars * kQuadIndices);
        alignas(16) float far[4], near[4];
        _mm_store_ps(far, data.high);
        _mm_store_ps(near, data.low);
        // Quads lie at depth 0.
        const jrx::SModelBox box = {{far[2], toBottom ? bottom : far[3], 0.0f}, {near[0], top, 0.0f}};
        mesh->SetBoundingBox(box.max, box.min);
        // A new mesh has no blocks to free first, and without a vertex array
        // manager there is nothing to upload to.
        if (upload) mesh->Upload();
        model.AddMesh(mesh, material, box);
        left -= data.chars;
        data.mesh = nullptr;
        data.chars = 0;
        if (left > 0) Start();
    }
};

}  // namespace

CRichTextDrawing::CRichTextDrawing(jrx::DummyModel& model)
    : model(model), meshes(model.GetMeshManager()), upload(jrx::GetMeshServices().vertexArrays != nullptr)
{}

void CRichTextDrawing::UseRenderer(const TextRenderer* renderer)
{
    fontsOf = renderer;
    fonts = renderer ? renderer->GetFontManager() : nullptr;
    kept.fill({});
}

void CRichTextDrawing::Fill(SFont& entry, int index) const
{
    entry = {};
    entry.index = index;
    const Font* font = fonts->GetFont(index);
    if (!font || font->GetGlyphCount() == 0) return;
    entry.font = font;
    entry.templates = &FontTableOf<SRichTextQuadTemplates>(*font);
    entry.templatesFont = &entry.templates->font;
    entry.material = font->GetMaterialId();
    entry.ascender = float(font->GetAscender());
    entry.lineHeight = float(font->GetLineHeight());
    entry.blankStep = CRichTextRun::PenStep(font, u' ');
}

float CRichTextRun::LineOffset(const SLine& line, int blankStep) const
{
    const bool aligned = style.alignment == raCentre || style.alignment == raRight;
    if (!aligned || (inCell && line.lineWidth != int64_t(width))) return 0;
    // An over-full line starts at the left edge rather than far right of it.
    const int64_t free = line.lineWidth - int64_t(blankStep) * line.gaps - line.glyphWidth;
    if (free <= 0) return 0;
    return float(style.alignment == raCentre ? free / 2 : free);
}

bool CRichTextRun::Draw(jrx::DummyModel& model, float x, float y)
{
    CRichTextDrawing drawing(model);
    return Draw(drawing, x, y);
}

bool CRichTextRun::Draw(CRichTextDrawing& drawing, float x, float y)
{
    const SLine* const first = lines.begin();
    const SLine* const last = lines.end();
    int total = 0;
    for (const SLine* line = first; line != last; ++line) total += line->count;
    if (total == 0) return true;
    jrx::MeshManager* meshes = drawing.GetMeshes();
    const CRichTextDrawing::SFont* font = drawing.FontOf(renderer, style.font);
    if (!meshes || !font) return false;
    if (!font->font) return true;
    SRunMeshes run(*meshes, drawing.GetModel());
    // Most runs are white, which draws in the font's own material.
    if (style.red == 1.0f && style.green == 1.0f && style.blue == 1.0f) {
        run.material = font->material;
    } else {
        const float colour[4] = {style.red, style.green, style.blue, 1.0f};
        run.material = drawing.GetFontManager()->GetColouredMaterial(style.font, colour);
    }
    const float height = font->lineHeight * float(int(lines.size()));
    run.top = first->y != 0 ? first->y : y;
    run.bottom = run.top + height;
    run.toBottom = run.top < height;
    run.upload = drawing.Uploads();
    run.left = total;
    run.Start();

    const char16_t* units = text.GetText();
    const bool justified = style.alignment == raJustified;
    SLineQuads quads;
    quads.templates = font->templates;
    quads.baseline = y + font->ascender;
    SMeshWriter& data = run.data;
    for (const SLine* line = first; line != last; ++line) {
        quads.x = line->x;
        quads.y = line->y;
        // Only wrapped lines stretch: the last line and a line ended by a
        // line break measure what they use in advances, which the pen steps
        // of their glyph width exceed by the bearings, so stretching them
        // would narrow their blanks.
        quads.stretch = justified && line->gaps > 0 && line + 1 != last && !line[1].endedByBreak;
        if (quads.stretch) quads.share = float(line->lineWidth - line->glyphWidth) / float(line->gaps);
        SPen pen{x + LineOffset(*line, font->blankStep), 0};
        quads.Settle(pen.x, line->count);
        for (int k = line->start, end = line->start + line->count; k < end;) {
            const int count = std::min(end - k, data.room - data.chars);
            data.AddQuads(units + k, count, quads, pen);
            k += count;
            // A mesh filled while characters are left; the last one is
            // finished after the lines, out of their loop.
            if (data.chars == data.room && run.left > data.chars) run.Flush();
        }
    }
    run.Flush();
    return true;
}
