// Reads arbitrary bytes as a MESH block, then works with what loaded: its
// triangle list, tangents, surface area, a vertical hit test, a pick ray cast
// down through its box, a unit pick with marks, a state-only attribute added,
// and a write back as text. The first
// byte picks the stream (bit 0: binary, else text); the rest is the block.
// No OpenGL context is needed: meshes make no blocks without a vertex array
// manager.
#include <cstddef>
#include <cstdint>
#include <string>

#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "fuzz/streams/WithStream.h"

namespace {

struct SParameters {
    jrx::CProgramManager programs;
    int tangent = -1;
    int coef = -1;
    int binormal = -1;
};

SParameters& Parameters()
{
    static SParameters* parameters = [] {
        auto* p = new SParameters;
        const struct {
            const char* name;
            int semantic, count;
        } declared[] = {{"tangent", jrx::psVertAttribTangent, 4},
                        {"binormal", jrx::psVertAttribBinormal, 3},
                        {"udmgCoef", jrx::psVertAttribGeneric, 2},
                        {"shadowCam", jrx::psValue, 16}};
        for (const auto& d : declared) {
            jrx::SParameterDecl declaration;
            declaration.name = d.name;
            declaration.semantic = d.semantic;
            declaration.type = jrx::ptFloat;
            declaration.count = uint32_t(d.count);
            p->programs.RegisterParameter(declaration);
        }
        p->tangent = p->programs.GetParameterIndex("tangent");
        p->coef = p->programs.GetParameterIndex("udmgCoef");
        p->binormal = p->programs.GetParameterIndex("binormal");
        jrx::SetMeshServices(nullptr, &p->programs);
        return p;
    }();
    return *parameters;
}

void Exercise(jrx::MeshBase& mesh, const SParameters& parameters)
{
    jrx::TriangleList triangles;
    mesh.BuildTriangleList(triangles);
    mesh.GetSurfaceArea();
    mesh.HitTestVertical(0, 0);
    mesh.ComputeTangents(parameters.tangent, jrx::vcTexSet0);
    const jrx::SVec3 low = mesh.GetBoxMin(), high = mesh.GetBoxMax();
    const jrx::SVec3 origin{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, high.z + 1.0f};
    jrx::SVec3 point, normal;
    const jrx::SVec3 down{0.0f, 0.0f, -1.0f};
    float t = 0.0f;
    mesh.RayIntersect(origin, down, point, t, 0.0f, 1e30f, &normal, &down, 0.0f);

    jrx::unitMarkChannel = parameters.coef;
    jrx::SPickEntry entry{jrx::kPickEntryFlags, &mesh};
    jrx::AddUnitMarkChannel(&entry, 1);
    jrx::SMat4_4 world;
    world.SetIdentity();
    jrx::SVec3 hit;
    jrx::PickAndMarkUnitMesh(&world, &entry, 1, origin, origin + down, 10.0f, 1, hit, normal);

    const float constant[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    mesh.AddGenericAttrib(parameters.binormal, 1, constant);

    jrx::CMemSaveStream out(false);
    mesh.Write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    SParameters& parameters = Parameters();
    jrx::MeshBase mesh;
    const int status = fuzz_input::WithStream(data[0] & 1, data + 1, size - 1,
                                              [&](jrx::CLoadStream& stream) { return mesh.Read(stream); });
    if (status == 0) Exercise(mesh, parameters);
    return 0;
}
