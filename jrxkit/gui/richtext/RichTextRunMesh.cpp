// The geometry of a laid-out run: one quad per character, in meshes of at
// most kMaxMeshChars characters so that 16-bit indices never wrap.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/math/Float4.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/gui/richtext/RichTextRun.h"

namespace {

constexpr int kVertexFloats = 5;  // x, y, z, u, v
constexpr int kQuadFloats = 4 * kVertexFloats;
constexpr int kQuadIndices = 6;

// The indices of kMaxMeshChars quads, made once: a mesh copies the first of
// them instead of building its own.
const std::vector<uint16_t>& QuadIndices()
{
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> all;
        all.reserve(size_t(CRichTextRun::kMaxMeshChars) * kQuadIndices);
        for (int quad = 0; quad < CRichTextRun::kMaxMeshChars; ++quad) {
            const uint16_t base = uint16_t(quad * 4);
            const uint16_t corners[kQuadIndices] = {base,
                                                    uint16_t(base + 1),
                                                    uint16_t(base + 3),
                                                    uint16_t(base + 1),
                                                    uint16_t(base + 2),
                                                    uint16_t(base + 3)};
            all.insert(all.end(), corners, corners + kQuadIndices);
        }
        return all;
    }();
    return indices;
}

// The quad writer loads a glyph's texture box and coordinates four at a time.
static_assert(offsetof(Glyph, y0) == offsetof(Glyph, x0) + 4 && offsetof(Glyph, y1) == offsetof(Glyph, x0) + 12);
static_assert(offsetof(Glyph, vTop) == offsetof(Glyph, uLeft) + 4 &&
              offsetof(Glyph, vBottom) == offsetof(Glyph, uLeft) + 12);

// What the quads of one line share.
struct SLineQuads {
    const Font* font = nullptr;
    float x = 0, y = 0;    // the line's origin
    float baseline = 0;    // of the run
    bool stretch = false;  // blanks share the free width (justified)
    float share = 0;       // the free width per blank when stretching
};

// The pen along a line: stretched blanks carry the fractions of a pixel
// their shares leave over.
struct SPen {
    float x = 0;
    float carried = 0;
};

// The mesh being filled: quads go straight into its vertex storage, sized
// for all of them when it is made; the box grows as the quads are written.
struct SMeshWriter {
    jrx::MeshBase* mesh = nullptr;
    float* out = nullptr;
    int chars = 0;  // quads written
    int room = 0;   // quads the mesh holds
    jrx::SVec3 max = jrx::MeshBase::kEmptyBoxMax, min = jrx::MeshBase::kEmptyBoxMin;

    // A new mesh with room for `count` characters.
    void Start(jrx::MeshManager& meshes, jrx::DummyModel& model, int count)
    {
        mesh = meshes.CreateMesh(0, model.GetMaterialManager());
        const int32_t format[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
        mesh->SetVertexFormat(format, 1.0f);
        mesh->AllocVerticesUnset(count * 4);
        out = mesh->GetVertices();
        chars = 0;
        room = count;
        max = jrx::MeshBase::kEmptyBoxMax;
        min = jrx::MeshBase::kEmptyBoxMin;
    }
    // Quads for `count` characters of one line from `units` on, the pen
    // moving after each. Corners in the order top-left, bottom-left,
    // bottom-right, top-right, with the glyph's texture coordinates in the
    // same order. The room is there.
    //
    // A quad is worked out as the vector (x0, y0, x1, y1) beside the
    // glyph's (u left, v top, u right, v bottom), and its twenty floats go
    // out as five vectors: each lane rounds as the scalar formula would.
    void AddQuads(const char16_t* units, int count, const SLineQuads& line, SPen& pen)
    {
        using jrx::simd::Float4;
        using jrx::simd::Int4;
        if (count <= 0) return;
        // Locals, so that the loop keeps them in registers.
        const Font::SGlyphTable font = line.font->GetGlyphTable();
        const Float4 origin = {line.x, line.y, 0.0f, 0.0f};
        const Float4 zero = {};
        const Int4 noSize = {};
        const float baseline = line.baseline;
        const bool stretch = line.stretch;
        const float share = line.share;
        float* to = out;
        Float4 high = {max.x, max.y, max.x, max.y}, low = {min.x, min.y, min.x, min.y};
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
            high = high < quad ? quad : high;
            low = quad < low ? quad : low;
            if (stretch && unit == u' ') {
                penX += std::trunc(share) + std::trunc(carried);
                carried = (share - std::trunc(share)) + (carried > 1 ? carried - 1 : carried);
            } else {
                penX += float(g.advanceX >> 6);
            }
        }
        // Each lane pair holds the extremes of both corners on its axis.
        max = {std::max(high[0], high[2]), std::max(high[1], high[3]), std::max(max.z, 0.0f)};
        min = {std::min(low[0], low[2]), std::min(low[1], low[3]), std::min(min.z, 0.0f)};
        out = to;
        chars += count;
        pen = {penX, carried};
    }
    // The group of the mesh's triangles.
    void AddIndices() const
    {
        mesh->AllocPrimitiveGroups(1);
        mesh->SetPrimitiveGroup16(0, jrx::gtList, QuadIndices().data(), chars * kQuadIndices);
    }
};

}  // namespace

