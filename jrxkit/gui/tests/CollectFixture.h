#pragma once
// Fixtures for the collection tests: fixed glyph metrics (every glyph 8 x 10
// above the base line, advance 8, line height 12, base line 11 below the
// line's top), glyph materials by colour, a material manager whose ids from
// 100 up are blended, models of named rectangle parts with a material, and
// a snapshot of a root's collection that ignores the order of meshes,
// vertices and triangles.
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "jrxkit/core/draw/NullMaterialManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/graphics/GUIGlyphSource.h"
#include "jrxkit/gui/tests/ModelParts.h"

namespace guitest {

class CTestMaterials : public jrx::CNullMaterialManager {
public:
    int GetTransparency(int id) const override { return id >= 100 ? 2 : 0; }
};

class CFixedGlyphs : public CGUIGlyphSource {
public:
    static constexpr int kLineHeight = 12;
    static constexpr int kAscender = 11;
    int GetLineHeight(int) const override { return kLineHeight; }
    int GetAscender(int) const override { return kAscender; }
    bool GetGlyph(int, int code, SGUIGlyph& out) const override
    {
        static const float corners[4][2] = {{0, 0}, {0, 10}, {8, 10}, {8, 0}};
        out.left = 0;
        out.top = 10;
        out.advance = 8;
        for (int k = 0; k < 4; ++k) {
            out.corner[k][0] = corners[k][0];
            out.corner[k][1] = corners[k][1];
            out.uv[k][0] = float(code % 16) / 16.0f;
            out.uv[k][1] = float(k) / 4.0f;
        }
        return true;
    }
    int GetKerning(int, int, int) const override { return 0; }
    // Blended glyph materials 100..103 by colour.
    int GetGlyphMaterial(int, const float rgba[4], jrx::CBasicMaterialManager*& materials) override
    {
        materials = &this->materials;
        return 100 + int(rgba[0] * 255.0f + rgba[1] * 255.0f + rgba[2] * 255.0f) % 4;
    }
    CTestMaterials materials;
};

// Installs the fixed glyphs for the fixture's life.
struct SGlyphScope {
    SGlyphScope() { CGUIGlyphSource::Install(&glyphs); }
    ~SGlyphScope() { CGUIGlyphSource::Install(nullptr); }
    CFixedGlyphs glyphs;
};

// A parts model (see ModelParts.h) whose meshes use `material` of
// `materials`.
inline jrx::DummyModel* MakeMaterialModel(jrx::CBasicMaterialManager* materials, int material,
                                          std::initializer_list<Part> parts)
{
    auto* model = new jrx::DummyModel(nullptr, materials, nullptr);
    for (const auto& [name, r] : parts) model->AddMesh(MakePartMesh(name, r), material);
    model->SetRefCount(1);
    return model;
}

// A root's collection as sets: per mesh key, the sorted display vertices
// and the sorted visible triangles (each its three display vertices).
struct SSnapshot {
    using Vertex = std::vector<float>;
    using Key = std::tuple<int, int, int, bool, int, int, int, int, std::vector<int>>;
    struct SSet {
        std::vector<Vertex> vertices;
        std::vector<std::vector<float>> triangles;
    };
    std::map<Key, SSet> sets;

    static SSnapshot Of(const CGUIGraphicsRoot& root)
    {
        SSnapshot snapshot;
        for (const SGUIMesh& mesh : root.meshes) {
            const Key key{mesh.materialId,
                          mesh.clip.depthKey,
                          mesh.indexSize,
                          mesh.clip.clipped,
                          mesh.clip.clipped ? mesh.clip.x : 0,
                          mesh.clip.clipped ? mesh.clip.y : 0,
                          mesh.clip.clipped ? mesh.clip.width : 0,
                          mesh.clip.clipped ? mesh.clip.height : 0,
                          std::vector<int>(mesh.format, mesh.format + jrx::kVertexComponents)};
            SSet& set = snapshot.sets[key];
            const auto vertex = [&](uint32_t i) {
                const float* v = &mesh.display[size_t(i) * size_t(mesh.vertexSize)];
                return Vertex(v, v + mesh.vertexSize);
            };
            for (int v = 0; v < mesh.vertexCount; ++v) set.vertices.push_back(vertex(uint32_t(v)));
            for (int i = 0; i + 2 < mesh.visibleCount; i += 3) {
                std::vector<float> triangle;
                for (int k = 0; k < 3; ++k) {
                    const Vertex corner = vertex(mesh.visible[size_t(i + k)]);
                    triangle.insert(triangle.end(), corner.begin(), corner.end());
                }
                set.triangles.push_back(triangle);
            }
        }
        for (auto& [key, set] : snapshot.sets) {
            std::sort(set.vertices.begin(), set.vertices.end());
            std::sort(set.triangles.begin(), set.triangles.end());
        }
        // Meshes left empty are not drawn: a key without vertices counts as
        // absent.
        for (auto it = snapshot.sets.begin(); it != snapshot.sets.end();)
            it = it->second.vertices.empty() ? snapshot.sets.erase(it) : std::next(it);
        return snapshot;
    }
    bool operator==(const SSnapshot& other) const
    {
        if (sets.size() != other.sets.size()) return false;
        for (auto a = sets.begin(), b = other.sets.begin(); a != sets.end(); ++a, ++b)
            if (a->first != b->first || a->second.vertices != b->second.vertices ||
                a->second.triangles != b->second.triangles)
                return false;
        return true;
    }
};

}  // namespace guitest
