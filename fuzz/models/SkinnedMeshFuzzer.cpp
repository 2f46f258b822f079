// Reads arbitrary bytes as a skinned MESH block, then works with what loaded:
// binds it to a two-bone rig, updates the link and skins (no vertex array
// manager, so no OpenGL), picks, copies and skins the copy, and writes both
// back as text. The first byte picks the stream (bit 0: binary, else text);
// the rest is the block. The fatal reports of the reader return -1 here (no
// log facility), which fails the read.
#include <cstddef>
#include <cstdint>

#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "fuzz/streams/WithStream.h"

namespace {

const char kRig[] =
    "SKELETON \"Rig\" BONE \"Forearm\" PARENT \"Upper\" PIVOT 1 0 0 10 0 1 0 20 0 0 1 30 0 0 0 1 "
    "ANIMATION 2 1 0 0 10 0 1 0 20 0 0 1 30 0 0 0 1  0 -1 0 10 1 0 0 20 0 0 1 30 0 0 0 1 "
    "END_OF_ANIMATION END_OF_BONE \"Forearm\" BONE \"Upper\" PIVOT 1 0 0 5 0 0 -1 -7 0 1 0 2 "
    "0 0 0 1 END_OF_BONE \"Upper\" END_OF_SKELETON";

struct SWorld {
    jrx::CProgramManager programs;
    jrx::Skeleton rig;
};

SWorld& World()
{
    static SWorld* world = [] {
        auto* w = new SWorld;
        jrx::SParameterDecl tangent;
        tangent.name = "tangent";
        tangent.semantic = jrx::psVertAttribTangent;
        tangent.type = jrx::ptFloat;
        tangent.count = 4;
        w->programs.RegisterParameter(tangent);
        jrx::SetMeshServices(nullptr, &w->programs);
        w->rig.LoadFromText(kRig);
        return w;
    }();
    return *world;
}

void Exercise(jrx::MeshAnim& mesh, jrx::Skeleton& rig)
{
    mesh.BindSkeleton(rig);
    mesh.UpdateLink(0.7f);
    mesh.Upload();
    jrx::SPickMeshData pick;
    mesh.GetPickData(pick);
    jrx::MeshAnim copy(mesh);
    copy.UpdateLink(0.2f);
    copy.Upload();
    copy.UnbindSkeleton();
    copy.Upload();
    jrx::CMemSaveStream out(false);
    mesh.Write(out);
    copy.Write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    SWorld& world = World();
    jrx::MeshAnim mesh;
    const int status = fuzz_input::WithStream(data[0] & 1, data + 1, size - 1,
                                              [&](jrx::CLoadStream& stream) { return mesh.Read(stream); });
    if (status == 0) Exercise(mesh, world.rig);
    return 0;
}
