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

// The mesh being filled: its vertices go straight into it, its indices
// wait for the group made when it is full.
struct SMeshData {
    jrx::MeshBase* mesh = nullptr;
    std::vector<uint16_t> indices;
    int chars = 0;

    // A new mesh with room for `count` characters.
    void Start(jrx::MeshManager& meshes, jrx::DummyModel& model, int count)
    {
        mesh = meshes.CreateMesh(0, model.GetMaterialManager());
        const int32_t format[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
        mesh->SetVertexFormat(format, 1.0f);
        mesh->AllocVertices(count * 4);
        indices.clear();
        indices.reserve(size_t(count) * 6);
        chars = 0;
    }
    // Corners in the order top-left, bottom-left, bottom-right, top-right,
    // with the glyph's texture coordinates in the same order.
    void AddQuad(float x0, float y0, float x1, float y1, const Glyph& g)
    {
        const float quad[4 * kVertexFloats] = {x0, y0, 0, g.uLeft,  g.vTop,    x0, y1, 0, g.uLeft,  g.vBottom,
                                               x1, y1, 0, g.uRight, g.vBottom, x1, y0, 0, g.uRight, g.vTop};
        mesh->AddVertices(quad, 4);
        const uint16_t base = uint16_t(chars * 4);
        const uint16_t corners[6] = {
            base, uint16_t(base + 1), uint16_t(base + 3), uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3)};
        indices.insert(indices.end(), corners, corners + 6);
        ++chars;
    }
};

// The glyph Font::GetGlyph holds for `code`: glyph 0 (the missing-glyph
// shape) for codes the font did not load.
int GlyphIndex(const Font& font, char16_t code)
{
    const int index = font.GetGlyphIndex(code);
    return index >= 0 && index < font.GetGlyphCount() ? index : 0;
}

}  // namespace

float CRichTextRun::LineOffset(const SLine& line) const
{
    const bool aligned = style.alignment == raCentre || style.alignment == raRight;
    if (!aligned || (inCell && line.lineWidth != int64_t(width))) return 0;
    // An over-full line starts at the left edge rather than far right of it.
    const int64_t free = line.lineWidth - int64_t(PenStep(u' ')) * line.gaps - line.glyphWidth;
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

    SMeshData data;
    int left = total;  // characters not yet in a mesh
    data.Start(*meshes, model, std::min(left, kMaxMeshChars));
    auto flush = [&]() {
        if (data.chars == 0) return;
        jrx::MeshBase* mesh = data.mesh;
        mesh->AllocPrimitiveGroups(1);
        jrx::SPrimitiveGroup group;
        group.type = jrx::gtList;
        group.indexCount = int(data.indices.size());
        group.indexSize = 2;
        group.indices16 = std::move(data.indices);
        mesh->SetPrimitiveGroup(group, 0);
        jrx::SVec3 max = mesh->GetBoxMax(), min = mesh->GetBoxMin();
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
    for (size_t l = 0; l < lines.size(); ++l) {
        const SLine& line = lines[l];
        float pen = x + LineOffset(line);
        float carried = 0;
        // Only wrapped lines stretch: the last line and a line ended by a
        // line break measure what they use in advances, which the pen steps
        // of their glyph width exceed by the bearings, so stretching them
        // would narrow their blanks.
        const bool stretch = justified && line.gaps > 0 && l + 1 < lines.size() && !lines[l + 1].endedByBreak;
        for (int k = line.start; k < line.start + line.count; ++k) {
            const char16_t unit = units[k];
            const Glyph& g = font->GetGlyph(GlyphIndex(*font, unit));
            // A line break ends its line; it has no glyph to show.
            const bool shown = unit != u'\n';
            const float x0 = pen + float(g.bitmapLeft) + line.x;
            const float y0 = baseline - float(g.bitmapTop) + line.y;
            const float x1 = x0 + (shown ? float(g.x1 - g.x0) : 0.0f);
            const float y1 = y0 + (shown ? float(g.y1 - g.y0) : 0.0f);
            data.AddQuad(x0, y0, x1, y1, g);
            if (stretch && unit == u' ') {
                const float share = float(line.lineWidth - line.glyphWidth) / float(line.gaps);
                pen += std::trunc(share) + std::trunc(carried);
                carried = (share - std::trunc(share)) + (carried > 1 ? carried - 1 : carried);
            } else {
                pen += float(font->GetAdvance(unit));
            }
            if (data.chars == kMaxMeshChars) flush();
        }
    }
    flush();
    return true;
}
