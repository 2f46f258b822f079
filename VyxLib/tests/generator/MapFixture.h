#pragma once
// Map pieces for tests of the scene build, the collision trees and the
// field grid: boxes, floor quads, ramps and stairs as model files whose
// meshes carry named materials (full or dummy), the collision text of
// convex solids (a BSP tree whose faces carry collision classes, then its
// "MATS" block), and the ground blend that blended floors need: the
// "groundBlend3" effect of the game data with its per-vertex weights
// "gbKoef". Files live in memory over the packed game data, so that the
// generator finds them by name while the effects and shaders stay.
//
// Solids are given as their bounding planes; the tree of n solids repeats
// the later solids below every face of the earlier ones, so keep n small.
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/math/Vector.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace mapfixture {

// Files the test writes, in memory; every other name is opened in `base`.
// Handles of the memory files start at 1000, above any of the base's.
class OverlayFileSystem : public vfstest::CMemoryFileSystem {
public:
    explicit OverlayFileSystem(tvk::CVirtualFileSystem* below) : base(below) {}

    void Write(const std::string& path, const std::string& bytes)
    {
        files[path] = std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    int Open(const char* path, int mode, int useHash = 1) override
    {
        if (path && files.count(path)) return CMemoryFileSystem::Open(path, mode, useHash);
        return base ? base->Open(path, mode, useHash) : -1;
    }
    int Close(int handle) override { return Mine(handle) ? CMemoryFileSystem::Close(handle) : base->Close(handle); }
    int Read(int handle, void* buffer, int count) override
    {
        return Mine(handle) ? CMemoryFileSystem::Read(handle, buffer, count) : base->Read(handle, buffer, count);
    }
    int AtEnd(int handle) override { return Mine(handle) ? CMemoryFileSystem::AtEnd(handle) : base->AtEnd(handle); }
    int Seek(int handle, int offset, int origin) override
    {
        return Mine(handle) ? CMemoryFileSystem::Seek(handle, offset, origin) : base->Seek(handle, offset, origin);
    }
    int Tell(int handle) override { return Mine(handle) ? CMemoryFileSystem::Tell(handle) : base->Tell(handle); }
    int GetLength(int handle) override
    {
        return Mine(handle) ? CMemoryFileSystem::GetLength(handle) : base->GetLength(handle);
    }
    int GetChar(int handle) override
    {
        return Mine(handle) ? CMemoryFileSystem::GetChar(handle) : base->GetChar(handle);
    }
    int FileExists(const char* path) override
    {
        if (CMemoryFileSystem::FileExists(path)) return 1;
        return base ? base->FileExists(path) : 0;
    }

private:
    bool Mine(int handle) const { return handle >= 1000 || !base; }
    tvk::CVirtualFileSystem* base;
};

// The blend weights (w0, w1) of a vertex of a blended floor.
struct SWeights {
    float w0 = 0.0f, w1 = 0.0f;
};

// A mesh of positions and normals, its polygons drawn as one triangle list;
// a vertex may carry blend weights.
class MeshMaker {
public:
    // A polygon of 3 or 4 corners, counter-clockwise seen from its front;
    // `weights` (one per corner) makes it part of a blended floor.
    MeshMaker& Polygon(const std::vector<jrx::SVec3>& corners, const std::vector<SWeights>& weights = {})
    {
        const jrx::SVec3 a = corners[0], b = corners[1], c = corners[2];
        const jrx::SVec3 u = b - a, v = c - a;
        jrx::SVec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const float length = std::sqrt(n.LengthSq());
        if (length > 0.0f) n = n * (1.0f / length);
        const uint32_t first = uint32_t(vertices.size());
        for (size_t i = 0; i < corners.size(); ++i)
            vertices.push_back({corners[i], n, i < weights.size() ? weights[i] : SWeights{}, !weights.empty()});
        for (uint32_t k = 1; k + 1 < corners.size(); ++k)
            indices.insert(indices.end(), {first, first + k, first + k + 1});
        return *this;
    }

    // The mesh; with blend weights, their values in the generic attribute
    // `weightParameter` ("gbKoef").
    std::unique_ptr<jrx::MeshBase> Make(int weightParameter = -1) const
    {
        auto mesh = std::make_unique<jrx::MeshBase>();
        const int32_t format[jrx::kVertexComponents] = {3, 0, 3, 0, 0, 0, 0};
        mesh->SetVertexFormat(format, 1.0f);
        mesh->AllocVertices(int(vertices.size()));
        for (const SVertex& v : vertices) {
            const float data[6] = {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z};
            mesh->AddVertex(data);
        }
        mesh->AddPrimitiveGroups(1);
jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
        mesh->SetPrimitiveGroup(group, 0);
        bool weighted = false;
        for (const SVertex& v : vertices) weighted = weighted || v.weighted;
        if (weighted && weightParameter >= 0) {
            const float none[2] = {0.0f, 0.0f};
            mesh->AddGenericAttrib(weightParameter, 0, none);
            for (size_t i = 0; i < vertices.size(); ++i)
                if (float* w = mesh->GetGenericAttribData(int(i), weightParameter)) {
                    w[0] = vertices[i].w.w0;
                    w[1] = vertices[i].w.w1;
                }
        }
        mesh->RecomputeBoundingBox();
        return mesh;
    }

private:
    struct SVertex {
        jrx::SVec3 p, n;
        SWeights w;
        bool weighted;
    };
    std::vector<SVertex> vertices;
    std::vector<uint32_t> indices;
};

// A floor x0..x1, y0..y1 at height z, facing up (down when `down`).
inline MeshMaker Quad(float x0, float y0, float x1, float y1, float z, const std::vector<SWeights>& weights = {},
                      bool down = false)
{
    MeshMaker mesh;
    if (down)
        mesh.Polygon({{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}}, weights);
    else
        mesh.Polygon({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, weights);
    return mesh;
}

// The six faces of the box lo..hi, facing out.
inline MeshMaker Box(const jrx::SVec3& lo, const jrx::SVec3& hi)
{
    MeshMaker mesh;
    mesh.Polygon({{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}});  // top
    mesh.Polygon({{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}});  // bottom
    mesh.Polygon({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}});  // -y
    mesh.Polygon({{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}});  // +y
    mesh.Polygon({{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}});  // -x
    mesh.Polygon({{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}});  // +x
    return mesh;
}

// The walking surface of a ramp over x0..x1, y0..y1 rising from z0 at x0
// to z1 at x1.
inline MeshMaker Ramp(float x0, float y0, float x1, float y1, float z0, float z1)
{
    MeshMaker mesh;
    mesh.Polygon({{x0, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z0}});
    return mesh;
}

// Stairs over x0..x1, y0..y1 climbing along x from z0: `steps` treads of
// equal run, each `rise` above the one before, with their risers.
inline MeshMaker Stairs(float x0, float y0, float x1, float y1, float z0, int steps, float rise)
{
    MeshMaker mesh;
    const float run = (x1 - x0) / float(steps);
    for (int i = 0; i < steps; ++i) {
        const float a = x0 + run * float(i), b = a + run;
        const float below = z0 + rise * float(i), top = below + rise;
        mesh.Polygon({{a, y0, below}, {a, y0, top}, {a, y1, top}, {a, y1, below}});  // riser, facing -x
        mesh.Polygon({{a, y0, top}, {b, y0, top}, {b, y1, top}, {a, y1, top}});
    }
    return mesh;
}

// One bounding plane of a convex solid: outward normal n, n . p + d = 0 on
// the plane, and the collision class of the solid's face on it.
struct SFace {
    jrx::SVec3 n;
    float d;
    int32_t faceClass;
};

// A convex solid of a collision file, and the value of its entry in the
// "MATS" block (the kind the point classification answers, plus one: 0 and
// 1 block, 1 is also what the field's blocking segment test asks for).
struct SSolid {
    std::vector<SFace> faces;
    int32_t material = 1;
};

// The box lo..hi with every face of class `faceClass`.
inline SSolid BoxSolid(const jrx::SVec3& lo, const jrx::SVec3& hi, int32_t faceClass, int32_t material = 1)
{
    return {{{{1, 0, 0}, -hi.x, faceClass},
             {{-1, 0, 0}, lo.x, faceClass},
             {{0, 1, 0}, -hi.y, faceClass},
             {{0, -1, 0}, lo.y, faceClass},
             {{0, 0, 1}, -hi.z, faceClass},
             {{0, 0, -1}, lo.z, faceClass}},
            material};
}

// The wedge under Ramp(x0, y0, x1, y1, z0, z1).
inline SSolid RampSolid(float x0, float y0, float x1, float y1, float z0, float z1, int32_t faceClass,
                        int32_t material = 1)
{
    jrx::SVec3 n{-(z1 - z0), 0.0f, x1 - x0};
    n = n * (1.0f / std::sqrt(n.LengthSq()));
    const float d = -(n.x * x0 + n.z * z0);
    return {{{{1, 0, 0}, -x1, faceClass},
             {{0, 1, 0}, -y1, faceClass},
             {{0, -1, 0}, y0, faceClass},
             {{0, 0, -1}, z0, faceClass},
             {n, d, faceClass}},
            material};
}

// The collision text of `solids`: the BSPTREE block, then "MATS" with one
// value per solid (solid k is cell type k + 1) and "END_OF_MATS".
inline std::string CollisionText(const std::vector<SSolid>& solids, const jrx::SVec3& boundLo,
                                 const jrx::SVec3& boundHi)
{
    std::ostringstream s;
    s << "BSPTREE\nBOUNDBOX " << boundLo.x << ' ' << boundLo.y << ' ' << boundLo.z << ' ' << boundHi.x << ' '
      << boundHi.y << ' ' << boundHi.z << '\n';
    std::vector<size_t> firstPlane;
    size_t planes = 0;
    for (const SSolid& solid : solids) {
        firstPlane.push_back(planes);
        planes += solid.faces.size();
    }
    s << "PLANES " << planes << '\n';
    for (const SSolid& solid : solids)
        for (const SFace& f : solid.faces) s << "PLANE " << f.n.x << ' ' << f.n.y << ' ' << f.n.z << ' ' << f.d << '\n';
    s << "END_OF_PLANES\n";
    // Outside a face the walk goes on with the next solid; inside all of a
    // solid's faces lies its cell.
    struct SWriter {
        const std::vector<SSolid>& solids;
        const std::vector<size_t>& firstPlane;
        std::ostringstream& s;
        void Node(size_t solid, size_t face)
        {
            if (solid == solids.size()) {
                s << "BSPNODE PLANE_NUM -1 TYPE 0 END_OF_BSPNODE\n";
                return;
            }
            const SSolid& current = solids[solid];
            if (face == current.faces.size()) {
                s << "BSPNODE PLANE_NUM -1 PLANE_MAT " << current.faces.size();
                for (size_t f = 0; f < current.faces.size(); ++f)
                    s << ' ' << firstPlane[solid] + f << ' ' << current.faces[f].faceClass;
                s << "\nTYPE " << solid + 1 << "\nEND_OF_BSPNODE\n";
                return;
            }
            s << "BSPNODE PLANE_NUM " << firstPlane[solid] + face << "\nCHILD0 ";
            Node(solid + 1, 0);
            s << "CHILD1 ";
            Node(solid, face + 1);
            s << "END_OF_BSPNODE\n";
        }
    } writer{solids, firstPlane, s};
    writer.Node(0, 0);
    s << "END_OF_BSPTREE\nMATS " << solids.size();
    for (const SSolid& solid : solids) s << ' ' << solid.material;
    s << " END_OF_MATS\n";
    return s.str();
}

// A mesh of a model and the name of its material.
struct SSurface {
    MeshMaker mesh;
    std::string material;
    bool blended = false;  // the material uses "groundBlend3"
};

// Writes models and collision files into an overlay over the game data,
// with materials of the window's managers.
class MapFiles {
public:
    // The overlay becomes the global file system until destruction.
    explicit MapFiles(DesktopWnd& mainWindow)
        : window(mainWindow), previous(tvk::GetGlobalFileSystem()), files(previous)
    {
        tvk::SetGlobalFileSystem(&files);
    }
    ~MapFiles() { tvk::SetGlobalFileSystem(previous); }
    MapFiles(const MapFiles&) = delete;
    MapFiles& operator=(const MapFiles&) = delete;

    // Declares the blend weights "gbKoef" (two floats per vertex) that
    // blended floors carry and the field builder reads; their index, -1
    // when the game data lacks the effect "groundBlend3" (it declares the
    // effect itself).
    int RegisterGroundBlend()
    {
        jrx::SParameterDecl weights;
        weights.name = "gbKoef";
        weights.semantic = jrx::psVertAttribGeneric;
        weights.type = jrx::ptFloat;
        weights.count = 2;
        weightParameter = window.GetProgramManager()->RegisterParameter(weights);
        return window.GetProgramManager()->GetEffectId("groundBlend3") >= 0 ? weightParameter : -1;
    }

    // A full material of that name (blended: with the effect "groundBlend3").
    // The manager shares equal materials whatever their names, also when a
    // model file's material list is read; an alpha-test reference of its
    // own, which the list keeps, tells each name's material apart.
    int Material(const std::string& name, bool blended = false) const
    {
        jrx::CMaterialDesc desc(window.GetTextureManager(), window.GetProgramManager());
        desc.name = name;
        desc.alphaTest = true;
        desc.alphaReference = float(std::hash<std::string>{}(name) % 1000u) / 1000.0f;
        if (blended) desc.AddEffect(window.GetProgramManager()->GetEffectId("groundBlend3"), false);
        return window.GetMaterialManager()->AddMaterial(desc);
    }
    int DummyMaterial(const std::string& name) const
    {
        return window.GetDummyMaterialManager()->AddMaterial(name.c_str(), "");
    }

    // A MODEL file of the surfaces at `path`; the path.
    std::string Model(const std::string& path, const std::vector<SSurface>& surfaces)
    {
        jrx::Model model(nullptr, window.GetMaterialManager(), nullptr);
        model.SetName(path.c_str());
        for (const SSurface& surface : surfaces)
            model.AddMesh(surface.mesh.Make(weightParameter).release(), Material(surface.material, surface.blended));
        return Save("MODEL", model, path);
    }
    // A DUMMY_MODEL file of the surfaces (dummy materials) at `path`.
    std::string DummyModel(const std::string& path, const std::vector<SSurface>& surfaces)
    {
        jrx::DummyModel model(nullptr, window.GetDummyMaterialManager(), nullptr);
        model.SetName(path.c_str());
        for (const SSurface& surface : surfaces)
            model.AddMesh(surface.mesh.Make().release(), DummyMaterial(surface.material));
        return Save("DUMMY_MODEL", model, path);
    }
    // A collision file of the solids at `path`; the path.
    std::string Collision(const std::string& path, const std::vector<SSolid>& solids,
                          const jrx::SVec3& boundLo = {-10000, -10000, -10000},
                          const jrx::SVec3& boundHi = {10000, 10000, 10000})
    {
        files.Write(path, CollisionText(solids, boundLo, boundHi));
        return path;
    }
    void Write(const std::string& path, const std::string& text) { files.Write(path, text); }

    OverlayFileSystem& Files() { return files; }
    int WeightParameter() const { return weightParameter; }

private:
    std::string Save(const char* keyword, jrx::DummyModel& model, const std::string& path)
    {
        jrx::CMemSaveStream out(false);
        out.WriteWord(keyword);
        model.Save(out);
        out.EndLine();
        files.Write(path, std::string(out.GetBuffer(), size_t(out.GetSize())));
        return path;
    }

    DesktopWnd& window;
    tvk::CVirtualFileSystem* previous;
    OverlayFileSystem files;
    int weightParameter = -1;
};

}  // namespace mapfixture
