// The geometry of a laid-out run: one quad per character, in meshes of at
// most kMaxMeshChars characters so that 16-bit indices never wrap.
#include <cmath>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/services/DummyModel.h"
#include "jrxkit/gui/richtext/RichTextRun.h"

namespace {

constexpr int kVertexFloats = 5;  // x, y, z, u, v

// The vertices and indices of the mesh being filled.
struct SMeshData {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    int chars = 0;

    void AddQuad(const float corners[8], const float uv[8])
    {
        const uint32_t base = uint32_t(chars) * 4;
        for (int k = 0; k < 4; ++k)
            vertices.insert(vertices.end(), {corners[2 * k], corners[2 * k + 1], 0.0f, uv[2 * k], uv[2 * k + 1]});
        indices.insert(indices.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
        ++chars;
    }
};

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
    const float colour[4] = {style.red, style.green, style.blue, 1.0f};
    const int material = fonts->GetColouredMaterial(style.font, colour);
    const int lineHeight = LineHeight();
    const float baseline = y + float(fonts->GetAscender(style.font));
    // The box spans the lines, not the ink: from the first line's top.
    const float top = lines[0].y != 0 ? lines[0].y : y;
    const float bottom = top + float(lineHeight) * float(lines.size());

    SMeshData data;
    auto flush = [&]() {
        if (data.chars == 0) return;
        jrx::MeshBase* mesh = meshes->CreateMesh(0, model.GetMaterialManager());
        const int32_t format[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
        mesh->SetVertexFormat(format, 1.0f);
        mesh->AllocVertices(data.chars * 4);
        for (size_t v = 0; v < data.vertices.size(); v += kVertexFloats) mesh->AddVertex(&data.vertices[v]);
        mesh->AllocPrimitiveGroups(1);
        jrx::SPrimitiveGroup group =
            jrx::SPrimitiveGroup::Make(jrx::gtList, 2, data.indices.data(), int(data.indices.size()));
        mesh->SetPrimitiveGroup(group, 0);
        jrx::SVec3 max = mesh->GetBoxMax(), min = mesh->GetBoxMin();
        min.y = top;
        if (top < float(lineHeight) * float(lines.size())) max.y = bottom;
        mesh->SetBoundingBox(max, min);
        mesh->ReleaseBuffers();
        model.AddMesh(mesh, material);
        data = SMeshData();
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
            float uv[8];
            fonts->GetTexCoords(style.font, unit, uv);
            // A line break ends its line; it has no glyph to show.
            const bool shown = unit != u'\n';
            const float x0 = pen + float(fonts->GetBitmapLeft(style.font, unit)) + line.x;
            const float y0 = baseline - float(fonts->GetBitmapTop(style.font, unit)) + line.y;
            const float x1 = x0 + (shown ? float(fonts->GetPlacementWidth(style.font, unit)) : 0.0f);
            const float y1 = y0 + (shown ? float(fonts->GetPlacementHeight(style.font, unit)) : 0.0f);
            const float corners[8] = {x0, y0, x0, y1, x1, y1, x1, y0};
            data.AddQuad(corners, uv);
            if (stretch && unit == u' ') {
                const float share = float(line.lineWidth - line.glyphWidth) / float(line.gaps);
                pen += std::trunc(share) + std::trunc(carried);
                carried = (share - std::trunc(share)) + (carried > 1 ? carried - 1 : carried);
            } else {
                pen += float(Advance(unit));
            }
            if (data.chars == kMaxMeshChars) flush();
        }
    }
    flush();
    return true;
}
