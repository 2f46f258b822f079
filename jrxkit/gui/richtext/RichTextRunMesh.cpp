// The geometry of a laid-out run: one quad per character, in meshes of at
// most kMaxMeshChars characters so that 16-bit indices never wrap.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/gui/richtext/RichTextDrawing.h"
#include "jrxkit/gui/richtext/RichTextRun.h"

namespace {

constexpr int kVertexFloats = 5;  // x, y, z, u, v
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

// The indices of kMaxMeshChars quads, the same for every text mesh: each
// copies the first of them.
const uint16_t* QuadIndices()
{
    static const std::vector<uint16_t> indices = MakeQuadIndices();
    return indices.data();
}

// The text mesh being filled: each character's quad goes straight into its
// vertices, and the box grows by it.
class CTextMesh {
public:
    // A new mesh with room for `count` characters.
    CTextMesh(jrx::MeshManager& meshes, int count) : room(count)
    {
        static constexpr int32_t kFormat[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
        mesh = meshes.CreateShapedMesh(kFormat, count * 4, 1);
        out = mesh->GetVertices();
    }
    bool IsFull() const { return chars == room; }
    int GetChars() const { return chars; }

    // The quad of `g` with its top-left corner at (left, top): corners in
    // the order top-left, bottom-left, bottom-right, top-right, with the
    // glyph's texture coordinates in the same order. A line break has no
    // glyph to show: its quad has no size.
    void AddQuad(const Glyph& g, bool shown, float left, float top)
    {
        const float right = left + (shown ? g.quadWidth : 0.0f);
        const float bottom = top + (shown ? g.quadHeight : 0.0f);
        AddCorner(left, top, g.uLeft, g.vTop);
        AddCorner(left, bottom, g.uLeft, g.vBottom);
        AddCorner(right, bottom, g.uRight, g.vBottom);
        AddCorner(right, top, g.uRight, g.vTop);
        ++chars;
        // Placements never end before they start: the far corner is the
        // box's maximum.
        minX = std::min(minX, left), minY = std::min(minY, top);
        maxX = std::max(maxX, right), maxY = std::max(maxY, bottom);
    }

    // Hands the mesh to `model` with `material`: its box spans the quads
    // across, and the lines from `top` down to `bottom` (only as far as the
    // quads reach when `toBottom` is false). Uploads it first with `upload`.
    void Finish(jrx::DummyModel& model, int material, float top, float bottom, bool toBottom, bool upload)
    {
        mesh->SetPatternGroup16(0, jrx::gtList, QuadIndices(), chars * kQuadIndices);
        // Quads lie at depth 0.
        const jrx::SModelBox box = {{maxX, toBottom ? bottom : maxY, 0.0f}, {minX, top, 0.0f}};
        mesh->SetBoundingBox(box.max, box.min);
        if (upload) mesh->Upload();
        model.AddMesh(mesh, material, box);
    }

private:
    // Stored straight into the mesh: a quad gathered elsewhere first and
    // read back whole waits for every store of it to finish.
    void AddCorner(float x, float y, float u, float v)
    {
        out[0] = x, out[1] = y, out[2] = 0, out[3] = u, out[4] = v;
        out += kVertexFloats;
    }

    jrx::MeshBase* mesh = nullptr;
    float* out = nullptr;
    int chars = 0;
    int room = 0;
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
};

}  // namespace

CRichTextDrawing::CRichTextDrawing(jrx::DummyModel& model)
    : model(model), meshes(model.GetMeshManager()), upload(jrx::GetMeshServices().vertexArrays != nullptr)
{}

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
    int total = 0;
    for (const SLine& line : lines) total += line.count;
    if (total == 0) return true;
    jrx::MeshManager* meshes = drawing.GetMeshes();
    FontManager* fonts = Fonts();
    if (!meshes || !fonts) return false;
    const Font* font = fonts->GetFont(style.font);
    if (!font || font->GetGlyphCount() == 0) return true;
    const float colour[4] = {style.red, style.green, style.blue, 1.0f};
    const int material = fonts->GetColouredMaterial(style.font, colour);
    // The box spans the lines, not the ink: from the first line's top to
    // the bottom of the last, that far only when it lies below the lines'
    // height.
    const float height = float(font->GetLineHeight()) * float(int(lines.size()));
    const float top = lines.front().y != 0 ? lines.front().y : y;
    const float bottom = top + height;
    const bool toBottom = top < height;
    const float baseline = y + float(font->GetAscender());
    const int blankStep = font->GetPenStep(u' ');
    const bool justified = style.alignment == raJustified;
    const std::u16string_view units = Units();

    int left = total;  // characters not yet in a mesh
    CTextMesh mesh(*meshes, std::min(left, kMaxMeshChars));
    for (size_t l = 0; l < lines.size(); ++l) {
        const SLine& line = lines[l];
        // Only wrapped lines stretch: the last line and a line ended by a
        // line break measure what they use in advances, which the pen steps
        // of their glyph width exceed by the bearings, so stretching them
        // would narrow their blanks.
        const bool stretch = justified && line.gaps > 0 && l + 1 != lines.size() && !lines[l + 1].endedByBreak;
        const float share = stretch ? float(line.lineWidth - line.glyphWidth) / float(line.gaps) : 0.0f;
        float pen = x + LineOffset(line, blankStep);
        float carried = 0;  // the fractions of a pixel stretched blanks leave over
        for (int k = line.start; k < line.start + line.count; ++k) {
            if (mesh.IsFull()) {
                mesh.Finish(drawing.GetModel(), material, top, bottom, toBottom, drawing.Uploads());
                left -= mesh.GetChars();
                mesh = CTextMesh(*meshes, std::min(left, kMaxMeshChars));
            }
            const char16_t unit = units[size_t(k)];
            const Glyph& g = font->GlyphOf(unit);
            mesh.AddQuad(g, unit != u'\n', (pen + g.quadLeft) + line.x, (baseline + g.quadTop) + line.y);
            if (stretch && unit == u' ') {
                // The whole pixels of the blank's share and of what earlier
                // blanks carried; the fractions carry on.
                pen += std::trunc(share) + std::trunc(carried);
                carried = (share - std::trunc(share)) + (carried > 1 ? carried - 1 : carried);
            } else {
                pen += float(g.advanceX >> 6);
            }
        }
    }
    mesh.Finish(drawing.GetModel(), material, top, bottom, toBottom, drawing.Uploads());
    return true;
}
