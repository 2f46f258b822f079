// The geometry of a laid-out run: one quad per character, in meshes of at
// most kMaxMeshChars characters so that 16-bit indices never wrap.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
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
    void AddQuads(const char16_t* units, int count, const SLineQuads& line, SPen& pen)
    {
        if (count <= 0) return;
        // Locals, so that the loop keeps them in registers.
        float* to = out;
        jrx::SVec3 high = max, low = min;
        float penX = pen.x, carried = pen.carried;
        for (int i = 0; i < count; ++i) {
            const char16_t unit = units[i];
            const Glyph& g = line.font->GlyphOf(unit);
            // A line break ends its line; it has no glyph to show.
            const bool shown = unit != u'\n';
            const float x0 = penX + float(g.bitmapLeft) + line.x;
            const float y0 = line.baseline - float(g.bitmapTop) + line.y;
            const float x1 = x0 + (shown ? float(g.x1 - g.x0) : 0.0f);
            const float y1 = y0 + (shown ? float(g.y1 - g.y0) : 0.0f);
            // Stored one by one: a quad built on the stack and copied would
            // be read back before its stores complete.
            const float corners[4][4] = {{x0, y0, g.uLeft, g.vTop},
                                         {x0, y1, g.uLeft, g.vBottom},
                                         {x1, y1, g.uRight, g.vBottom},
                                         {x1, y0, g.uRight, g.vTop}};
            for (int c = 0; c < 4; ++c) {
                float* vertex = to + c * kVertexFloats;
                vertex[0] = corners[c][0];
                vertex[1] = corners[c][1];
                vertex[2] = 0.0f;
                vertex[3] = corners[c][2];
                vertex[4] = corners[c][3];
            }
            to += kQuadFloats;
            // Each corner in turn, as growing the box vertex by vertex would.
            high.x = std::max(std::max(high.x, x0), x1);
            high.y = std::max(std::max(high.y, y0), y1);
            low.x = std::min(std::min(low.x, x0), x1);
            low.y = std::min(std::min(low.y, y0), y1);
            if (line.stretch && unit == u' ') {
                penX += std::trunc(line.share) + std::trunc(carried);
                carried = (line.share - std::trunc(line.share)) + (carried > 1 ? carried - 1 : carried);
            } else {
                penX += float(g.advanceX >> 6);
            }
        }
        high.z = std::max(high.z, 0.0f);
        low.z = std::min(low.z, 0.0f);
        out = to;
        max = high;
        min = low;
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
        mesh->ReleaseBuffers();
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
