// Reads arbitrary bytes as a LIGHTDATA block (binary when the first byte is
// odd, else text) into a scene's light data and applies it, whatever the
// reader answered: lit variants of a leaf's material, the basic lights
// switched off and on, and a dynamic light made of the numbers read chosen
// for the omni slots and set into the material.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// A count above 1 declares an array: the two omni parameters below are arrays of six vectors, the
// others single ones.
jrx::SParameterDecl Vec4(const char* name, uint32_t count)
{
    jrx::SParameterDecl decl;
    decl.name = name;
    decl.type = jrx::ptFloatVec4;
    decl.count = count;
    return decl;
}

// A camera that sees the box -1000..1000, without GL.
class BoxCamera : public jrx::SceneCamera {
public:
    BoxCamera()
    {
        const jrx::SVec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // With n·p + 1000 >= 0 as the inside, normal (1, 0, 0) keeps x >= -1000 and (-1, 0, 0)
        // keeps x <= 1000; the other two pairs bound y and z alike.
        for (int i = 0; i < 6; ++i) frustum.planes[i] = {normals[i], 1000.0f};
    }
};

// One instance serves all inputs, so lights and scene settings left by one input are still there
// when the next arrives.
struct SWorld {
    SWorld()
    {
        textures.Init(nullptr, 1);
        programs.RegisterEffect("basicLights", false,
                                {Vec4("blDirL0", 1), Vec4("blDirL1", 1), Vec4("blColorL0", 1), Vec4("blColorL1", 1),
                                 Vec4("blAmbientColor", 1)});
        programs.RegisterEffect("advancedLights", false, {Vec4("alOmniColor", 6), Vec4("alOmniPosition", 6)});
        programs.RegisterEffect("fog", false, {Vec4("fogColor", 1), Vec4("fogParams", 1)});
        jrx::SSceneServices services;
        services.materials = &materials;
        services.programs = &programs;
        services.meshes = &meshes;
        jrx::SetSceneServices(services);
        scene = std::make_unique<jrx::UScene>();
        scene->SetCurrentCamera(scene->AddCamera(new BoxCamera, nullptr));
        jrx::CMaterialDesc desc(&textures, &programs);
        base = materials.AddMaterial(desc);
        // The world takes its own reference on the base material before the leaf is given the same
        // index.
        materials.AddRefMaterial(base);
        leaf = new jrx::SceneModelLeaf;
        // The manager goes in ahead of the material, since the index in base only has meaning
        // within that manager.
        leaf->SetMaterialManager(&materials);
        leaf->SetMesh(meshes.CreateMesh(0, nullptr));
        leaf->SetMaterial(base, false);
        leaf->SetFlags(jrx::SceneNode::kAdvancedLighting, true, false);
        scene->AddNode(leaf, nullptr);
    }

    // Declaration order matters here: members are built top down and destroyed bottom up, so the
    // managers whose addresses are passed on come first, and the scene is gone before any of them.
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::MeshManager meshes;
    std::unique_ptr<jrx::UScene> scene;
    int base = -1;
    jrx::SceneModelLeaf* leaf = nullptr;
    // Grows by one per input and is never reset, so the light list sees a clock that moves
    // forward.
    int time = 0;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte holds the flags; an input of just that byte goes on with an empty record.
    if (size < 1) return 0;
    SWorld& world = World();
    jrx::SLightData light;
    // Set ahead of the read, so it stands unless the read replaces it. A first byte of 2 means
    // text and 0 here, and the last call then passes true; a first byte of 0 gives 1 and false.
    light.advancedLights = data[0] & 2 ? 0 : 1;
    fuzz_input::WithStream((data[0] & 1) != 0, data + 1, size - 1,
                           [&](jrx::CLoadStream& s) { return jrx::ReadLightData(s, light); });
    world.scene->SetLightData(&light);
    // Two toggles bring the switch back to where it was, which keeps the shared scene the same for
    // the next input.
    world.scene->ToggleBasicLights();
    world.scene->ToggleBasicLights();
    jrx::DynamicLightList& lights = *world.scene->GetDynamicLightList();
    lights.Expire(++world.time);
    // The direction read serves as a position, so the light lands wherever the input's numbers put
    // it.
    const jrx::SVec3 at{light.direction0[0], light.direction0[1], light.direction0[2]};
    lights.Add(at, light.colour0, light.intensity0, light.fogParams[0], 1);
    lights.Add(at, light.colour1, light.intensity1, light.ambientIntensity, 1);
    world.scene->UpdateDynamicLights();
    world.scene->SetAdvancedLightsForAll(light.advancedLights == 0);
    return 0;
}