float CRichTextRun::LineOffset(const SLine& line) const
{
    const bool aligned = style.alignment == raCentre || style.alignment == raRight;
    if (!aligned || (inCell && line.lineWidth != int64_t(width))) return 0;
    // An over-full line starts at the left edge rather than far right of it.
    const int64_t free = line.lineWidth - int64_t(PenStep(RunFont(), u' ')) * line.gaps - line.glyphWidth;
    if (free <= 0) return 0;
    return float(style.alignment == raCentre ? free / 2 : free);
}

bool CRichTextRun::Draw(jrx::DummyModel& model, float x, float y)
{
    int total = 0;
    for (const SLine& line : lines) total += line.count;
    if (total == 0) return true;
    jrx::MeshManager* meshes = model.GetMeshManager();
    FontManager* fonts = Fonts();
    if (!meshes || !fonts) return false;
    const Font* font = fonts->GetFont(style.font);
    if (!font || font->GetGlyphCount() == 0) return true;
    const float colour[4] = {style.red, style.green, style.blue, 1.0f};
    const int material = fonts->GetColouredMaterial(style.font, colour);
    const int lineHeight = LineHeight();
    const float baseline = y + float(fonts->GetAscender(style.font));
    // The box spans the lines, not the ink: from the first line's top.
    const float top = lines[0].y != 0 ? lines[0].y : y;
    const float bottom = top + float(lineHeight) * float(lines.size());

    const bool upload = jrx::GetMeshServices().vertexArrays != nullptr;
    SMeshWriter data;
    int left = total;  // characters not yet in a mesh
    data.Start(*meshes, model, std::min(left, kMaxMeshChars));
    auto flush = [&]() {
        if (data.chars == 0) return;
        jrx::MeshBase* mesh = data.mesh;
        data.AddIndices();
        jrx::SVec3 max = data.max, min = data.min;
        min.y = top;
        if (top < float(lineHeight) * float(lines.size())) max.y = bottom;
        mesh->SetBoundingBox(max, min);
        // A new mesh has no blocks to free first, and without a vertex array
        // manager there is nothing to upload to.
        if (upload) mesh->Upload();
        model.AddMesh(mesh, material);
        left -= data.chars;
        data.mesh = nullptr;
        data.chars = 0;
        if (left > 0) data.Start(*meshes, model, std::min(left, kMaxMeshChars));
    };

    const char16_t* units = text.GetText();
    const bool justified = style.alignment == raJustified;
    SLineQuads quads;
    quads.font = font;
    quads.baseline = baseline;
    for (size_t l = 0; l < lines.size(); ++l) {
        const SLine& line = lines[l];
        quads.x = line.x;
        quads.y = line.y;
        // Only wrapped lines stretch: the last line and a line ended by a
        // line break measure what they use in advances, which the pen steps
        // of their glyph width exceed by the bearings, so stretching them
        // would narrow their blanks.
        quads.stretch = justified && line.gaps > 0 && l + 1 < lines.size() && !lines[l + 1].endedByBreak;
        if (quads.stretch) quads.share = float(line.lineWidth - line.glyphWidth) / float(line.gaps);
        SPen pen{x + LineOffset(line), 0};
        for (int k = line.start, end = line.start + line.count; k < end;) {
            const int count = std::min(end - k, data.room - data.chars);
            data.AddQuads(units + k, count, quads, pen);
            k += count;
            if (data.chars == data.room) flush();
        }
    }
    flush();
    return true;
}
